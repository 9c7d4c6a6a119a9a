#include "reports/payments/PaymentStatusColumns.h"

#include "data/DatabaseError.h"
#include "data/SqlConnection.h"
#include "reports/payments/PaymentTotals.h"

#include <QHash>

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

PaymentStatusColumns::Storage PaymentStatusColumns::Types::of(Column column) const
{
    switch (column) {
    case Column::DueDate:
        return dueDate;
    case Column::PaidValue:
        return paidValue;
    case Column::PaidDate:
        return paidDate;
    }
    return Storage::Text;
}

QString PaymentStatusColumns::expression(Column column, const Types &types)
{
    const QString field = QStringLiteral("PAGPEDID.") + name(column);
    const QString target = column == Column::PaidValue ? QStringLiteral("NUMERIC(18,2)") : QStringLiteral("DATE");
    if (types.of(column) == Storage::Native) // a date or timestamp, a number
        return QStringLiteral("CAST(") + field + QStringLiteral(" AS ") + target + QLatin1Char(')');
    // A blank text is none; a timestamp's text only a cast to TIMESTAMP takes before the one to DATE.
    const QString text = QStringLiteral("NULLIF(TRIM(") + field + QStringLiteral("), '')");
    if (column == Column::PaidValue)
        return QStringLiteral("CAST(") + text + QStringLiteral(" AS NUMERIC(18,2))");
    // The server would take "05/03/2026" as 3 May, and "TODAY" as a date: only the ISO form is
    // read, anything else made to fail its cast, so that the column is named as unreadable.
    return QStringLiteral("CAST(CAST(CASE WHEN ") + text
        + QStringLiteral(" SIMILAR TO '[0-9]{4}[-][0-9]{2}[-][0-9]{2}( [0-9:.]*)?' THEN ") + text
        + QStringLiteral(" ELSE 'invalida ' || ") + text + QStringLiteral(" END AS TIMESTAMP) AS DATE)");
}

namespace {

QString notComputed(const QString &reportTitle)
{
    return QStringLiteral("o relatório \"%1\" não foi calculado.").arg(reportTitle);
}

} // namespace

Outcome<PaymentStatusColumns::Types> PaymentStatusColumns::typesOf(SqlConnection &connection,
                                                                   const QList<Column> &columns,
                                                                   const QString &reportTitle)
{
    // RDB$FIELD_TYPE: 12 DATE, 35 TIMESTAMP, 7/8/16 SMALLINT, INTEGER, BIGINT (NUMERIC too),
    // 10 FLOAT, 27 DOUBLE PRECISION; anything else (CHAR, VARCHAR) is read as text.
    const ResultTable fields = connection.query(QStringLiteral(
        "select TRIM(RF.RDB$FIELD_NAME), CAST(F.RDB$FIELD_TYPE AS INTEGER) from RDB$RELATION_FIELDS RF "
        "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE where RF.RDB$RELATION_NAME = 'PAGPEDID'"));
    QHash<QString, qint64> typeOf;
    for (const Row &row : fields.rows) {
        const auto *field = std::get_if<QString>(&row[0]);
        const auto *type = std::get_if<qint64>(&row[1]);
        if (field)
            typeOf.insert(*field, type ? *type : 0);
    }
    Types types;
    for (Column column : columns) {
        if (!typeOf.contains(name(column)))
            return Refusal { Refusal::Kind::Failed,
                             QStringLiteral("A tabela PAGPEDID deste banco de dados não tem a coluna %1: ")
                                     .arg(name(column))
                                 + notComputed(reportTitle) };
        const qint64 type = typeOf.value(name(column));
        const bool native = column == Column::PaidValue
            ? (type == 7 || type == 8 || type == 16 || type == 10 || type == 27)
            : (type == 12 || type == 35);
        const Storage storage = native ? Storage::Native : Storage::Text;
        if (column == Column::DueDate)
            types.dueDate = storage;
        else if (column == Column::PaidValue)
            types.paidValue = storage;
        else
            types.paidDate = storage;
    }
    return types;
}

std::optional<Refusal> PaymentStatusColumns::unreadable(SqlConnection &connection, const QList<Column> &columns,
                                                        const Types &types, const PaymentRun &run,
                                                        const QString &reportTitle)
{
    for (Column column : columns) {
        try {
            connection.query(QStringLiteral("SELECT COUNT(") + expression(column, types) + QStringLiteral(") ")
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
