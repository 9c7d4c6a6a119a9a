/*
 * Presents a ClientDataSet as a flat table model through a list of columns. Each column names a
 * field or supplies a computed function. After the data rows, a callback can supply a given number
 * of trailing rows. A reset of the dataset resets the model, and a changed row refreshes only that
 * row. Edits go through the dataset's move, edit and field setters, and any exception is handed to
 * onError.
 */
#include "data/DataSetTableModel.h"

#include "data/ClientDataSet.h"
#include "data/ValueText.h"

namespace valorama {

DataSetTableModel::DataSetTableModel(ClientDataSet *dataSet, const QList<Column> &columns, QObject *parent)
    : QAbstractTableModel(parent), m_ds(dataSet), m_columns(columns)
{
    // An empty reset pair makes attached views re-read every row and column.
    connect(dataSet, &ClientDataSet::dataReset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(dataSet, &ClientDataSet::rowChanged, this, [this](int row) {
        // Row numbers outside the model's range are ignored.
        if (row >= 0 && row < rowCount())
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

void DataSetTableModel::setColumns(const QList<Column> &columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

// A model reset is needed because the trailing count changes the row count.
void DataSetTableModel::setTrailingRows(int count, std::function<QString(int, const QString &)> text)
{
    beginResetModel();
    m_trailingCount = count;
    m_trailingText = std::move(text);
    endResetModel();
}

int DataSetTableModel::dataRowCount() const
{
    return m_ds && m_ds->active() ? m_ds->visibleRowCount() : 0;
}

QString DataSetTableModel::trailingText(int index, const QString &field) const
{
    return m_trailingText && index >= 0 && index < m_trailingCount ? m_trailingText(index, field) : QString();
}

int DataSetTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_ds || !m_ds->active())
        return 0;
    // Trailing rows follow the visible data rows: with 5 data rows and 2 trailing rows, model rows
    // 5 and 6 are trailing rows 0 and 1.
    return m_ds->visibleRowCount() + m_trailingCount;
}

int DataSetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

int DataSetTableModel::fieldIndex(int column) const
{
    // QList::value gives a default Column for an out-of-range column instead of failing.
    return m_ds ? m_ds->fieldIndex(m_columns.value(column).field) : -1;
}

bool DataSetTableModel::isNumeric(int column) const
{
    // Computed columns always count as numeric, so they are right-aligned.
    if (m_columns.value(column).computed)
        return true;
    const int f = fieldIndex(column);
    // When the field is known, its kind comes from the dataset's field list.
    if (f >= 0 && f < m_ds->fields().size()) {
        const ColumnInfo::Kind kind = m_ds->fields().at(f).kind;
        return kind == ColumnInfo::Kind::Integer || kind == ColumnInfo::Kind::Numeric
            || kind == ColumnInfo::Kind::Float;
    }
    // Closed: a display format is only ever given to numbers.
    return m_ds && !m_ds->displayFormat(m_columns.value(column).field).isEmpty();
}

QVariant DataSetTableModel::alignment(int column) const
{
    return QVariant::fromValue(Qt::Alignment(isNumeric(column) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

QVariant DataSetTableModel::data(const QModelIndex &index, int role) const
{
    // Alignment is answered before the active check, so it holds even while the dataset is closed.
    if (index.isValid() && role == Qt::TextAlignmentRole)
        return alignment(index.column());
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole) || !m_ds || !m_ds->active())
        return {};
    // Computed columns are checked before trailing rows, so they produce values on trailing rows
    // too.
    if (const auto &computed = m_columns[index.column()].computed)
        return computed(index.row());
    if (isTrailingRow(index.row()))
        return trailingText(index.row() - dataRowCount(), m_columns[index.column()].field);
    const int f = fieldIndex(index.column());
    if (f < 0)
        return {};
    const Value v = m_ds->value(index.row(), f);
    // EditRole gives the raw text of the value, while DisplayRole applies the field's display
    // format.
    if (role == Qt::EditRole)
        return valueToText(v);
    return displayText(v, m_ds->displayFormat(m_columns[index.column()].field));
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_columns.value(section).title;
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return alignment(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DataSetTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Read-only models, computed columns and trailing rows stay selectable but never editable.
    if (m_readOnly || m_columns.value(index.column()).computed || isTrailingRow(index.row()))
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool DataSetTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !m_ds || !m_ds->active() || isTrailingRow(index.row()))
        return false;
    try {
        // The row being inserted is already current, so the cursor moves only for other rows.
        if (!m_ds->isInsertRow(index.row()))
            m_ds->moveTo(index.row());
        // The dataset is put into edit mode before the field is set.
        m_ds->edit();
        m_ds->fieldByName(m_columns[index.column()].field).setAsString(value.toString());
        return true;
    } catch (const std::exception &e) {
        // onError is optional; without it, a failed edit only returns false.
        if (onError)
            onError(e);
        return false;
    }
}

} // namespace valorama
