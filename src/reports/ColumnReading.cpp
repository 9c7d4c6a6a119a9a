/*
 * Builds the Failed refusals for a column that is missing or cannot be read. Both messages end
 * with the shared sentence saying the titled report was not calculated.
 */
#include "reports/ColumnReading.h"

namespace valorama {

namespace {

QString notComputed(const QString &reportTitle)
{
    return QStringLiteral("o relatório \"%1\" não foi calculado.").arg(reportTitle);
}

} // namespace

Refusal ColumnReading::missing(const QString &table, const QString &column, const QString &reportTitle)
{
    return Refusal { Refusal::Kind::Failed,
                     QStringLiteral("A tabela %1 deste banco de dados não tem a coluna %2: ").arg(table, column)
                         + notComputed(reportTitle) };
}

Refusal ColumnReading::unreadable(const QString &table, const QString &column, const QString &rowWord,
                                  const QString &readAs, const QString &reportTitle, const QString &serverWords)
{
    // The server's own words are the third field of the refusal, kept apart from the message.
    return Refusal { Refusal::Kind::Failed,
                     QStringLiteral("A coluna %1 da tabela %2 tem, num %3 do período, um conteúdo que não pode ser "
                                    "lido como %4: ")
                             .arg(column, table, rowWord, readAs)
                         + notComputed(reportTitle),
                     serverWords };
}

} // namespace valorama
