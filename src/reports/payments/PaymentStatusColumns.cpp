#include "reports/payments/PaymentStatusColumns.h"

#include "data/DatabaseError.h"
#include "data/SqlConnection.h"
#include "reports/payments/PaymentTotals.h"

namespace valorama {

QString PaymentStatusColumns::name(Column column)
{
    switch (column) {
    case Column::DueDate:
        return QStringLiteral("DATAVENC");
    case Column::PaidValue:
        return QStringLiteral("VALORPAGO");
    case Column::PaidDate:
        return QStringLiteral("DATAPAGTO");
    }
    return {};
}

QString PaymentStatusColumns::expression(Column column)
{
    // Through text, so that a blank text is no value: a DATE reads back as "2026-03-05", a
    // TIMESTAMP with its time, which only a cast to TIMESTAMP takes before the one to DATE.
    const QString text = QStringLiteral("NULLIF(TRIM(PAGPEDID.") + name(column) + QStringLiteral("), '')");
    if (column == Column::PaidValue)
        return QStringLiteral("CAST(") + text + QStringLiteral(" AS NUMERIC(18,2))");
    return QStringLiteral("CAST(CAST(") + text + QStringLiteral(" AS TIMESTAMP) AS DATE)");
}

namespace {

QString notComputed(const QString &reportTitle)
{
    return QStringLiteral("o relatório \"%1\" não foi calculado.").arg(reportTitle);
}

} // namespace

std::optional<Refusal> PaymentStatusColumns::missing(SqlConnection &connection, const QList<Column> &columns,
                                                     const QString &reportTitle)
{
    const ResultTable fields = connection.query(
        QStringLiteral("select TRIM(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'PAGPEDID'"));
    QStringList present;
    for (const Row &row : fields.rows)
        if (const auto *text = std::get_if<QString>(&row[0]))
            present << *text;
    for (Column column : columns)
        if (!present.contains(name(column)))
            return Refusal { Refusal::Kind::Failed,
                             QStringLiteral("A tabela PAGPEDID deste banco de dados não tem a coluna %1: ")
                                     .arg(name(column))
                                 + notComputed(reportTitle) };
    return std::nullopt;
}

std::optional<Refusal> PaymentStatusColumns::unreadable(SqlConnection &connection, const QList<Column> &columns,
                                                        const PaymentRun &run, const QString &reportTitle)
{
    for (Column column : columns) {
        try {
            connection.query(QStringLiteral("SELECT COUNT(") + expression(column) + QStringLiteral(") ")
                                 + PaymentTotals::paymentsOfPeriod(),
                             { run.orderType, run.start, run.end });
        } catch (const DatabaseError &e) {
            if (e.isConnectionLost())
                throw;
            const QString kind = column == Column::PaidValue
                ? QStringLiteral("um valor (número ou texto como 12.50)")
                : QStringLiteral("uma data (data, data e hora ou texto como 2026-03-31)");
            return Refusal { Refusal::Kind::Failed,
                             QStringLiteral("A coluna %1 da tabela PAGPEDID tem, num pagamento do período, um "
                                            "conteúdo que não pode ser lido como %2: ")
                                     .arg(name(column), kind)
                                 + notComputed(reportTitle),
                             e.message() };
        }
    }
    return std::nullopt;
}

} // namespace valorama
