#include "render/GridExport.h"

#include "core/Formats.h"
#include "data/ClientDataSet.h"
#include "render/ModelTable.h"
#include "data/ValueText.h"

#include <QFile>
#include <QFont>
#include <QHash>
#include <QRegularExpression>

#ifdef VALORAMA_HAVE_XLSXWRITER
#include <xlsxwriter.h>

#include <fcntl.h>
#include <unistd.h>
#endif

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>

namespace valorama {

namespace {

[[noreturn]] void cannotWrite(const QString &fileName, const QString &why)
{
    throw std::runtime_error(
        QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(fileName, why).toStdString());
}

// One cell of a file, decided once for both formats.
struct SheetCell
{
    enum class Kind { Empty, Number, Float, Date, DateTime, Time, Text };
    Kind kind = Kind::Empty;
    Decimal number; // Number: exact, at the places shown
    double floating = 0; // Float
    QString numberFormat; // a number's format in the XLSX; empty: general
    QDateTime moment; // Date (its date), DateTime, Time (its time)
    QString text; // Text
};

SheetCell textCell(const QString &text)
{
    SheetCell cell;
    cell.kind = text.isEmpty() ? SheetCell::Kind::Empty : SheetCell::Kind::Text;
    cell.text = text;
    return cell;
}

// The number a text of the program stands for: plain ("-1234.50"), signed ("+3.0", a change) or grouped
// ("57,144.77"), with its format; nothing for any other text. A leading zero before another digit is a
// code's ("02.993", "01"), not a number's.
std::optional<SheetCell> numberFromText(const QString &text)
{
    static const QRegularExpression plain(QStringLiteral("^([+-]?)(0|[1-9][0-9]*)(?:\\.([0-9]+))?$"));
    static const QRegularExpression grouped(QStringLiteral("^([+-]?)([1-9][0-9]{0,2}(?:,[0-9]{3})+)(?:\\.([0-9]+))?$"));
    QRegularExpressionMatch m = plain.match(text);
    const bool isGrouped = !m.hasMatch();
    if (isGrouped)
        m = grouped.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString sign = m.captured(1);
    const QString fraction = m.captured(3);
    const int places = int(fraction.size());
    QString digits = m.captured(2);
    digits.remove(QLatin1Char(','));
    const std::optional<Decimal> value = Decimal::parse((sign == QLatin1String("-") ? sign : QString()) + digits
                                                            + (places > 0 ? QLatin1Char('.') + fraction : QString()),
                                                        places);
    if (!value)
        return std::nullopt; // beyond an exact number: kept as written
    SheetCell cell;
    cell.kind = SheetCell::Kind::Number;
    cell.number = *value;
    QString format = QLatin1String(isGrouped ? "#,##0" : "0");
    if (places > 0)
        format += QLatin1Char('.') + QString(places, QLatin1Char('0'));
    // A change shows its sign either way, as on the screen.
    cell.numberFormat = sign == QLatin1String("+")
        ? QLatin1Char('+') + format + QStringLiteral(";-") + format + QLatin1Char(';') + format
        : format;
    return cell;
}

// A cell the model gives as text: a number when it reads as one, otherwise the text.
SheetCell cellFromText(const QString &text)
{
    if (std::optional<SheetCell> number = numberFromText(text))
        return *number;
    return textCell(text);
}

// A field's value: numbers at the places its display format shows, with that format.
SheetCell cellFromValue(const Value &v, const QString &displayFormat)
{
    SheetCell cell;
    if (std::holds_alternative<Decimal>(v) || std::holds_alternative<qint64>(v)) {
        if (std::optional<SheetCell> number = numberFromText(displayText(v, displayFormat))) {
            cell = *number;
        } else {
            cell.kind = SheetCell::Kind::Number;
            cell.number
                = std::holds_alternative<Decimal>(v) ? std::get<Decimal>(v) : Decimal { std::get<qint64>(v), 0 };
        }
        if (!displayFormat.isEmpty())
            cell.numberFormat = displayFormat;
    } else if (const auto *x = std::get_if<double>(&v)) {
        if (!std::isfinite(*x))
            return textCell(valueToText(v));
        cell.kind = SheetCell::Kind::Float;
        cell.floating = *x;
        cell.numberFormat = displayFormat;
    } else if (const auto *d = std::get_if<QDate>(&v)) {
        cell.kind = d->isValid() ? SheetCell::Kind::Date : SheetCell::Kind::Empty;
        cell.moment = QDateTime(*d, QTime(0, 0), Qt::UTC); // a day, whatever the clocks did on it
    } else if (const auto *dt = std::get_if<QDateTime>(&v)) {
        cell.kind = dt->isValid() ? SheetCell::Kind::DateTime : SheetCell::Kind::Empty;
        cell.moment = *dt;
    } else if (const auto *t = std::get_if<QTime>(&v)) {
        cell.kind = t->isValid() ? SheetCell::Kind::Time : SheetCell::Kind::Empty;
        cell.moment = QDateTime(QDate(1899, 12, 31), *t, Qt::UTC);
    } else {
        return textCell(valueToText(v));
    }
    return cell;
}

// Every cell of the table by the one rule: typed values are what they are; what the program worked
// out is a number when it reads as one; names stay texts.
SheetCell sheetCell(const ReportTable::Cell &cell)
{
    switch (cell.kind) {
    case ReportTable::Cell::Kind::Value:
        return cellFromValue(cell.value, cell.displayFormat);
    case ReportTable::Cell::Kind::Name:
        return textCell(cell.text);
    case ReportTable::Cell::Kind::Worked:
        break;
    }
    return cellFromText(cell.text);
}

QString title(const ReportTable &table, int column)
{
    QString t = table.columns[column].title;
    while (t.startsWith(QLatin1Char(' ')))
        t.remove(0, 1);
    return t;
}

// Two-digit years are read within 1930-2029 by the spreadsheets; other years are written whole.
QString csvDate(const QDate &d)
{
    return d.year() >= 1930 && d.year() <= 2029 ? Formats::date(d) : d.toString(QStringLiteral("dd/MM/yyyy"));
}

bool startsAsFormula(const QString &text)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && formulaStarts.contains(text.front());
}

// Whether a spreadsheet would read the text as a number, a date, a time or a truth value.
bool readsAsOtherThanText(const QString &text)
{
    static const QStringList truthWords { QStringLiteral("VERDADEIRO"), QStringLiteral("FALSO"), QStringLiteral("TRUE"),
                                          QStringLiteral("FALSE") };
    for (const QChar c : text)
        if (c.isDigit())
            return true;
    return truthWords.contains(text.trimmed(), Qt::CaseInsensitive);
}

QString csvQuoted(QString text)
{
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString csvText(const QString &text)
{
    // The longest text a spreadsheet formula holds; a longer one is guarded as a formula would be.
    constexpr qsizetype longestFormulaText = 255;
    if (startsAsFormula(text) || (readsAsOtherThanText(text) && text.size() > longestFormulaText))
        return csvQuoted(QLatin1Char('\'') + text);
    if (readsAsOtherThanText(text))
        return csvQuoted(QStringLiteral("=\"") + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\""))
                         + QLatin1Char('"'));
    if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r')))
        return csvQuoted(text);
    return text;
}

QString csvNumber(const QString &plain)
{
    return QString(plain).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString csvCell(const SheetCell &cell)
{
    switch (cell.kind) {
    case SheetCell::Kind::Empty:
        return {};
    case SheetCell::Kind::Number:
        return csvNumber(cell.number.toString());
    case SheetCell::Kind::Float:
        return csvNumber(Formats::generalFloat(cell.floating));
    case SheetCell::Kind::Date:
        return csvDate(cell.moment.date());
    case SheetCell::Kind::DateTime:
        return csvDate(cell.moment.date()) + QLatin1Char(' ') + Formats::time(cell.moment.time());
    case SheetCell::Kind::Time:
        return Formats::time(cell.moment.time());
    case SheetCell::Kind::Text:
        return csvText(cell.text);
    }
    return {};
}

QString csvLine(const QStringList &cells)
{
    return cells.join(QLatin1Char(';')) + QStringLiteral("\r\n");
}

#ifdef VALORAMA_HAVE_XLSXWRITER
// The heading's lines above the table, those with a text.
QStringList headingLines(const ReportHeading &heading)
{
    QStringList lines;
    lines << heading.title;
    // The store as the printed pages name it.
    static const QRegularExpression fourteenDigits(QStringLiteral("^[0-9]{14}$"));
    QString cnpj = heading.storeCnpj.trimmed();
    if (fourteenDigits.match(cnpj).hasMatch())
        cnpj = FormatCnpj(cnpj);
    const QString store = heading.storeName.trimmed();
    if (!cnpj.isEmpty())
        lines << (store.isEmpty() ? QString() : store + QStringLiteral("    ")) + QStringLiteral("CNPJ: ") + cnpj;
    else
        lines << store;
    if (heading.periodStart.isValid() || heading.periodEnd.isValid())
        lines << QStringLiteral("Período: %1 a %2")
                     .arg(Formats::date(heading.periodStart), Formats::date(heading.periodEnd));
    if (heading.issued.isValid())
        lines << QStringLiteral("Data Emissão: ") + Formats::date(heading.issued);
    lines << heading.position << heading.comparison;
    lines.removeAll(QString());
    return lines;
}

// The report's title as a sheet's name: at most 31 characters, none of []:*?/\, not starting or ending
// with an apostrophe; cut at a word when it is longer.
QString sheetName(const QString &reportTitle)
{
    constexpr qsizetype longestSheetName = 31;
    static const QString fallback = QStringLiteral("Relatorio");
    QString name = reportTitle.simplified();
    for (QChar &c : name)
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = QLatin1Char('-');
    if (name.size() > longestSheetName) {
        qsizetype cut = longestSheetName;
        if (name[cut - 1].isHighSurrogate())
            --cut;
        const qsizetype space = name.lastIndexOf(QLatin1Char(' '), cut);
        name.truncate(space > 0 ? space : cut);
    }
    while (name.startsWith(QLatin1Char('\'')) || name.startsWith(QLatin1Char(' ')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    // "History" is taken by the spreadsheet itself.
    return name.isEmpty() || name.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0 ? fallback : name;
}

QString sheetRefusal(lxw_error error)
{
    switch (error) {
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("um texto passa dos 32.767 caracteres de uma célula");
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return QStringLiteral("a tabela passa das 1.048.576 linhas de uma planilha");
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("falta memória");
    default:
        return QStringLiteral("erro %1 ao montar a planilha").arg(int(error));
    }
}

// The library writes its own complaints to the standard error in English; our user reads the
// exception's text instead.
class QuietStandardError
{
public:
    QuietStandardError() : m_saved(::dup(STDERR_FILENO))
    {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && null >= 0)
            ::dup2(null, STDERR_FILENO);
        if (null >= 0)
            ::close(null);
    }
    ~QuietStandardError()
    {
        if (m_saved >= 0) {
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
        }
    }
    QuietStandardError(const QuietStandardError &) = delete;
    QuietStandardError &operator=(const QuietStandardError &) = delete;

private:
    int m_saved;
};

class SheetWriter
{
public:
    SheetWriter(lxw_workbook *book, lxw_worksheet *sheet, const QString &fileName)
        : m_book(book), m_sheet(sheet), m_fileName(fileName)
    {
    }

    void write(int row, int column, const SheetCell &cell, bool bold)
    {
        const auto r = lxw_row_t(row);
        const auto c = lxw_col_t(column);
        lxw_error result = LXW_NO_ERROR;
        switch (cell.kind) {
        case SheetCell::Kind::Empty:
            result = bold ? worksheet_write_blank(m_sheet, r, c, format(bold, {})) : LXW_NO_ERROR;
            break;
        case SheetCell::Kind::Number:
            result = worksheet_write_number(m_sheet, r, c, cell.number.toDouble(), format(bold, cell.numberFormat));
            break;
        case SheetCell::Kind::Float:
            result = worksheet_write_number(m_sheet, r, c, cell.floating, format(bold, cell.numberFormat));
            break;
        case SheetCell::Kind::Date:
        case SheetCell::Kind::DateTime:
        case SheetCell::Kind::Time:
            result = writeMoment(r, c, cell, bold);
            break;
        case SheetCell::Kind::Text: // never a formula, whatever it starts with
            result = worksheet_write_string(m_sheet, r, c, cell.text.toUtf8().constData(), format(bold, {}));
            break;
        }
        if (result != LXW_NO_ERROR)
            cannotWrite(m_fileName, sheetRefusal(result));
    }

    lxw_format *format(bool bold, const QString &numberFormat)
    {
        const QString key = (bold ? QStringLiteral("b|") : QStringLiteral("|")) + numberFormat;
        if (lxw_format *known = m_formats.value(key))
            return known;
        if (!bold && numberFormat.isEmpty())
            return nullptr;
        // A format takes its settings when the book is closed: one format per look.
        lxw_format *f = workbook_add_format(m_book);
        if (bold)
            format_set_bold(f);
        if (!numberFormat.isEmpty())
            format_set_num_format(f, numberFormat.toUtf8().constData());
        m_formats.insert(key, f);
        return f;
    }

private:
    lxw_error writeMoment(lxw_row_t r, lxw_col_t c, const SheetCell &cell, bool bold)
    {
        const QDate d = cell.moment.date();
        const QTime t = cell.moment.time();
        if (cell.kind != SheetCell::Kind::Time && (d.year() < 1900 || d.year() > 9999)) {
            // Before the spreadsheets' first day: the day as text.
            const QString text = d.toString(QStringLiteral("dd/MM/yyyy"))
                + (cell.kind == SheetCell::Kind::DateTime ? QLatin1Char(' ') + Formats::time(t) : QString());
            return worksheet_write_string(m_sheet, r, c, text.toUtf8().constData(), format(bold, {}));
        }
        lxw_datetime moment {};
        QString numberFormat = QStringLiteral("hh:mm:ss");
        if (cell.kind != SheetCell::Kind::Time) {
            moment.year = d.year();
            moment.month = d.month();
            moment.day = d.day();
            numberFormat = QStringLiteral("dd/mm/yyyy");
        }
        if (cell.kind != SheetCell::Kind::Date) {
            moment.hour = t.hour();
            moment.min = t.minute();
            moment.sec = t.second() + t.msec() / 1000.0;
            if (cell.kind == SheetCell::Kind::DateTime)
                numberFormat = QStringLiteral("dd/mm/yyyy hh:mm:ss");
        }
        return worksheet_write_datetime(m_sheet, r, c, &moment, format(bold, numberFormat));
    }

    lxw_workbook *m_book;
    lxw_worksheet *m_sheet;
    QString m_fileName;
    QHash<QString, lxw_format *> m_formats;
};

void writeBook(const ReportTable &table, const QString &fileName, const QStringList &totalRow,
               const ReportHeading &heading)
{
    const QuietStandardError quiet;
    const QByteArray path = QFile::encodeName(fileName);
    std::unique_ptr<lxw_workbook, void (*)(lxw_workbook *)> book(workbook_new(path.constData()), lxw_workbook_free);
    if (!book)
        cannotWrite(fileName, QStringLiteral("falta memória"));
    lxw_worksheet *sheet = workbook_add_worksheet(book.get(), sheetName(heading.title).toUtf8().constData());
    if (!sheet)
        sheet = workbook_add_worksheet(book.get(), "Relatorio");
    if (!sheet)
        cannotWrite(fileName, QStringLiteral("falta memória"));
    SheetWriter writer(book.get(), sheet, fileName);
    lxw_format *titleFormat = workbook_add_format(book.get());
    format_set_bold(titleFormat);
    format_set_font_size(titleFormat, 14);

    int row = 0;
    const QStringList lines = headingLines(heading);
    for (const QString &line : lines) {
        const lxw_error result = worksheet_write_string(sheet, lxw_row_t(row), 0, line.toUtf8().constData(),
                                                        row == 0 && line == heading.title ? titleFormat : nullptr);
        if (result != LXW_NO_ERROR)
            cannotWrite(fileName, sheetRefusal(result));
        ++row;
    }
    if (!lines.isEmpty())
        ++row; // a blank line between the heading and the table

    const int titleRow = row;
    for (int c = 0; c < int(table.columns.size()); ++c)
        writer.write(titleRow, c, textCell(title(table, c)), true);
    ++row;
    for (int r = 0; r < int(table.rows.size()); ++r, ++row) {
        const bool bold = table.boldRows.contains(r);
        for (int c = 0; c < int(table.columns.size()); ++c)
            writer.write(row, c, sheetCell(table.rows[r][c]), bold);
    }
    for (int c = 0; c < totalRow.size(); ++c)
        writer.write(row, c, cellFromText(totalRow[c]), true);
    worksheet_set_column(sheet, 0, lxw_col_t(qMax(0, int(table.columns.size()) - 1)), 22, nullptr);
    worksheet_freeze_panes(sheet, lxw_row_t(titleRow + 1), 0); // the titles stay in sight
    const lxw_error result = workbook_close(book.release());
    if (result != LXW_NO_ERROR)
        cannotWrite(fileName, sheetRefusal(result));
}
#endif

} // namespace

void GridExport::writeCsv(const ReportTable &table, const QString &fileName, const ReportHeading &heading)
{
    const QStringList &totalRow = table.totalRow;
    Q_UNUSED(heading); // a plain table, which any program reads as one
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        cannotWrite(fileName, f.errorString());
    QStringList header;
    for (int c = 0; c < int(table.columns.size()); ++c)
        header << csvCell(textCell(title(table, c)));
    QString out = csvLine(header);
    for (int r = 0; r < int(table.rows.size()); ++r) {
        QStringList cells;
        for (int c = 0; c < int(table.columns.size()); ++c)
            cells << csvCell(sheetCell(table.rows[r][c]));
        out += csvLine(cells);
    }
    if (!totalRow.isEmpty()) {
        QStringList cells;
        for (const QString &t : totalRow)
            cells << csvCell(cellFromText(t));
        out += csvLine(cells);
    }
    const QByteArray bytes = "\xEF\xBB\xBF" + out.toUtf8(); // spreadsheets then read the accents right
    if (f.write(bytes) != bytes.size() || !f.flush())
        cannotWrite(fileName, f.errorString());
}

void GridExport::writeXlsx(const ReportTable &table, const QString &fileName, const ReportHeading &heading)
{
    const QStringList &totalRow = table.totalRow;
#ifdef VALORAMA_HAVE_XLSXWRITER
    // The file is written only when the book is closed, every cell taken: a refused one leaves the
    // file as it was. A file that cannot be opened is refused here, with the reason any file gets.
    const bool existed = QFile::exists(fileName);
    {
        QFile probe(fileName);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
            cannotWrite(fileName, probe.errorString());
    }
    try {
        writeBook(table, fileName, totalRow, heading);
    } catch (...) {
        if (!existed)
            QFile::remove(fileName);
        throw;
    }
#else
    Q_UNUSED(table);
    Q_UNUSED(totalRow);
    Q_UNUSED(heading);
    cannotWrite(fileName, QStringLiteral("este programa foi gerado sem suporte a XLSX"));
#endif
}

} // namespace valorama

namespace valorama {

void GridExport::writeCsv(const QAbstractItemModel &model, const QString &fileName, const QStringList &totalRow,
                          const ReportHeading &heading)
{
    ReportTable table = tableOf(model);
    table.totalRow = totalRow;
    writeCsv(table, fileName, heading);
}

void GridExport::writeXlsx(const QAbstractItemModel &model, const QString &fileName, const QStringList &totalRow,
                           const ReportHeading &heading)
{
    ReportTable table = tableOf(model);
    table.totalRow = totalRow;
    writeXlsx(table, fileName, heading);
}

void GridExport::writeRows(const ReportTable &table, const QString &fileName, bool xlsx, const ReportHeading &heading)
{
    if (xlsx)
        writeXlsx(table, fileName, heading);
    else
        writeCsv(table, fileName, heading);
}

} // namespace valorama
