#pragma once

#include <QString>
#include <QStringList>

QT_BEGIN_NAMESPACE
class QAbstractItemModel;
QT_END_NAMESPACE

namespace valorama {

// The rows of a grid (or any table) as a spreadsheet: titles without their leading spaces, then one line per
// row. Numbers stay numbers in XLSX. Throw std::runtime_error when the file cannot be written.
namespace GridExport {
// totalRow, when given, is written after the rows (one text per column; numbers stay numbers).
void writeCsv(const QAbstractItemModel &model, const QString &fileName, const QStringList &totalRow = {});
void writeXlsx(const QAbstractItemModel &model, const QString &fileName, const QStringList &totalRow = {});
} // namespace GridExport

} // namespace valorama
