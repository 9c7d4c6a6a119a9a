#pragma once

#include <QString>
#include <QStringList>

namespace valorama {

class DataSetTableModel;

// The rows of a grid as a spreadsheet: titles without their leading spaces, then one line per
// row. Numbers stay numbers in XLSX. Throw std::runtime_error when the file cannot be written.
namespace GridExport {
// totalRow, when given, is written after the rows (one text per column; numbers stay numbers).
void writeCsv(const DataSetTableModel &model, const QString &fileName, const QStringList &totalRow = {});
void writeXlsx(const DataSetTableModel &model, const QString &fileName, const QStringList &totalRow = {});
} // namespace GridExport

} // namespace valorama
