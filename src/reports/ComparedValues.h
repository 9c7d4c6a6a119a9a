#pragma once

#include "core/Decimal.h"
#include "core/PeriodComparison.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace valorama {

// Rows of a report set against the same rows of an earlier period, as plain values: for each
// row, found by its key (trailing blanks do not count), the earlier value and the change; the
// keys only the earlier period has follow as rows of their own, at zero now.
struct ComparedValues
{
    struct Earlier
    {
        QString key;
        Decimal value;
    };

    PeriodComparison::Period period;
    QList<Decimal> earlier; // one per row, then one per trailing key
    QStringList changes; // the same
    QStringList trailingKeys; // in the earlier period's order
    Decimal nowTotal { 0, 2 };
    Decimal earlierTotal { 0, 2 };

    // keys and values: the rows now, in their order (a value missing counts zero).
    static ComparedValues of(const PeriodComparison::Period &period, const QStringList &keys,
                             const QList<Decimal> &values, const QList<Earlier> &earlierValues);
    // "Comparado com 01/02/26 a 28/02/26".
    QString title() const { return PeriodComparison::comparedTitle(period); }
    // The change of the totals, "+3.0" or "novo".
    QString totalChange() const { return PeriodComparison::changeText(nowTotal, earlierTotal); }
    // The earlier total and its change: "1,000.00 (+23.5%)".
    QString totalText() const;
    // What a total line ends with: "   Comparado: 1,000.00 (+23.5%)".
    QString totalLineEnd() const;
    // The line under a chart's picture: "Comparado com 01/02/26 a 28/02/26: +3.0 %".
    QString pictureLine() const;
};

} // namespace valorama
