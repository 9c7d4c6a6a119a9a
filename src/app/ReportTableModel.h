#pragma once

#include "reports/ReportTable.h"

#include <QAbstractTableModel>

namespace valorama {

// A report's table as a read-only grid: its rows as they print, numbers right-aligned, the
// column titles as headers (without the suite's leading space). The total row is the report's
// label, not a row here.
class ReportTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ReportTableModel(QObject *parent = nullptr);

    void setTable(const ReportTable &table);
    const ReportTable &table() const { return m_table; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    ReportTable m_table;
};

} // namespace valorama
