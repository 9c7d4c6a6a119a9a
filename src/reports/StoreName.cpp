#include "reports/StoreName.h"

#include "data/DatabaseError.h"
#include "data/SqlConnection.h"
#include "data/ValueText.h"
#include "reports/ReportHeading.h"

#include <stdexcept>

namespace valorama {

QString readStoreName(SqlConnection &mainConnection, const QString &storeCnpj)
{
    // FARMACIA is no column of the suite's documented layout: read as text, whatever type and
    // width a suite gave it (its first 200 characters: a longer name would not fit a heading).
    try {
        const ResultTable r = mainConnection.query(
            QStringLiteral("select CAST(SUBSTRING(FARMACIA FROM 1 FOR 200) AS VARCHAR(200)) from DADOSGER "
                           "where CGC = CAST(? AS VARCHAR(20))"),
                                                   { storeCnpj });
        return r.rows.isEmpty() ? QString() : valueToText(r.rows[0][0]).trimmed();
    } catch (const DatabaseError &e) {
        if (e.isConnectionLost())
            throw;
        throw std::runtime_error(QStringLiteral("Não foi possível ler o nome da loja na coluna FARMACIA da tabela "
                                                "DADOSGER: %1")
                                     .arg(e.message())
                                     .toStdString());
    }
}

void readStoreNameInto(SqlConnection &mainConnection, ReportHeading &heading)
{
    if (heading.storeName.isEmpty() && !heading.storeCnpj.isEmpty())
        heading.storeName = readStoreName(mainConnection, heading.storeCnpj);
}

} // namespace valorama
