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
    const qint64 sum = std::accumulate(cents.begin(), cents.end(), qint64(0));
    QList<qint64> shares(cents.size(), 0);
    if (sum == 0)
        return shares;
    // share = cents * 1000 / sum, exactly: whole tenths and the remainder of each.
    QList<qint64> remainders(cents.size());
    qint64 given = 0;
    for (int i = 0; i < cents.size(); ++i) {
        const Wide scaled = Wide(cents[i]) * 1000;
        shares[i] = qint64(scaled / sum);
        remainders[i] = qint64(scaled % sum);
        given += shares[i];
    }
    QList<int> order(cents.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return remainders[a] > remainders[b]; });
    for (int k = 0; given < 1000 && k < order.size(); ++k, ++given)
        ++shares[order[k]];
    return shares;
}

QString PaymentShares::percentText(qint64 tenths)
{
    return Decimal { tenths, 1 }.toString();
}

} // namespace valorama
