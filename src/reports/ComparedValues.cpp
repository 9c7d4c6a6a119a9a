/*
 * Lines up a period's values against an earlier period's values by key, with keys compared through
 * ComparisonRows::keyText. The rows are the current keys in their order, then keys found only in
 * the earlier values, in first-seen order. Each row gets its earlier value and a change text from
 * PeriodComparison::changeText. The totals text helpers format the earlier total and the total
 * change.
 */
#include "reports/ComparedValues.h"

#include "reports/ComparisonRows.h"
#include "reports/payments/PaymentShares.h"

#include <QHash>
#include <QSet>

namespace valorama {

ComparedValues ComparedValues::of(const PeriodComparison::Period &period, const QStringList &keys,
                                  const QList<Decimal> &values, const QList<Earlier> &earlierValues)
{
    ComparedValues c;
    c.period = period;
    QStringList earlierKeys;
    QHash<QString, Decimal> earlier;
    // Repeated earlier keys are combined through PaymentShares::total, and each key is listed at
    // its first appearance.
    for (const Earlier &e : earlierValues) {
        const QString key = ComparisonRows::keyText(e.key);
        if (!earlier.contains(key))
            earlierKeys << key;
        earlier[key] = PaymentShares::total({ earlier.value(key), e.value });
    }
    QSet<QString> present;
    for (const QString &key : keys)
        present.insert(ComparisonRows::keyText(key));
    // Example: current keys {A, B} and earlier values B:5, C:3, C:2 give the trailing key C, so
    // the rows are A, B, C, with earlier values 0, 5 and the combined C.
    for (const QString &key : std::as_const(earlierKeys))
        if (!present.contains(key))
            c.trailingKeys << key;
    const Decimal zero { 0, 2 };
    for (int row = 0; row < keys.size() + c.trailingKeys.size(); ++row) {
        const QString key = row < keys.size() ? ComparisonRows::keyText(keys[row]) : c.trailingKeys[row - keys.size()];
        // A trailing row, or a current key with no value at its index, counts as zero now.
        const Decimal now = row < keys.size() ? values.value(row, zero) : zero;
        const Decimal before = earlier.value(key, zero);
        c.earlier << before;
        c.changes << PeriodComparison::changeText(now, before);
    }
    c.nowTotal = PaymentShares::total(values);
    c.earlierTotal = PaymentShares::total(earlier.values());
    return c;
}

QString ComparedValues::totalText() const
{
    const QString change = totalChange();
    // The total change gets a percent sign unless it reads "novo".
    return earlierTotal.format(QStringLiteral("#,##0.00")) + QStringLiteral(" (") + change
        + (change == QLatin1String("novo") ? QString() : QStringLiteral("%")) + QLatin1Char(')');
}

QString ComparedValues::totalLineEnd() const
{
    return QStringLiteral("   Comparado: ") + totalText();
}

QString ComparedValues::pictureLine() const
{
    const QString change = totalChange();
    return title() + QStringLiteral(": ") + (change == QLatin1String("novo") ? change : change + QStringLiteral(" %"));
}

} // namespace valorama
