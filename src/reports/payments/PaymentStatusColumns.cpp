/*
 * Lets the payment reports read three PAGPEDID columns whatever type the database stores them in.
 * typesOf asks the catalog for each requested column's type, refuses a missing column, and records
 * whether the column is native or text. expression builds the SQL that casts the column to
 * NUMERIC(18,2) or DATE by that record. unreadable runs the expression over the period's payments,
 * one column at a time, to name the first column the server cannot cast. typesOf must therefore
 * run before the other two.
 */
#include "reports/payments/PaymentStatusColumns.h"

#include "data/ColumnCatalog.h"
#include "data/DatabaseError.h"
#include "data/SqlConnection.h"
#include "reports/ColumnReading.h"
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
    // A text value fails its numeric cast unless it is a number. A date text like "2026-03-31
    // 10:00" matches the pattern and goes through TIMESTAMP. One like "31/03/2026" gets the
    // "invalida " prefix, so its cast fails on purpose.
    if (column == Column::PaidValue)
        return QStringLiteral("CAST(") + text + QStringLiteral(" AS NUMERIC(18,2))");
    // The server would take "05/03/2026" as 3 May, and "TODAY" as a date: only the ISO form is
    // read, anything else made to fail its cast, so that the column is named as unreadable.
    return QStringLiteral("CAST(CAST(CASE WHEN ") + text
        + QStringLiteral(" SIMILAR TO '[0-9]{4}[-][0-9]{2}[-][0-9]{2}( [0-9:.]*)?' THEN ") + text
        + QStringLiteral(" ELSE 'invalida ' || ") + text + QStringLiteral(" END AS TIMESTAMP) AS DATE)");
}

Outcome<PaymentStatusColumns::Types> PaymentStatusColumns::typesOf(SqlConnection &connection,
                                                                   const QList<Column> &columns,
                                                                   const QString &reportTitle)
{
    const QHash<QString, qint64> typeOf = ColumnCatalog::fieldTypes(connection, QStringLiteral("PAGPEDID"));
    Types types;
    for (Column column : columns) {
        if (!typeOf.contains(name(column)))
            return ColumnReading::missing(QStringLiteral("PAGPEDID"), name(column), reportTitle);
        const qint64 type = typeOf.value(name(column));
        // The paid value is native for any numeric catalog type. The dates are native only as Date
        // or Timestamp, so any other type takes the text path.
        const bool native = column == Column::PaidValue
            ? ColumnCatalog::isNumber(type)
            : (type == ColumnCatalog::Date || type == ColumnCatalog::Timestamp);
        const Storage storage = native ? Storage::Native : Storage::Text;
        // Columns not in the list keep the defaults of Types.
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
            // COUNT of the expression makes the server evaluate the cast for each payment of the
            // period. The first column that fails returns its refusal, and the columns after it go
            // unchecked.
            connection.query(QStringLiteral("SELECT COUNT(") + expression(column, types) + QStringLiteral(") ")
                                 + PaymentTotals::paymentsOfPeriod(),
                             { run.orderType, run.start, run.end });
        } catch (const DatabaseError &e) {
            // Any error other than a lost connection is taken to mean the column cannot be read.
            if (e.isConnectionLost())
                throw;
            const QString kind = column == Column::PaidValue
                ? QStringLiteral("um valor (número ou texto como 12.50)")
                : QStringLiteral("uma data (data, data e hora ou texto como 2026-03-31)");
            return ColumnReading::unreadable(QStringLiteral("PAGPEDID"), name(column), QStringLiteral("pagamento"),
                                             kind, reportTitle, e.message());
        }
    }
    return std::nullopt;
}

} // namespace valorama
