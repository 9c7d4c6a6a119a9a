/*
 * Two lookups over PEDIDOS through the main connection. Each asks the server for the distinct
 * non-null, non-empty values of one column and reads the first column of each row as text.
 */
#include "data/OrderCatalog.h"

#include "data/SqlConnection.h"

namespace valorama {

QStringList OrderCatalog::orderTypes(SqlConnection &mainConnection)
{
    const ResultTable types = mainConnection.query(
        QStringLiteral("select distinct TIPOPEDIDO from PEDIDOS where TIPOPEDIDO is not null and TIPOPEDIDO <> ''"));
    QStringList names;
    for (const Row &row : types.rows)
        names << std::get<QString>(row.at(0));
    return names;
}

std::optional<QString> OrderCatalog::attendant(SqlConnection &mainConnection, const QString &name)
{
    // Only the wanted name is simplified here; each stored value is simplified in the loop. So "
    // ana  maria " matches a stored "ANA MARIA", and the first match in result order is returned
    // unchanged.
    const QString wanted = name.simplified();
    const ResultTable attendants = mainConnection.query(
        QStringLiteral("select distinct RECEBIDOPOR from PEDIDOS where RECEBIDOPOR is not null and RECEBIDOPOR <> ''"));
    for (const Row &row : attendants.rows) {
        const QString stored = std::get<QString>(row.at(0));
        if (stored.simplified().compare(wanted, Qt::CaseInsensitive) == 0)
            return stored;
    }
    return std::nullopt;
}

} // namespace valorama
