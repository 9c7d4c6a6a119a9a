#pragma once

#include "core/Decimal.h"

#include <QList>
#include <QString>

namespace valorama {

class ClientDataSet;

// Each payment method's share of the period's total, in tenths of a percent, rounded so that
// the shares add up to exactly 100.0 % (largest remainder: every share is rounded down, and the
// tenths left over go to the largest remainders, the earlier row first on a tie). Negative rows
// (refunds, change entries) and a negative total follow the same rule. With a total of zero (or
// no rows) every share is zero.
namespace PaymentShares {

// The values of a numeric column, one per row (zero for an empty one); none when closed.
QList<Decimal> columnValues(const ClientDataSet &rows, const QString &field);
Decimal total(const QList<Decimal> &values);
QList<qint64> tenthsOfPercent(const QList<Decimal> &values);
// "12.5" for 125.
QString percentText(qint64 tenths);

} // namespace PaymentShares

} // namespace valorama
