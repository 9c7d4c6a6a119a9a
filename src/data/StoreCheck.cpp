/*
 * Checks whether a store's CNPJ has a DADOSGER row. It reuses the main module's DadosGer chain
 * with a parametrized command, tries several spellings of a typed CNPJ, and builds the Portuguese
 * message shown when the store is missing.
 */
#include "data/StoreCheck.h"

#include "core/Formats.h"
#include "data/MainDatabase.h"
#include "data/SuiteColumns.h"

namespace valorama {

bool storeIsRegistered(MainDatabase &mainDb, const QString &storeCnpj)
{
    // The dataset is closed before its command changes, so that open runs the new text. DadosGer
    // keeps this filtered command after the call.
    mainDb.DadosGer.close();
    mainDb.SQLDS_DadosGer.setCommandText(QStringLiteral("Select ") + DadosGerColumns()
                                             + QStringLiteral(" from DADOSGER where CGC = CAST(? AS VARCHAR(20))"),
                                         { storeCnpj });
    mainDb.DadosGer.open();
    // The comparison is exact. When no row comes back, the field reads as empty, and this returns
    // true only for an empty store text.
    return mainDb.DadosGer.fieldByName(QStringLiteral("CGC")).asString() == storeCnpj;
}

std::optional<QString> registeredStoreText(MainDatabase &mainDb, const QString &typed)
{
    QString digits;
    for (const QChar c : typed)
        if (c.isDigit())
            digits += c;
    // Candidates are tried in this order: the typed text, then its digits, then their display
    // form. Duplicates are skipped. For "11222333000181" the digits equal the text, so two queries
    // run. When the text has no digits, only the text itself is tried.
    QStringList candidates { typed };
    for (const QString &other : { digits, FormatCnpj(digits) })
        if (!digits.isEmpty() && !candidates.contains(other))
            candidates << other;
    for (const QString &candidate : std::as_const(candidates))
        if (storeIsRegistered(mainDb, candidate))
            return candidate;
    return std::nullopt;
}

// The message consists of the number prefix, then the formatted CNPJ in double quotes, then the
// quoted table name "DADOS GERAIS".
QString storeMissingMessage(const QString &number, const QString &storeCnpj)
{
    const QChar q = QLatin1Char('"');
    return number + QStringLiteral(" Não foi encontrado o registro da loja ") + q + FormatCnpj(storeCnpj) + q
        + QStringLiteral(" no sistema. Entre em contato com o suporte da MIRAL SISTEMAS e solicite a inclusão do "
                         "registro na tabela ")
        + q + QStringLiteral("DADOS GERAIS") + q + QStringLiteral(" antes de continuar.");
}

} // namespace valorama
