#pragma once

#include "core/Decimal.h"

#include <QList>

namespace valorama {

// The per-order commissions of one attendant in cents, so that they add up to the attendant's
// commission as the summary keeps it: each order's exact commission cut to the cent below, and the
// cents the summary's one rounding leaves over go to the orders with the largest remainders (the
// earlier order first among equal ones). Each order stays within one cent of its exact value.
namespace CommissionAllocation {

// exact: each order's commission at any number of places. Returns the cents of each, in order.
QList<qint64> allocate(const QList<Decimal> &exact);
// The attendant's commission as the summary keeps it: the exact sum to the cent, half away from
// zero. Returns nullopt on overflow.
std::optional<Decimal> total(const QList<Decimal> &exact);

} // namespace CommissionAllocation

} // namespace valorama
