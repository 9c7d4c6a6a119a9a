/*
 * Keeps an earlier period's value for each key and lays it out as two extra grid columns beside a
 * dataset's rows. set() merges the earlier values by trimmed key, keeping the order in which keys
 * first appear, then refresh() collects the earlier keys the dataset no longer has. Those keys
 * become trailing rows past the dataset's own, shown at zero. keyOf maps any row index past the
 * record count to a trailing key, so earlierOf and changeOf serve both kinds of row.
 */
#include "reports/ComparisonRows.h"

#include "data/ClientDataSet.h"
#include "data/ValueText.h"
#include "reports/payments/PaymentShares.h"

#include <QSet>

namespace valorama {

ComparisonRows::ComparisonRows(const ClientDataSet &rows, QString keyField, QString valueField)
    : m_rows(rows), m_keyField(std::move(keyField)), m_valueField(std::move(valueField))
{
}

void ComparisonRows::set(const PeriodComparison::Period &period, const QList<Earlier> &earlier)
{
    m_period = period;
    m_earlierKeys.clear();
    m_earlier.clear();
    for (const Earlier &e : earlier) {
        const QString key = keyText(e.key);
        // Only a key's first appearance fixes its place; a repeat adds to its value, so "A " at 10
        // and "A" at 5 become one key "A" at 15.
        if (!m_earlier.contains(key))
            m_earlierKeys << key;
        m_earlier[key] = PaymentShares::total({ m_earlier.value(key), e.value });
    }
    // The trailing keys depend on the new earlier keys, so they are worked out again at once.
    refresh();
}

void ComparisonRows::clear()
{
    // The trailing keys are emptied directly, since refresh() finds none without a period.
    m_period.reset();
    m_earlierKeys.clear();
    m_earlier.clear();
    m_trailing.clear();
}


QString ComparisonRows::keyText(const QString &text)
{
    qsizetype end = text.size();
    // Only spaces at the end are dropped: "ab  " gives "ab", leading blanks stay, and all blanks
    // give an empty key.
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.left(end);
}

QString ComparisonRows::keyOf(int row) const
{
    // An inactive dataset counts as no rows, so every index maps to a trailing key; an index past
    // those gives an empty key.
    const int rows = m_rows.active() ? m_rows.recordCount() : 0;
    if (row >= rows)
        return m_trailing.value(row - rows);
    const int f = m_rows.fieldIndex(m_keyField);
    return f >= 0 ? keyText(valueToText(m_rows.value(row, f))) : QString();
}

bool ComparisonRows::refresh()
{
    // Kept so the caller learns whether the grid's trailing rows must be set again.
    const QStringList before = m_trailing;
    m_trailing.clear();
    if (m_period) {
        QSet<QString> present;
        for (int row = 0; m_rows.active() && row < m_rows.recordCount(); ++row)
            present.insert(keyOf(row));
        for (const QString &key : std::as_const(m_earlierKeys))
            if (!present.contains(key))
                m_trailing << key;
    }
    return m_trailing != before;
}

void ComparisonRows::showIn(DataSetTableModel &model) const
{
    model.setTrailingRows(trailingCount(), [this](int index, const QString &field) { return trailingText(index, field); });
}

QString ComparisonRows::trailingText(int index, const QString &field) const
{
    if (field == m_keyField)
        return m_trailing.value(index);
    // A key only the earlier period has shows zero now.
    if (field == m_valueField)
        return amountText(Decimal { 0, 2 });
    return {};
}

Decimal ComparisonRows::nowOf(int row) const
{
    if (!m_rows.active() || row >= m_rows.recordCount())
        return Decimal { 0, 2 };
    const int f = m_rows.fieldIndex(m_valueField);
    const Value v = f >= 0 ? m_rows.value(row, f) : Value {};
    const auto *d = std::get_if<Decimal>(&v);
    return d ? *d : Decimal { 0, 2 };
}

Decimal ComparisonRows::earlierOf(int row) const
{
    return m_earlier.value(keyOf(row), Decimal { 0, 2 });
}

QString ComparisonRows::changeOf(int row) const
{
    return PeriodComparison::changeText(nowOf(row), earlierOf(row));
}

Decimal ComparisonRows::nowTotal() const
{
    return PaymentShares::total(PaymentShares::columnValues(m_rows, m_valueField));
}

Decimal ComparisonRows::earlierTotal() const
{
    return PaymentShares::total(m_earlier.values());
}

QString ComparisonRows::amountText(const Decimal &value)
{
    // Falls back to the value's own places when rescaling to cents fails; 12.5 shows as "12.50".
    return value.rescaled(2).value_or(value).format(QStringLiteral("0.00"));
}

void ComparisonRows::applyTo(DataSetTableModel &model, int ownColumns, const QString &earlierTitle,
                             const QString &changeTitle) const
{
    // Keeping only the own columns drops comparison columns from an earlier call, so repeated
    // calls do not stack them.
    QList<DataSetTableModel::Column> all = model.columns().mid(0, ownColumns);
    if (isSet())
        all << columns(earlierTitle, changeTitle);
    model.setColumns(all);
    showIn(model);
}

QList<DataSetTableModel::Column> ComparisonRows::columns(const QString &earlierTitle, const QString &changeTitle) const
{
    // The columns capture this, so this object must outlive the model's use of them.
    DataSetTableModel::Column earlier { QString(), earlierTitle,
                                        [this](int row) { return amountText(earlierOf(row)); } };
    DataSetTableModel::Column change { QString(), changeTitle, [this](int row) { return changeOf(row); } };
    return { earlier, change };
}

} // namespace valorama
