#pragma once

#include "data/ClientDataSet.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

#include <exception>
#include <functional>

namespace valorama {

// A grid's view of a client dataset: one column per field given, the display format applied
// for DisplayRole, the field's text for EditRole. Editing a cell edits the dataset's row;
// the row is posted when the grid leaves it (postPendingRow).
class DataSetTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Column
    {
        QString field;
        QString title;
        // A column worked out from the rows rather than read from a field: its text for a
        // row. Read-only and shown as a number.
        std::function<QString(int row)> computed = {};
    };

    DataSetTableModel(ClientDataSet *dataSet, const QList<Column> &columns, QObject *parent = nullptr);

    ClientDataSet *dataSet() const { return m_ds; }
    const QList<Column> &columns() const { return m_columns; }
    void setColumns(const QList<Column> &columns);
    // Rows shown after the dataset's own that no row of it holds: read-only, each field cell's
    // text given by text(index among them, field); computed columns see them as rows past the
    // dataset's. Replaces those given before.
    void setTrailingRows(int count, std::function<QString(int index, const QString &field)> text);
    int dataRowCount() const;
    QString trailingText(int index, const QString &field) const;
    bool isTrailingRow(int row) const { return row >= dataRowCount(); }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // Errors raised by the dataset while the grid edits go here (the general error reporting).
    std::function<void(const std::exception &)> onError;

    // Whether a column holds numbers (a computed one always does); numbers stand right-aligned,
    // headings of their columns included.
    bool isNumeric(int column) const;

private:
    int fieldIndex(int column) const;
    QVariant alignment(int column) const;

    QPointer<ClientDataSet> m_ds;
    QList<Column> m_columns;
    bool m_readOnly = false;
    int m_trailingCount = 0;
    std::function<QString(int, const QString &)> m_trailingText;
};

} // namespace valorama
