#pragma once

#include "reports/Refusal.h"
#include "reports/payments/PaymentOrders.h"

#include <QList>
#include <QString>

#include <optional>

namespace valorama {

class SqlConnection;

// The payment columns the paid and open reports read beside the totals' own: the due date, the
// amount paid and the day it was paid. Their types are not the same in every suite, so they are
// read through casts that take a date, a timestamp or an ISO text ("2026-03-05", "2026-03-05
// 10:00:00") for the dates, and a numeric, an integer or a numeric text ("12.50") for the value;
// a blank text is no value.
namespace PaymentStatusColumns {

enum class Column { DueDate, PaidValue, PaidDate };

QString name(Column column); // "DATAVENC", "VALORPAGO", "DATAPAGTO"
// The column read as DATE or NUMERIC(18,2), in a statement over PAGPEDID.
QString expression(Column column);

// The first of the columns that PAGPEDID lacks, told as the refusal of the report titled
// reportTitle; nullopt when it has them all. Server errors are thrown.
std::optional<Refusal> missing(SqlConnection &connection, const QList<Column> &columns, const QString &reportTitle);
// After a statement of the report failed: the first of the columns holding, among the run's
// payments, a value its cast cannot read, told as the refusal (the server's words as its
// detail); nullopt when each of them reads (the failure was something else). A lost server is
// thrown.
std::optional<Refusal> unreadable(SqlConnection &connection, const QList<Column> &columns, const PaymentRun &run,
                                  const QString &reportTitle);

} // namespace PaymentStatusColumns

} // namespace valorama
