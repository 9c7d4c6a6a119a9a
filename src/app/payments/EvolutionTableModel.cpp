/*
 * Presents a PaymentEvolution as a read-only table. setEvolution replaces the whole copy inside a
 * model reset, and rowCount, columnCount, data and headerData then index into its buckets, methods
 * and cents. The rows are the buckets followed by one totals row. The columns are the bucket
 * label, one per method and one for the row total, so a method's column is its index plus one.
 */
#include "app/payments/EvolutionTableModel.h"

#include "core/Decimal.h"

#include <QFont>

namespace valorama {

EvolutionTableModel::EvolutionTableModel(QObject *parent) : QAbstractTableModel(parent)
{
}

void EvolutionTableModel::setEvolution(const PaymentEvolution &evolution)
{
    // The reset makes attached views drop their cached rows and columns, because both counts may
    // change with the new evolution.
    beginResetModel();
    m_evolution = evolution;
    endResetModel();
}

QString EvolutionTableModel::methodTitle(const QString &method)
{
    return PaymentEvolution::methodTitle(method);
}

QString EvolutionTableModel::amountText(qint64 cents)
{
    return PaymentEvolution::amountText(cents);
}

int EvolutionTableModel::rowCount(const QModelIndex &parent) const
{
    // With no buckets the table is empty, totals row included; two buckets give three rows, the
    // last one being the totals.
    return parent.isValid() || m_evolution.buckets.isEmpty() ? 0 : int(m_evolution.buckets.size()) + 1;
}

int EvolutionTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_evolution.methods.size()) + 2;
}

QVariant EvolutionTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int column = index.column();
    const bool totalRow = row == m_evolution.buckets.size();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(column == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    if (role == Qt::FontRole && totalRow) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    // The day itself, for the files that hold dates (a month is shown as its text).
    if (role == Qt::EditRole && column == 0 && !totalRow && m_evolution.step != PaymentEvolution::Step::Month)
        return m_evolution.buckets.value(row);
    if (role != Qt::DisplayRole)
        return {};
    if (column == 0)
        return totalRow ? QStringLiteral("Total") : m_evolution.bucketLabel(row);
    // Column 1 is method 0. With two methods, column 3 gives method 2, which equals methods.size()
    // and so is the row-total column.
    const int method = column - 1;
    if (method == m_evolution.methods.size())
        return amountText(totalRow ? m_evolution.total() : m_evolution.bucketTotal(row));
    // Cells of the totals row come from methodTotal; cells of the other rows read the cents grid
    // by bucket row and method index.
    return amountText(totalRow ? m_evolution.methodTotal(method) : m_evolution.cents[row][method]);
}

QVariant EvolutionTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(section == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return m_evolution.stepTitle();
    if (section - 1 == m_evolution.methods.size())
        return QStringLiteral("Total");
    return methodTitle(m_evolution.methods.value(section - 1));
}

} // namespace valorama
