#include "reports/payments/PaymentShares.h"

#include "data/ClientDataSet.h"

#include <algorithm>
#include <numeric>

namespace valorama {

namespace {
__extension__ using Wide = __int128; // cents × 1000 may pass 64 bits on the largest sums
}

QList<Decimal> PaymentShares::columnValues(const ClientDataSet &rows, const QString &field)
{
    QList<Decimal> values;
    const int f = rows.active() ? rows.fieldIndex(field) : -1;
    for (int row = 0; f >= 0 && row < rows.recordCount(); ++row) {
        const Value v = rows.value(row, f);
        const auto *d = std::get_if<Decimal>(&v);
        values.append(d ? *d : Decimal {});
    }
    return values;
}

Decimal PaymentShares::total(const QList<Decimal> &values)
{
    qint64 cents = 0;
    for (const Decimal &v : values)
        cents += v.rescaled(2).value_or(Decimal {}).units;
    return Decimal { cents, 2 };
}

QList<qint64> PaymentShares::tenthsOfPercent(const QList<Decimal> &values)
{
    QList<qint64> cents;
    for (const Decimal &v : values)
        cents.append(v.rescaled(2).value_or(Decimal {}).units);
    qint64 sum = std::accumulate(cents.begin(), cents.end(), qint64(0));
    QList<qint64> shares(cents.size(), 0);
    if (sum == 0)
        return shares;
    // A negative total (refunds above sales) gives the same ratios with every sign turned.
    const int sign = sum < 0 ? -1 : 1;
    sum *= sign;
    // share = cents * 1000 / sum, exactly: the whole tenths rounded down (toward minus infinity,
    // also for a negative row) and the remainder of each, from 0 to sum - 1.
    QList<qint64> remainders(cents.size());
    qint64 given = 0;
    for (int i = 0; i < cents.size(); ++i) {
        const Wide scaled = Wide(cents[i]) * sign * 1000;
        Wide whole = scaled / sum;
        if (scaled % sum < 0)
            --whole;
        shares[i] = qint64(whole);
        remainders[i] = qint64(scaled - whole * sum);
        given += shares[i];
    }
    QList<int> order(cents.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return remainders[a] > remainders[b]; });
    // Rounded down, the shares fall short of 100.0 by fewer tenths than there are rows: the
    // largest remainders take one each. Should they ever pass it, the smallest give one back.
    for (int k = 0; given < 1000 && k < order.size(); ++k, ++given)
        ++shares[order[k]];
    for (int k = int(order.size()) - 1; given > 1000 && k >= 0; --k, --given)
        --shares[order[k]];
    return shares;
}

QString PaymentShares::percentText(qint64 tenths)
{
    return Decimal { tenths, 1 }.toString();
}

} // namespace valorama
