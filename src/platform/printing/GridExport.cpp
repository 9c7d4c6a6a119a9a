/*
 * Writes a model's rows to a spreadsheet file. CSV output has the column titles, each row's
 * displayed texts and an optional total row, joined by semicolons with CRLF line ends, and is
 * built in memory and written in a single call. XLSX output goes through libxlsxwriter when the
 * program is built with it. Over a DataSetTableModel, field cells take their typed values from the
 * dataset, and any other cell becomes a number when its text parses as one. Every failure throws
 * std::runtime_error through cannotWrite.
 */
#include "platform/printing/GridExport.h"

#include "data/ClientDataSet.h"
#include "data/DataSetTableModel.h"
#include "data/ValueText.h"

#include <QFile>

#ifdef VALORAMA_HAVE_XLSXWRITER
#include <xlsxwriter.h>
#endif

#include <cmath>
#include <stdexcept>

namespace valorama {

namespace {

// Every failure in this file ends here. The message names the file and the reason, and the
// exception goes straight to the caller.
[[noreturn]] void cannotWrite(const QString &fileName, const QString &why)
{
    throw std::runtime_error(
        QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(fileName, why).toStdString());
}

QString csvField(QString text)
{
    // Only a separator, a quote or a line feed triggers quoting. Inner quotes are doubled, so
    // a"b;c is written as "a""b;c".
    if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))) {
        text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

// One CSV line from its cells' texts.
QString csvLine(const QStringList &texts)
{
    QStringList cells;
    for (const QString &t : texts)
        cells << csvField(t);
    return cells.join(QLatin1Char(';')) + QStringLiteral("\r\n");
}

QString title(const QAbstractItemModel &model, int column)
{
    // Only leading spaces are removed, so "  Valor " becomes "Valor ".
    QString t = model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    while (t.startsWith(QLatin1Char(' ')))
        t.remove(0, 1);
    return t;
}

#ifdef VALORAMA_HAVE_XLSXWRITER
// A cell given as text: a number when the text reads as one, so that sums work on it.
void writeTextCell(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t col, const QString &text, lxw_format *format)
{
    bool number = false;
    const double value = text.toDouble(&number);
    if (number && std::isfinite(value)) // "nan" and "inf" read as numbers, but no sheet holds them
        worksheet_write_number(sheet, row, col, value, format);
    else
        worksheet_write_string(sheet, row, col, text.toUtf8().constData(), format);
}
#endif

} // namespace

void GridExport::writeCsv(const QAbstractItemModel &model, const QString &fileName, const QStringList &totalRow)
{
    QFile f(fileName);
    // Truncate empties an existing file before anything is written to it.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        cannotWrite(fileName, f.errorString());
    QStringList header;
    for (int c = 0; c < model.columnCount(); ++c)
        header << title(model, c);
    QString out = csvLine(header);
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c)
            cells << model.index(r, c).data(Qt::DisplayRole).toString();
        out += csvLine(cells);
    }
    // The total row goes through the same quoting as the other lines.
    if (!totalRow.isEmpty())
        out += csvLine(totalRow);
    const QByteArray bytes = "\xEF\xBB\xBF" + out.toUtf8(); // spreadsheets then read the accents right
    // A short write and a failed flush both throw.
    if (f.write(bytes) != bytes.size() || !f.flush())
        cannotWrite(fileName, f.errorString());
}

void GridExport::writeXlsx(const QAbstractItemModel &model, const QString &fileName, const QStringList &totalRow)
{
#ifdef VALORAMA_HAVE_XLSXWRITER
    const QByteArray path = QFile::encodeName(fileName);
    // The workbook is only set up here; the file itself is produced when workbook_close runs.
    lxw_workbook *book = workbook_new(path.constData());
    if (!book)
        cannotWrite(fileName, QStringLiteral("arquivo inválido"));
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Relatorio");
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format *money = workbook_add_format(book);
    // A grid over a dataset writes its fields' values as they are; any other cell (worked out,
    // or a table of its own) as its text, a number when it reads as one.
    const auto *fields = qobject_cast<const DataSetTableModel *>(&model);
    // ds is null when the model is not a DataSetTableModel. In that case every cell goes through
    // writeTextCell.
    ClientDataSet *ds = fields ? fields->dataSet() : nullptr;
    for (int c = 0; c < model.columnCount(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), title(model, c).toUtf8().constData(), bold);
    for (int r = 0; r < model.rowCount(); ++r) {
        for (int c = 0; c < model.columnCount(); ++c) {
            // Data starts at sheet row 1 because row 0 holds the titles.
            const auto row = lxw_row_t(r + 1);
            const auto col = lxw_col_t(c);
            const QString text = model.index(r, c).data(Qt::DisplayRole).toString();
            // In a trailing row, a label in a non-numeric column stays text, even when it would
            // parse as a number.
            if (ds && fields->isTrailingRow(r) && !fields->isNumeric(c)) {
                // The name of a row the dataset lacks: text, whatever it looks like.
                worksheet_write_string(sheet, row, col, text.toUtf8().constData(), nullptr);
                continue;
            }
            // Computed columns and the remaining trailing-row cells are written from their
            // displayed text, so numeric totals still become numbers.
            if (!ds || fields->columns()[c].computed || fields->isTrailingRow(r)) {
                writeTextCell(sheet, row, col, text, nullptr);
                continue;
            }
            const int f = ds->fieldIndex(fields->columns()[c].field);
            // A field the dataset lacks gives a default Value.
            const Value v = f >= 0 ? ds->value(r, f) : Value {};
            if (const auto *d = std::get_if<Decimal>(&v)) {
                const QString fmt = ds->displayFormat(fields->columns()[c].field);
                // When the field has no display format, "0.00" is used instead.
                format_set_num_format(money, fmt.isEmpty() ? "0.00" : fmt.toUtf8().constData());
                worksheet_write_number(sheet, row, col, d->toDouble(), money);
            } else if (const auto *n = std::get_if<qint64>(&v)) {
                worksheet_write_number(sheet, row, col, double(*n), nullptr);
            } else if (const auto *x = std::get_if<double>(&v)) {
                worksheet_write_number(sheet, row, col, *x, nullptr);
            } else if (!isNull(v)) {
                worksheet_write_string(sheet, row, col, valueToText(v).toUtf8().constData(), nullptr);
            }
        }
    }
    for (int c = 0; c < totalRow.size(); ++c)
        writeTextCell(sheet, lxw_row_t(model.rowCount() + 1), lxw_col_t(c), totalRow[c], bold);
    // Every column is set to width 22. qMax keeps the range at 0..0 when there are no columns.
    worksheet_set_column(sheet, 0, lxw_col_t(qMax(0, model.columnCount() - 1)), 22, nullptr);
    // Errors that libxlsxwriter reports when the book is closed are turned into its own message
    // text.
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR)
        cannotWrite(fileName, QString::fromUtf8(lxw_strerror(result)));
#else
    // Without the library, this function always throws.
    Q_UNUSED(model);
    Q_UNUSED(totalRow);
    cannotWrite(fileName, QStringLiteral("este programa foi gerado sem suporte a XLSX"));
#endif
}

} // namespace valorama
