#pragma once

#include <QString>
#include <QStringList>

#include "reports/ReportHeading.h"
#include "reports/ReportTable.h"

QT_BEGIN_NAMESPACE
class QAbstractItemModel;
QT_END_NAMESPACE

namespace valorama {

// The rows of a grid (or any table) as a spreadsheet: titles without their leading spaces, then one line per
// row, then the total row when given (one text per column). Throw std::runtime_error, with a text for the
// user, when the file cannot be written.
//
// One rule decides every cell, in both files. A field's value is a number (Decimal, integer, floating point),
// a date, or a text; a text stays a text whatever it looks like. A cell the model gives as text (a worked-out
// column, a row the dataset lacks, the total row, a table of its own) is a number when it reads as one the
// program writes: "-1234.50", "+3.0", "57,144.77"; a leading zero before another digit ("02.993", "01") marks
// a code, which stays a text. A table of its own may give a cell's value (a date, a number) in Qt::EditRole.
namespace GridExport {
// The CSV a Brazilian spreadsheet reads: ";" between cells, UTF-8 with its mark, numbers with a decimal
// comma and no grouping, dates as the program shows them (four-digit years outside 1930-2029, which two
// digits would put in the other century). A text a spreadsheet would run as a formula (starting with "=",
// "+", "-", "@", a tab or a carriage return) gets a leading "'"; any other text it would read as something else
// (one with a digit, or a truth word) is written as a formula giving the text itself: ="02.993".
void writeCsv(const QAbstractItemModel &model, const QString &fileName, const QStringList &totalRow = {},
              const ReportHeading &heading = {});
// The XLSX: a sheet named after the report's title, the heading's lines above the table, numbers as numbers
// with their formats, dates as dates (dd/mm/yyyy), texts always texts, titles and the total row in bold.
void writeXlsx(const QAbstractItemModel &model, const QString &fileName, const QStringList &totalRow = {},
               const ReportHeading &heading = {});
// The same over a report's table, its total row included (see render/ModelTable for a grid's).
void writeCsv(const ReportTable &table, const QString &fileName, const ReportHeading &heading = {});
void writeXlsx(const ReportTable &table, const QString &fileName, const ReportHeading &heading = {});
// The table's rows in the spreadsheet format asked for: XLSX, or CSV for any other.
void writeRows(const ReportTable &table, const QString &fileName, bool xlsx, const ReportHeading &heading = {});
} // namespace GridExport

} // namespace valorama
