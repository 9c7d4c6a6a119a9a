#pragma once

#include "reports/ColumnReading.h"
#include "reports/Refusal.h"
#include "reports/payments/PaymentOrders.h"

#include <QList>
#include <QString>

#include <optional>

namespace valorama {

class SqlConnection;

// The payment columns the paid and open reports read beside the totals' own: the due date, the
// amount paid and the day it was paid. Their types are not the same in every suite: each is read
// through the cast its stored type calls for, a date from a DATE, a TIMESTAMP or an ISO text
// ("2026-03-05", "2026-03-05 10:00:00"), the value from a numeric, an integer, a floating point
// or a numeric text ("12.50"); a blank text is no value. Text goes through conversions that a
// column of the right type does not need, at every row: so the catalogue says which one it is.
namespace PaymentStatusColumns {

enum class Column { DueDate, PaidValue, PaidDate };
// How a suite stores a column, as far as its cast goes.
enum class Storage { Native, Text };

// The three columns' storage in one suite; our schema's by default.
struct Types
{
    Storage dueDate = Storage::Native;
    Storage paidValue = Storage::Native;
    Storage paidDate = Storage::Native;
    Storage of(Column column) const;
};

QString name(Column column); // "DATAVENC", "VALORPAGO", "DATAPAGTO"
// The column read as DATE or NUMERIC(18,2), in a statement over PAGPEDID.
QString expression(Column column, const Types &types);

// The storage of the columns PAGPEDID has; the first one it lacks is told as the refusal of the
// report titled reportTitle. Server errors are thrown.
Outcome<Types> typesOf(SqlConnection &connection, const QList<Column> &columns, const QString &reportTitle);
// After a statement of the report failed: the first of the columns holding, among the run's
// payments, a value its cast cannot read, told as the refusal (the server's words as its
// detail); nullopt when each of them reads (the failure was something else). A lost server is
// thrown.
std::optional<Refusal> unreadable(SqlConnection &connection, const QList<Column> &columns, const Types &types,
                                  const PaymentRun &run, const QString &reportTitle);

// What a report reads over the columns: read(types) with their storage, a column missing or a
// value of one that cannot be read (among the payments of the runs read) told as the refusal; a
// lost server and other errors are thrown.
template<class Result, class Read>
Outcome<Result> reading(SqlConnection &connection, const QList<Column> &columns, const QList<PaymentRun> &runs,
                        const QString &reportTitle, Read read)
{
    return ColumnReading::read<Result>(
        typesOf(connection, columns, reportTitle),
        [&](const Types &types) -> std::optional<Refusal> {
            for (const PaymentRun &run : runs)
                if (std::optional<Refusal> refusal = unreadable(connection, columns, types, run, reportTitle))
                    return refusal;
            return std::nullopt;
        },
        read);
}

} // namespace PaymentStatusColumns

} // namespace valorama
