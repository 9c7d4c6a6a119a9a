#pragma once

#include "core/Decimal.h"
#include "core/PeriodComparison.h"
#include "reports/ComparedValues.h"
#include "data/DataSetTableModel.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace valorama {

class ClientDataSet;

// A report's rows set against the same rows of an earlier period, kept in memory only: for each
// row of the dataset, found by its key field, the earlier value and the change; the keys only
// the earlier period has follow as rows of their own, at zero now.
class ComparisonRows
{
public:
    using Earlier = ComparedValues::Earlier;

    ComparisonRows(const ClientDataSet &rows, QString keyField, QString valueField);

    // earlier: the earlier period's value of each key (a key given twice adds up).
    void set(const PeriodComparison::Period &period, const QList<Earlier> &earlier);
    void clear();
    bool isSet() const { return m_period.has_value(); }
    const std::optional<PeriodComparison::Period> &period() const { return m_period; }
    // Reads the dataset's keys again: the earlier-only keys are those it lacks now. True when
    // they changed (the grid's trailing rows are to be set again).
    bool refresh();
    // Gives the grid's model the earlier-only rows.
    void showIn(DataSetTableModel &model) const;
    // The grid's own first columns, then the two of the comparison when one is set, and the
    // earlier-only rows.
    void applyTo(DataSetTableModel &model, int ownColumns, const QString &earlierTitle,
                 const QString &changeTitle) const;
    // A key as the server compares it: trailing blanks do not count.
    static QString keyText(const QString &text);

    // Rows past the dataset's are the earlier-only keys, in the earlier period's order.
    int trailingCount() const { return int(m_trailing.size()); }
    QString trailingText(int index, const QString &field) const;
    Decimal nowOf(int row) const;
    Decimal earlierOf(int row) const;
    QString changeOf(int row) const;
    Decimal nowTotal() const;
    Decimal earlierTotal() const;

    // The earlier value and the change as grid columns (listed on paper too).
    QList<DataSetTableModel::Column> columns(const QString &earlierTitle, const QString &changeTitle) const;
    // "0.00" text of a value, as the grid shows its own.
    static QString amountText(const Decimal &value);

private:
    QString keyOf(int row) const;

    const ClientDataSet &m_rows;
    QString m_keyField;
    QString m_valueField;
    std::optional<PeriodComparison::Period> m_period;
    QStringList m_earlierKeys; // in the earlier period's order
    QHash<QString, Decimal> m_earlier;
    QStringList m_trailing;
};

} // namespace valorama
