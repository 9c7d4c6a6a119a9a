/*
 * Turns a Qt item model into a ReportTable for the renderers. tableOf takes one of two paths. A
 * DataSetTableModel that has a dataset is read through ofDataSet, straight from the dataset's
 * fields, display formats and trailing texts. Any other model is read cell by cell through
 * cellOfVariant, with the edit value, the shown text and a row's boldness.
 */
#include "render/ModelTable.h"

#include "data/ClientDataSet.h"
#include "data/DataSetTableModel.h"
#include "data/ValueText.h"

#include <QFont>

namespace valorama {

namespace {

// Keeps the model's raw value when its type is a date, time or number, so the cell carries both
// that value and the text the model shows.
ReportTable::Cell cellOfVariant(const QVariant &value, const QString &shown)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return ReportTable::Cell::ofValue(Value { value.toDate() }, shown);
    case QMetaType::QDateTime:
        return ReportTable::Cell::ofValue(Value { value.toDateTime() }, shown);
    case QMetaType::QTime:
        return ReportTable::Cell::ofValue(Value { value.toTime() }, shown);
    // Every integer type listed here widens to qint64 through toLongLong.
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return ReportTable::Cell::ofValue(Value { qint64(value.toLongLong()) }, shown);
    case QMetaType::Double:
    case QMetaType::Float:
        return ReportTable::Cell::ofValue(Value { value.toDouble() }, shown);
    // Strings, booleans and any type not listed keep only their shown text.
    default:
        return ReportTable::Cell::worked(shown);
    }
}

ReportTable ofDataSet(const DataSetTableModel &grid)
{
    const ClientDataSet &ds = *grid.dataSet();
    ReportTable table;
    const QList<DataSetTableModel::Column> &columns = grid.columns();
    for (const DataSetTableModel::Column &column : columns) {
        // A computed column counts as both a number and a value. A field column gets its flags
        // from the field's kind below.
        bool number = bool(column.computed);
        bool value = number;
        if (!column.computed) {
            const int f = ds.fieldIndex(column.field);
            if (f >= 0 && f < ds.fields().size()) {
                const ColumnInfo::Kind kind = ds.fields().at(f).kind;
                // Dates and times are values but not numbers. Text and Blob fields are neither.
                value = kind != ColumnInfo::Kind::Text && kind != ColumnInfo::Kind::Blob;
                number = kind == ColumnInfo::Kind::Integer || kind == ColumnInfo::Kind::Numeric
                    || kind == ColumnInfo::Kind::Float;
            } else {
                // For a name the dataset has no field for, both flags follow whether the name has
                // a display format.
                number = value = !ds.displayFormat(column.field).isEmpty();
            }
        }
        table.columns << ReportTable::Column { column.title, number, value };
    }
    const int dataRows = ds.active() ? ds.recordCount() : 0;
    // The grid's rows beyond the dataset's records. For example, 12 grid rows over 10 data rows
    // gives 2 trailing rows, read below as trailing rows 0 and 1.
    table.trailingRows = ds.active() ? grid.rowCount() - grid.dataRowCount() : 0;
    for (int row = 0; row < dataRows + table.trailingRows; ++row) {
        QList<ReportTable::Cell> cells;
        for (int c = 0; c < columns.size(); ++c) {
            const DataSetTableModel::Column &column = columns[c];
            if (column.computed) {
                // Computed columns are asked for every row, trailing rows included.
                cells << ReportTable::Cell::worked(column.computed(row));
            } else if (row >= dataRows) {
                // A row the dataset lacks: its name is a text whatever it looks like.
                const QString text = grid.trailingText(row - dataRows, column.field);
                cells << (grid.isNumeric(c) ? ReportTable::Cell::worked(text) : ReportTable::Cell::name(text));
            } else {
                const int f = ds.fieldIndex(column.field);
                // An unknown field gives an empty Value and an empty text, so the row keeps one
                // cell per column.
                const Value v = f >= 0 ? ds.value(row, f) : Value {};
                const QString format = ds.displayFormat(column.field);
                cells << ReportTable::Cell::ofValue(v, f >= 0 ? displayText(v, format) : QString(), format);
            }
        }
        table.rows << cells;
    }
    return table;
}

} // namespace

ReportTable tableOf(const QAbstractItemModel &model)
{
    if (const auto *grid = qobject_cast<const DataSetTableModel *>(&model); grid && grid->dataSet())
        return ofDataSet(*grid);
    ReportTable table;
    for (int c = 0; c < model.columnCount(); ++c)
        table.columns << ReportTable::Column { model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() };
    for (int r = 0; r < model.rowCount(); ++r) {
        QList<ReportTable::Cell> cells;
        for (int c = 0; c < model.columnCount(); ++c) {
            const QModelIndex index = model.index(r, c);
            cells << cellOfVariant(index.data(Qt::EditRole), index.data(Qt::DisplayRole).toString());
        }
        table.rows << cells;
        // Only column 0's font decides whether the whole row is bold.
        const QVariant font = model.index(r, 0).data(Qt::FontRole);
        if (font.isValid() && font.value<QFont>().bold())
            table.boldRows.insert(r);
    }
    return table;
}

} // namespace valorama
