#pragma once

#include "reports/Refusal.h"
#include "reports/payments/PaymentOrders.h"

#include <QList>
#include <QString>

#include <optional>

namespace valorama {

class SqlConnection;

// The order columns the quantity and sales reports read beside the documented ones: how many
// formulas, the gross value and discount, the doctor and CRM, the agreement and the seller.
// Their types are not the same in every suite: the numbers are read from an integer, a numeric,
// a floating point or a numeric text ("12.50", a blank text is none); the names from any text,
// or from a number or date turned into one. The catalogue says which, once per run.
namespace SalesColumns {

enum class Column { Formulas, GrossValue, Discount, Doctor, Crm, Agreement, Seller };

QString name(Column column); // "QDEFORMULAS", "PRECOTOTAL", ...

// The storage of the columns of one suite: those stored as the reports want them read (a number
// column as a number, a name column as text); the rest need a cast per row.
struct Types
{
    QList<Column> converted;
};

// The column read as BIGINT (formulas), NUMERIC(18,2) (values) or text (names), in a statement
// over PEDIDOS.
QString expression(Column column, const Types &types);

// The columns' storage as PEDIDOS has them; the first one it lacks is told as the refusal of
// the report titled reportTitle. Server errors are thrown.
Outcome<Types> typesOf(SqlConnection &connection, const QList<Column> &columns, const QString &reportTitle);

// After a statement of the report failed: the first column holding, among the orders of the
// run, a value its cast cannot read, told as the refusal (the server's words as its detail);
// nullopt when each of them reads. A lost server is thrown.
std::optional<Refusal> unreadable(SqlConnection &connection, const QList<Column> &columns, const Types &types,
                                  const PaymentRun &run, const QString &reportTitle);

// The orders of a run: the order type, and the date between start and end (parameters in that
// order), over PEDIDOS.
QString ordersOfPeriod();

} // namespace SalesColumns

} // namespace valorama
