/*
 * Shows a ReportTable as a flat, read-only Qt table model. setTable replaces the whole stored copy
 * inside a model reset. Every count, cell text, alignment and header is then read from that copy
 * on demand.
 */
#include "app/ReportTableModel.h"

namespace valorama {

ReportTableModel::ReportTableModel(QObject *parent) : QAbstractTableModel(parent) { }

void ReportTableModel::setTable(const ReportTable &table)
{
    // The reset brackets the assignment, so attached views throw away old rows and indexes instead
    // of reading past the new table's size.
    beginResetModel();
    m_table = table;
    endResetModel();
}

int ReportTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a child of a cell, and a flat table has none.
    return parent.isValid() ? 0 : int(m_table.rows.size());
}

int ReportTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_table.columns.size());
}

QVariant ReportTableModel::data(const QModelIndex &index, int role) const
{
    // Out-of-range indexes give an empty QVariant rather than reaching into rows or columns.
    if (!index.isValid() || index.row() >= m_table.rows.size() || index.column() >= m_table.columns.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
        return m_table.text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // Columns flagged numeric align right, all others align left. Both are vertically centred.
        return int((m_table.columns[index.column()].numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections fall back to the base class's default header
    // data.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_table.columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_table.columns[section].title.trimmed();
    return {};
}

} // namespace valorama
