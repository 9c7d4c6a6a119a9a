/*
 * Turns a statement's cell into a count, a two-place amount or a grouped name; NULL and other
 * types give zero or empty.
 */
#include "reports/sales/SalesRows.h"

#include "data/ValueText.h"
#include "reports/ComparisonRows.h"

namespace valorama {

qint64 SalesRows::count(const Value &value)
{
    if (const auto *n = std::get_if<qint64>(&value))
        return *n;
    // A decimal that can't be rescaled to whole units counts as zero.
    if (const auto *d = std::get_if<Decimal>(&value))
        return d->rescaled(0).value_or(Decimal {}).units;
    return 0;
}

Decimal SalesRows::amount(const Value &value)
{
    if (const auto *d = std::get_if<Decimal>(&value))
        return d->rescaled(2).value_or(Decimal { 0, 2 });
    // An integer 7 becomes 700 units at scale 2, that is 7.00.
    if (const auto *n = std::get_if<qint64>(&value))
        return Decimal { *n * 100, 2 };
    return Decimal { 0, 2 };
}

QString SalesRows::name(const Value &value)
{
    if (isNull(value))
        return {};
    const QString text = ComparisonRows::keyText(valueToText(value));
    return text.trimmed().isEmpty() ? QString() : text;
}

} // namespace valorama
