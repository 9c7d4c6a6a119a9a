/*
 * Adds figures and derives the average ticket. Both work on integer cents after rescaling to two
 * decimals, so sums and averages involve no floating point.
 */
#include "reports/sales/SalesFigures.h"

namespace valorama {

namespace {

Decimal plus(const Decimal &a, const Decimal &b)
{
    // A value that cannot be rescaled falls back to Decimal {}. For example, 1.5 and 2.25 give 150
    // + 225 = 375 units, which is 3.75.
    return Decimal { a.rescaled(2).value_or(Decimal {}).units + b.rescaled(2).value_or(Decimal {}).units, 2 };
}

} // namespace

void SalesFigures::add(const SalesFigures &other)
{
    orders += other.orders;
    formulas += other.formulas;
    gross = plus(gross, other.gross);
    discount = plus(discount, other.discount);
    value = plus(value, other.value);
}

std::optional<Decimal> SalesFigures::ticket() const
{
    if (orders == 0)
        return std::nullopt;
    const qint64 cents = value.rescaled(2).value_or(Decimal {}).units;
    // Half away from zero: the remainder's double against the divisor.
    qint64 quotient = cents / orders;
    const qint64 remainder = cents % orders;
    // Example: 1000 cents over 3 orders gives 333 remainder 1; since 2 is less than 3, the ticket
    // is 3.33. 1001 over 2 gives 500 remainder 1; since 2 is at least 2, it rounds to 5.01. The
    // remainder takes the sign of cents, hence the absolute value and the step away from zero.
    if (2 * (remainder < 0 ? -remainder : remainder) >= orders)
        quotient += cents < 0 ? -1 : 1;
    return Decimal { quotient, 2 };
}

QString SalesFigures::ticketText() const
{
    const std::optional<Decimal> t = ticket();
    return t ? amountText(*t) : QString();
}

QString SalesFigures::amountText(const Decimal &amount)
{
    return amount.format(QStringLiteral("0.00"));
}

} // namespace valorama
