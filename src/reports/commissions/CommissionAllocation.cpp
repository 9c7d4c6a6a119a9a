#include "reports/commissions/CommissionAllocation.h"

#include <algorithm>
#include <numeric>

namespace valorama {

namespace {

// Every value at the largest number of places among them (at least cents).
int commonPlaces(const QList<Decimal> &values)
{
    int places = 2;
    for (const Decimal &d : values)
        places = std::max(places, d.places);
    return places;
}

qint64 powerOfTen(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

std::optional<Decimal> CommissionAllocation::total(const QList<Decimal> &exact)
{
    const int places = commonPlaces(exact);
    qint64 sum = 0;
    for (const Decimal &d : exact) {
        const std::optional<Decimal> v = d.rescaled(places);
        if (!v || __builtin_add_overflow(sum, v->units, &sum))
            return std::nullopt;
    }
    return Decimal { sum, places }.rescaled(2);
}

QList<qint64> CommissionAllocation::allocate(const QList<Decimal> &exact)
{
    const int places = commonPlaces(exact);
    const qint64 perCent = powerOfTen(places - 2);
    const std::optional<Decimal> wanted = total(exact);
    QList<qint64> cents;
    QList<qint64> remainders;
    for (const Decimal &d : exact) {
        const qint64 units = d.rescaled(places).value_or(Decimal { 0, places }).units;
        // The cent below, also for a negative value (a refund).
        qint64 floor = units / perCent;
        if (units % perCent < 0)
            --floor;
        cents.append(floor);
        remainders.append(units - floor * perCent);
    }
    if (!wanted)
        return cents;
    qint64 left = wanted->units - std::accumulate(cents.cbegin(), cents.cend(), qint64(0));
    QList<int> order(cents.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return remainders[a] > remainders[b]; });
    // The summary rounds its exact sum once, so what is left is between none and one cent an order.
    for (int k = 0; left > 0 && k < order.size(); ++k, --left)
        ++cents[order[k]];
    return cents;
}

} // namespace valorama
