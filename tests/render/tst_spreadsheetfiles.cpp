/*
 * Checks that the grid exporter's CSV and XLSX files give a spreadsheet user the right cells:
 * values as numbers whatever the screen's grouping, codes and formula-looking texts as texts, days
 * as spreadsheet days, headings, bold rows, number formats and sheet names. initTestCase writes
 * two files once: a hand-built payments table, and a commission grid over database rows. It has
 * LibreOffice Calc convert both CSVs to XLSX in one headless run and keeps the parsed workbooks
 * and any errors in members that the data-driven tests only read. readWorkbook unpacks an XLSX
 * with the unzip tool into a map of cells by reference, which content and look turn into one
 * comparable string. Tests that write their own XLSX parse it the same way right after writing.
 */
#include "TestSuite.h"
#include "WorkstationTest.h"

#include "data/DataSetTableModel.h"
#include "data/MainDatabase.h"
#include "render/GridExport.h"

#include <QFile>
#include <QFont>
#include <QMap>
#include <QProcess>
#include <QStandardItemModel>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <fcntl.h>
#include <unistd.h>

using namespace valorama;
using namespace valorama::test;
using namespace Qt::StringLiterals;

namespace {

// One cell of a workbook as a spreadsheet holds it.
struct WorkbookCell
{
    QString type; // "number", "text", "formula" (a formula's text result) or "boolean"
    QString value; // a number as %.15g, a text as it is
    QString format; // its number format; empty for the general one
    bool bold = false;
};

// Filled only by readWorkbook. When error is set the other members stay empty, and content answers
// every reference with that error, so a broken file fails each check with its cause.
struct Workbook
{
    QString error; // why it could not be read
    QString sheetName;
    QString firstScrolledCell; // the cell below and right of the frozen rows and columns; none without
    QMap<QString, WorkbookCell> cells; // by reference: "B7"
};

// Streams one member of the archive to stdout with unzip -p and returns its bytes. If unzip does
// not finish within 60 seconds, crashes or exits nonzero, it returns empty and writes the command
// and unzip's stderr into *why. Success leaves *why untouched, so several calls can share one slot
// and the caller sees the last failure.
QByteArray unzipped(const QString &file, const QString &member, QString *why)
{
    QProcess unzip;
    unzip.start(u"unzip"_s, { u"-p"_s, file, member });
    if (!unzip.waitForFinished(60000) || unzip.exitStatus() != QProcess::NormalExit || unzip.exitCode() != 0) {
        *why = u"unzip -p %1 %2: %3"_s.arg(file, member, QString::fromLocal8Bit(unzip.readAllStandardError()));
        return {};
    }
    return unzip.readAllStandardOutput();
}

bool isTrue(QStringView value)
{
    // A <b/> without a val attribute means bold, so an empty value counts as true; "0" or "false"
    // give false.
    return value.isEmpty() || value == u"1" || value == u"true";
}

// The first sheet of an XLSX with its cells' types, values, number formats and weights.
Workbook readWorkbook(const QString &file)
{
    Workbook book;
    QString why;
    // The three parts every workbook needs share one error slot, checked once after all three are
    // read.
    const QByteArray sheet = unzipped(file, u"xl/worksheets/sheet1.xml"_s, &why);
    const QByteArray workbook = unzipped(file, u"xl/workbook.xml"_s, &why);
    const QByteArray styles = unzipped(file, u"xl/styles.xml"_s, &why);
    if (!why.isEmpty()) {
        book.error = why;
        return book;
    }
    // A separate slot keeps a missing sharedStrings part from failing the book. With no bytes the
    // parser finds no si element, so any "s" cell later reads as the no-shared-string placeholder.
    QString ignored;
    const QByteArray strings = unzipped(file, u"xl/sharedStrings.xml"_s, &ignored); // none when no text

    // Each si element opens one string and every t inside it is appended, so a text split into
    // several formatted runs comes back whole; a t before any si is dropped.
    QStringList shared;
    for (QXmlStreamReader xml(strings); !xml.atEnd();) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si")
            shared << QString();
        else if (xml.isStartElement() && xml.name() == u"t" && !shared.isEmpty())
            shared.last() += xml.readElementText();
    }
    // Only the name of the first sheet element listed is kept.
    for (QXmlStreamReader xml(workbook); !xml.atEnd();) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"sheet" && book.sheetName.isEmpty())
            book.sheetName = xml.attributes().value("name"_L1).toString();
    }
    // The formats the files use without spelling them out.
    QMap<int, QString> numberFormats { { 1, u"0"_s }, { 2, u"0.00"_s }, { 3, u"#,##0"_s }, { 4, u"#,##0.00"_s } };
    // One entry per font element, in order, so a style's fontId indexes this list directly.
    QList<bool> boldFonts;
    struct Style
    {
        int numberFormat = 0;
        int font = 0;
    };
    // Styles in the order of the xf elements under cellXfs, so a cell's s attribute indexes this
    // list; xf elements outside cellXfs are skipped through inCellStyles.
    QList<Style> cellStyles;
    bool inCellStyles = false;
    for (QXmlStreamReader xml(styles); !xml.atEnd();) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QXmlStreamAttributes a = xml.attributes();
            // A numFmt adds its id with its formatCode, or replaces one of the built-in ids above.
            if (xml.name() == u"numFmt")
                numberFormats[a.value("numFmtId"_L1).toInt()] = a.value("formatCode"_L1).toString();
            else if (xml.name() == u"font")
                boldFonts << false;
            else if (xml.name() == u"b" && !boldFonts.isEmpty())
                boldFonts.last() = isTrue(a.value("val"_L1));
            else if (xml.name() == u"cellXfs")
                inCellStyles = true;
            else if (xml.name() == u"xf" && inCellStyles)
                cellStyles << Style { a.value("numFmtId"_L1).toInt(), a.value("fontId"_L1).toInt() };
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            inCellStyles = false;
        }
    }

    // State of the cell being read: reset at each c start and turned into a WorkbookCell at its
    // end.
    QString reference;
    QString type;
    // A cell without an s attribute reads 0, the default style.
    int style = 0;
    QString value;
    bool formula = false;
    for (QXmlStreamReader xml(sheet); !xml.atEnd();) {
        xml.readNext();
        // A frozen pane's topLeftCell is the first cell that scrolls; titles frozen on row 7 give
        // "A8".
        if (xml.isStartElement() && xml.name() == u"pane" && xml.attributes().value("state"_L1) == u"frozen") {
            book.firstScrolledCell = xml.attributes().value("topLeftCell"_L1).toString();
        } else if (xml.isStartElement() && xml.name() == u"c") {
            const QXmlStreamAttributes a = xml.attributes();
            reference = a.value("r"_L1).toString();
            type = a.value("t"_L1).toString();
            style = a.value("s"_L1).toInt();
            value.clear();
            formula = false;
        } else if (xml.isStartElement() && xml.name() == u"f") {
            // A formula's cached result still arrives in v, so this flag only changes how the
            // value is typed.
            formula = true;
        } else if (xml.isStartElement() && (xml.name() == u"v" || xml.name() == u"t")) {
            // readElementText consumes up to the closing tag. Both a value's v and an inline
            // string's t land here, and appending joins several runs.
            value += xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == u"c") {
            // A cell with neither a type nor a value keeps both empty but is still stored, so it
            // counts as present.
            WorkbookCell cell;
            // Types follow the t attribute: "s" indexes the shared strings, "str" is a formula's
            // text result, "inlineStr" is a literal text and "b" is a boolean. No type with a
            // value is a number.
            if (type == u"s") {
                cell.type = u"text"_s;
                cell.value = shared.value(value.toInt(), u"<no shared string %1>"_s.arg(value));
            } else if (type == u"str" || type == u"inlineStr") {
                cell.type = formula ? u"formula"_s : u"text"_s;
                cell.value = value;
            } else if (type == u"b") {
                cell.type = u"boolean"_s;
                cell.value = value;
            } else if (formula) {
                cell.type = u"formula"_s;
                cell.value = value;
            } else if (!value.isEmpty()) {
                cell.type = u"number"_s;
                // Fifteen significant digits with 'g' drop trailing zeros: "4500.50" becomes
                // "4500.5", "-20.00" becomes "-20" and "1000000" stays "1000000".
                cell.value = QString::number(value.toDouble(), 'g', 15);
            }
            // A style index past the list gives a default Style, that is, format 0 and font 0.
            // Format 0 is the general one and shows as no format.
            const Style s = cellStyles.value(style);
            cell.format = s.numberFormat == 0 ? QString() : numberFormats.value(s.numberFormat);
            cell.bold = boldFonts.value(s.font);
            // A later cell with the same reference replaces the earlier one.
            book.cells.insert(reference, cell);
        }
    }
    return book;
}

// A cell's type and value: "number 4500.5", "text 02.993"; nothing for no cell.
QString content(const Workbook &book, const QString &reference)
{
    // An unreadable workbook answers every reference with its error, so each comparison shows why.
    if (!book.error.isEmpty())
        return book.error;
    // A missing cell gives an empty string, which is what the "blank line" and "no day" rows
    // expect.
    if (!book.cells.contains(reference))
        return {};
    const WorkbookCell &c = book.cells[reference];
    // A number cell holding 1428.62 gives "number 1428.62".
    return c.type + u' ' + c.value;
}

// Its format and weight too: "number 4500.5 [#,##0.00] bold".
QString look(const Workbook &book, const QString &reference)
{
    QString shown = content(book, reference);
    // The error and missing-cell answers come back unchanged, with no format or weight added.
    if (!book.cells.contains(reference))
        return shown;
    const WorkbookCell &c = book.cells[reference];
    // For a number 57144.77 with format "0.00", not bold, the result is "number 57144.77 [0.00]".
    if (!c.format.isEmpty())
        shown += u" ["_s + c.format + u']';
    if (c.bold)
        shown += u" bold"_s;
    return shown;
}

QString day(const QDate &date)
{
    // Spreadsheet days count from 1899-12-30, so 2008-03-05 gives "number 39512", the form content
    // uses for a number cell.
    return u"number "_s + QString::number(QDate(1899, 12, 30).daysTo(date)); // the spreadsheets' day count
}

// The CSVs as LibreOffice Calc set to Brazilian Portuguese opens them (";", UTF-8, pt-BR), saved as XLSX
// beside them, all in one run of the program, with a profile of its own.
QString convertWithLibreOffice(const QStringList &csvFiles, const QString &folder)
{
    QProcess soffice;
    // Merging stderr into stdout lets the failure message carry everything soffice printed.
    soffice.setProcessChannelMode(QProcess::MergedChannels);
    // Every CSV gets the same import filter, and each XLSX lands in folder under its CSV's base
    // name. initTestCase reads those files back as formas.xlsx and comissoes.xlsx.
    soffice.start(u"soffice"_s,
                  QStringList { u"-env:UserInstallation=file://"_s + folder + u"/profile"_s, u"--headless"_s,
                                u"--infilter=CSV:59,34,76,1,,1046"_s, u"--convert-to"_s, u"xlsx"_s, u"--outdir"_s,
                                folder }
                      + csvFiles);
    // Allows five minutes for all files together. An empty return means success; otherwise it
    // returns the reason and the program's output.
    if (!soffice.waitForFinished(300000) || soffice.exitStatus() != QProcess::NormalExit || soffice.exitCode() != 0)
        return u"soffice failed (%1): %2"_s.arg(soffice.errorString(), QString::fromLocal8Bit(soffice.readAll()));
    return {};
}

QStringList csvLines(const QString &file)
{
    QFile f(file);
    // An unreadable file yields one line naming it, so the comparisons fail with the path in view.
    if (!f.open(QIODevice::ReadOnly))
        return { u"cannot read "_s + file };
    // ConvertInitialBom keeps a leading byte-order mark as U+FEFF instead of dropping it, so
    // csvText can check that the file starts with one.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    // Splitting on CRLF alone keeps a bare CR inside a quoted field within its line. A file that
    // ends in CRLF gives a last, empty element.
    return QString(utf8(f.readAll())).split(u"\r\n"_s);
}

// A text that reads as a formula; both tables use it to check that it is never written as a live
// one.
const QString hyperlink = u"=HYPERLINK(\"http://x\";\"clique\")"_s;

// A table of its own, as the program's worked-out tables give theirs: texts, and a day as its value.
void fillPaymentTable(QStandardItemModel &model)
{
    // The files' first title comes without this leading space, as csvText and the A1 row expect.
    model.setHorizontalHeaderLabels(
        { u" Forma de Pagamento"_s, u"Valor R$"_s, u"Part. %"_s, u"Variação %"_s, u"Pedido"_s, u"Dia"_s });
    // Texts as the grid shows them: amounts with and without thousands grouping, signed changes,
    // "novo", dotted order codes, a CNPJ and a truth word. First cells start with =, -, @, tab or
    // CR.
    const QList<QStringList> rows {
        { u"PIX"_s, u"57144.77"_s, u"71.4"_s, u"+50.0"_s, u"02.993"_s },
        { hyperlink, u"4,500.50"_s, u"28.6"_s, u"-100.0"_s, u"01.1234"_s },
        { u"-Balcão"_s, u"0.00"_s, u"0.0"_s, u"novo"_s, u"01"_s },
        { u"@SUM(A1)"_s, u"-12.30"_s, u"0.0"_s, u"+0.0"_s, u"12.345.678/0001-90"_s },
        { u"\tTAB"_s, u"1,000,000.00"_s, u"0.0"_s, u"-0.5"_s, u"VERDADEIRO"_s },
        { u"\rCR"_s, u"0.57"_s, u"0.0"_s, u"0.0"_s, u"Drogas; \"Cia\""_s },
    };
    // The days straddle 1930 and 2029. The CSV writes 2008 with a two-digit year and 2031 and 1925
    // with four, and the last and first days of those years test the edges. The sixth row has no
    // day.
    const QList<QDate> days { QDate(2008, 3, 5),   QDate(2031, 3, 5), QDate(1925, 3, 5),
                              QDate(2029, 12, 31), QDate(1930, 1, 1), QDate() };
    // Each row gets its five texts plus a sixth item holding the date in EditRole, left without
    // data when the date is invalid, so the day column carries a value, not a display text.
    for (int r = 0; r < rows.size(); ++r) {
        QList<QStandardItem *> items;
        for (const QString &text : rows[r])
            items << new QStandardItem(text);
        auto *dayItem = new QStandardItem;
        if (days[r].isValid())
            dayItem->setData(days[r], Qt::EditRole);
        items << dayItem;
        model.appendRow(items);
    }
}

// The total row has four cells only; its amount is the column's sum: 57144.77 + 4500.50 + 0.00 −
// 12.30 + 1000000.00 + 0.57 = 1061633.54.
const QStringList paymentTotals { u"Total"_s, u"1,061,633.54"_s, u"100.0"_s, u"+3.0"_s };

// Rows inserted into the database as attendant, ISO day, order, customer, amount and commission.
// The second amount shows grouped in the grid, the first customer looks like a formula, and the
// last row is a negative amount after 2029.
const QList<QStringList> commissionRows {
    { u"ANA"_s, u"2008-03-05"_s, u"02.993"_s, hyperlink, u"4500.50"_s, u"112.51"_s },
    { u"ANA"_s, u"2008-03-06"_s, u"01.1234"_s, u"José"_s, u"57144.77"_s, u"1428.62"_s },
    { u"ANA"_s, u"2031-03-07"_s, u"01"_s, u"-Consumidor"_s, u"-20.00"_s, u"-0.50"_s },
};

} // namespace

// The commission files need the workstation's database. When it cannot start, only the tests over
// those files fail, with its error, while the payments-table tests still run.
class TestSpreadsheetFiles : public WorkstationTest
{
    Q_OBJECT

    QTemporaryDir m_folder;
    QString m_suiteError; // without the fixture, the tests over the dataset fail with it
    // Empty when soffice converted everything; otherwise every check over the converted files
    // fails with it.
    QString m_conversionError;
    QMap<QString, Workbook> m_converted; // the CSVs as LibreOffice reads them, by name
    // The commission grid's own XLSX, parsed once in initTestCase for xlsxCells.
    Workbook m_commissionXlsx;

    // Paths inside the temporary folder, which is removed with the test object.
    QString file(const QString &name) const { return m_folder.filePath(name); }

    // The commission detail grid over rows of the database, with its display formats ("#,##0.00").
    void writeCommissionFiles()
    {
        startWorkstation();
        // Without a working fixture the error is kept for the dataset tests and the workstation is
        // stopped, so neither commission file is written.
        if (!suite->ok()) {
            m_suiteError = suite->error();
            stopWorkstation();
            return;
        }
        // Days go in as QDate and amounts as two-place Decimals, so the grid formats them itself.
        for (const QStringList &r : commissionRows)
            suite->exec(u"insert into REL_COMISSDET (ATENDENTE, DATA, PEDIDO, CLIENTE, VALOR, COMISSAO) "
                        "values (?, ?, ?, ?, ?, ?)"_s,
                        { r[0], QDate::fromString(r[1], Qt::ISODate), r[2], r[3], *Decimal::parse(r[4], 2),
                          *Decimal::parse(r[5], 2) });
        ClientDataSet &rows = mainDb->ComissDet;
        rows.open();
        // The model shows these six fields in this order under these titles, which become the
        // columns and header of both files.
        DataSetTableModel detail(&rows,
                                 { { u"ATENDENTE"_s, u"Atendente"_s },
                                   { u"DATA"_s, u"Data"_s },
                                   { u"PEDIDO"_s, u"Pedido"_s },
                                   { u"CLIENTE"_s, u"Nome do Cliente"_s },
                                   { u"VALOR"_s, u"Valor Pedido (R$)"_s },
                                   { u"COMISSAO"_s, u"Comissão (R$)"_s } });
        // What the grid shows, which the files must not copy.
        QCOMPARE(detail.index(1, 4).data().toString(), u"57,144.77"_s);
        GridExport::writeCsv(detail, file(u"comissoes.csv"_s));
        // The XLSX gets a heading with only a title, so the title fills row 1 and names the sheet.
        GridExport::writeXlsx(detail, file(u"comissoes.xlsx"_s), {},
                              ReportHeading { u"Detalhamento da comissão de ANA"_s, {}, {}, {}, {}, {}, {} });
        m_commissionXlsx = readWorkbook(file(u"comissoes.xlsx"_s));
        // The dataset is closed before the workstation stops.
        rows.close();
        stopWorkstation();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        // The payments table exists only here; its CSV gets the total row as an extra line.
        QStandardItemModel payments;
        fillPaymentTable(payments);
        GridExport::writeCsv(payments, file(u"formas.csv"_s), paymentTotals);
        writeCommissionFiles();
        QStringList csvFiles { file(u"formas.csv"_s) };
        // The commission CSV joins the conversion only when it was written.
        if (m_suiteError.isEmpty())
            csvFiles << file(u"comissoes.csv"_s);
        // One conversion for both files. An error fails the LibreOffice tests but not csvText or
        // the XLSX tests.
        m_conversionError = convertWithLibreOffice(csvFiles, m_folder.path());
        // Both are read even after a failure; a missing XLSX leaves its Workbook with an unzip
        // error.
        for (const QString &name : { u"formas"_s, u"comissoes"_s })
            m_converted[name] = readWorkbook(file(name + u".xlsx"_s));
    }

    // Runs after every test function so that none leaves a workstation running.
    void cleanup() { stopWorkstation(); }

    // Each cell as LibreOffice Calc in Brazilian Portuguese reads the CSV: numbers as numbers of their
    // value, whatever the grid's display; codes as their text; a day as that day; formula-looking texts
    // as texts, never run.
    void csvInLibreOffice_data()
    {
        QTest::addColumn<QString>("csv");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("expected");
        auto row = [](const char *name, const QString &csv, const QString &cell, const QString &expected) {
            QTest::newRow(name) << csv << cell << expected;
        };
        const QString table = u"formas"_s;
        // Titles are on row 1 and data starts on row 2, so the table's second row is row 3 and the
        // total row is row 8.
        row("title", table, u"A1"_s, u"text Forma de Pagamento"_s);
        row("title with a sign", table, u"D1"_s, u"text Variação %"_s);
        row("plain amount", table, u"B2"_s, u"number 57144.77"_s);
        // "4,500.50" arrives as 4500.5: the grouping comma never reaches the file.
        row("grouped amount", table, u"B3"_s, u"number 4500.5"_s);
        row("grouped millions", table, u"B6"_s, u"number 1000000"_s);
        row("negative amount", table, u"B5"_s, u"number -12.3"_s);
        row("below one", table, u"B7"_s, u"number 0.57"_s);
        row("share", table, u"C2"_s, u"number 71.4"_s);
        // "+50.0" reads as 50; the file drops the plus sign.
        row("positive change", table, u"D2"_s, u"number 50"_s);
        row("negative change", table, u"D3"_s, u"number -100"_s);
        row("half a percent down", table, u"D6"_s, u"number -0.5"_s);
        row("new", table, u"D4"_s, u"text novo"_s);
        // Codes are written as ="02.993", so Calc keeps a formula whose text result is the code,
        // which readWorkbook types as a formula.
        row("order of a station", table, u"E2"_s, u"formula 02.993"_s);
        row("order of four digits", table, u"E3"_s, u"formula 01.1234"_s);
        row("station", table, u"E4"_s, u"formula 01"_s);
        row("cnpj", table, u"E5"_s, u"formula 12.345.678/0001-90"_s);
        row("truth word", table, u"E6"_s, u"formula VERDADEIRO"_s);
        row("separator and quotes", table, u"E7"_s, u"text Drogas; \"Cia\""_s);
        // The 2008 day becomes "number 39512".
        row("day", table, u"F2"_s, day(QDate(2008, 3, 5)));
        row("day after 2029", table, u"F3"_s, day(QDate(2031, 3, 5)));
        row("day before 1930", table, u"F4"_s, day(QDate(1925, 3, 5)));
        row("last day of 2029", table, u"F5"_s, day(QDate(2029, 12, 31)));
        row("first day of 1930", table, u"F6"_s, day(QDate(1930, 1, 1)));
        // An item without a date leaves no cell at all.
        row("no day", table, u"F7"_s, QString());
        // Formula-looking first cells are written with a leading apostrophe, which Calc keeps as
        // part of the text, so the formula never runs.
        row("hyperlink", table, u"A3"_s, u"text '"_s + hyperlink);
        row("minus", table, u"A4"_s, u"text '-Balcão"_s);
        row("at", table, u"A5"_s, u"text '@SUM(A1)"_s);
        row("tab", table, u"A6"_s, u"text '\tTAB"_s);
        row("carriage return", table, u"A7"_s, u"text '\nCR"_s); // a line break within the cell, as Calc keeps one
        row("total's name", table, u"A8"_s, u"text Total"_s);
        row("total", table, u"B8"_s, u"number 1061633.54"_s);
        row("total share", table, u"C8"_s, u"number 100"_s);
        row("total change", table, u"D8"_s, u"number 3"_s);
        const QString detail = u"comissoes"_s;
        // The commission CSV has its day in B, order in C, customer in D, amount in E and
        // commission in F, with data from row 2.
        row("dataset: day", detail, u"B2"_s, day(QDate(2008, 3, 5)));
        row("dataset: day after 2029", detail, u"B4"_s, day(QDate(2031, 3, 7)));
        row("dataset: order", detail, u"C2"_s, u"formula 02.993"_s);
        row("dataset: order of four digits", detail, u"C3"_s, u"formula 01.1234"_s);
        row("dataset: station", detail, u"C4"_s, u"formula 01"_s);
        row("dataset: formula-looking name", detail, u"D2"_s, u"text '"_s + hyperlink);
        row("dataset: name", detail, u"D3"_s, u"text José"_s);
        row("dataset: amount of thousands", detail, u"E2"_s, u"number 4500.5"_s);
        row("dataset: amount grouped on screen", detail, u"E3"_s, u"number 57144.77"_s);
        row("dataset: refund", detail, u"E4"_s, u"number -20"_s);
        row("dataset: commission", detail, u"F3"_s, u"number 1428.62"_s);
        row("dataset: negative commission", detail, u"F4"_s, u"number -0.5"_s);
    }

    void csvInLibreOffice()
    {
        QFETCH(QString, csv);
        QFETCH(QString, cell);
        QFETCH(QString, expected);
        // Commission rows fail with the fixture's error instead of reading a workbook that was
        // never made.
        if (csv == u"comissoes" && !m_suiteError.isEmpty())
            QFAIL(qPrintable(m_suiteError));
        QVERIFY2(m_conversionError.isEmpty(), qPrintable(m_conversionError));
        QCOMPARE(content(m_converted[csv], cell), expected);
    }

    // The numbers a spreadsheet adds up: every amount of the column, and the total row's sum of them.
    void csvColumnAddsUp()
    {
        QVERIFY2(m_conversionError.isEmpty(), qPrintable(m_conversionError));
        const Workbook &book = m_converted[u"formas"_s];
        // Summing in whole cents through qRound64 keeps binary fractions from making 1061633.54
        // miss by a hair. Rows 2 to 7 are the six table rows, and each must be a number.
        qint64 cents = 0;
        for (int row = 2; row <= 7; ++row) {
            const WorkbookCell cell = book.cells.value(u"B%1"_s.arg(row));
            QCOMPARE(cell.type, u"number"_s);
            cents += qRound64(cell.value.toDouble() * 100);
        }
        QCOMPARE(cents, qRound64(book.cells.value(u"B8"_s).value.toDouble() * 100));
    }

    // The file itself: what the lines hold, byte for byte.
    void csvText()
    {
        const QStringList table = csvLines(file(u"formas.csv"_s));
        // The BOM opens the file, and ";" separates titles that come without the first one's
        // leading space.
        QCOMPARE(table.value(0), u"\uFEFFForma de Pagamento;Valor R$;Part. %;Variação %;Pedido;Dia"_s);
        // The line shows a decimal comma, no sign on +50.0, the code as a quoted ="…" formula, and
        // a 2008 day as dd/mm/yy.
        QCOMPARE(table.value(1), u"PIX;57144,77;71,4;50,0;\"=\"\"02.993\"\"\";05/03/08"_s);
        // The formula-looking name gets an apostrophe and quotes, with its inner quotes doubled;
        // 2031 is written with four digits.
        QCOMPARE(
            table.value(2),
            u"\"'=HYPERLINK(\"\"http://x\"\";\"\"clique\"\")\";4500,50;28,6;-100,0;\"=\"\"01.1234\"\"\";05/03/2031"_s);
        // "-Balcão" gets the apostrophe too; 0.00 keeps two places and 1925 gets four digits.
        QCOMPARE(table.value(3), u"\"'-Balcão\";0,00;0,0;novo;\"=\"\"01\"\"\";05/03/1925"_s);
        // The bare CR stays inside the quoted field, and the missing day leaves an empty last
        // field after its separator.
        QCOMPARE(table.value(6), u"\"'\rCR\";0,57;0,0;0,0;\"Drogas; \"\"Cia\"\"\";"_s);
        QCOMPARE(table.value(7), u"Total;1061633,54;100,0;3,0"_s);
        QCOMPARE(table.value(8), QString()); // the last line ends too
        // The commission file is never written without the fixture.
        if (!m_suiteError.isEmpty())
            QFAIL(qPrintable(m_suiteError));
        const QStringList detail = csvLines(file(u"comissoes.csv"_s));
        QCOMPARE(detail.value(0), u"\uFEFFAtendente;Data;Pedido;Nome do Cliente;Valor Pedido (R$);Comissão (R$)"_s);
        // The grid shows 57,144.77; the file holds 57144,77.
        QCOMPARE(detail.value(2), u"ANA;06/03/08;\"=\"\"01.1234\"\"\";José;57144,77;1428,62"_s);
    }

    // A text too long for a formula, that would read as a number, is kept a text the way a formula-looking
    // one is.
    void csvLongTextKeptAsText()
    {
        QStandardItemModel table(1, 1);
        // 256 digits; the expected second line, after the header, is the quoted apostrophe form.
        table.setItem(0, 0, new QStandardItem(QString(256, u'1')));
        const QString csv = file(u"longo.csv"_s);
        GridExport::writeCsv(table, csv);
        QCOMPARE(csvLines(csv).value(1), u"\"'"_s + QString(256, u'1') + u'"');
    }

    // The XLSX by its cells: numbers with their formats, days as days, texts as texts, never formulas.
    void xlsxCells_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("expected");
        auto row = [](const char *name, const QString &cell, const QString &expected) {
            QTest::newRow(name) << cell << expected;
        };
        // Row 1 holds the bold title and row 2 is blank; column titles are on row 3 and data
        // starts on row 4.
        row("report title", u"A1"_s, u"text Detalhamento da comissão de ANA bold"_s);
        row("blank line", u"A2"_s, QString());
        row("column title", u"A3"_s, u"text Atendente bold"_s);
        // Days are numbers with a dd/mm/yyyy format, 2031 included.
        row("day", u"B4"_s, day(QDate(2008, 3, 5)) + u" [dd/mm/yyyy]"_s);
        row("day after 2029", u"B6"_s, day(QDate(2031, 3, 7)) + u" [dd/mm/yyyy]"_s);
        row("order", u"C4"_s, u"text 02.993"_s);
        row("station", u"C6"_s, u"text 01"_s);
        row("formula-looking name", u"D4"_s, u"text "_s + hyperlink);
        row("name with a sign", u"D6"_s, u"text -Consumidor"_s);
        // Amounts are numbers of their value; the format is asserted per column, #,##0.00 for
        // amounts and 0.00 for the commission.
        row("amount in the grid's format", u"E4"_s, u"number 4500.5 [#,##0.00]"_s);
        row("amount grouped on screen", u"E5"_s, u"number 57144.77 [#,##0.00]"_s);
        row("refund", u"E6"_s, u"number -20 [#,##0.00]"_s);
        row("commission", u"F5"_s, u"number 1428.62 [0.00]"_s);
    }

    void xlsxCells()
    {
        QFETCH(QString, cell);
        QFETCH(QString, expected);
        if (!m_suiteError.isEmpty())
            QFAIL(qPrintable(m_suiteError));
        // The sheet is named after the heading's title in every row.
        QCOMPARE(look(m_commissionXlsx, cell), expected);
        QCOMPARE(m_commissionXlsx.sheetName, u"Detalhamento da comissão de ANA"_s);
    }

    // A table of its own with the report's heading: the heading's lines, a blank line, the table with its
    // titles in bold, every numeric column with its format, and the total line in bold.
    void xlsxHeadingAndTable_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("expected");
        auto row = [](const char *name, const QString &cell, const QString &expected) {
            QTest::newRow(name) << cell << expected;
        };
        // Heading lines fill A1 to A5, A6 is blank, titles are on row 7, data fills rows 8 to 13
        // and the total is on row 14.
        row("report title", u"A1"_s, u"text Valor Total por Forma de Pagamento bold"_s);
        // The CNPJ, given as 14 digits, is shown punctuated, four spaces after the store's name.
        row("store", u"A2"_s, u"text Farmácia Central    CNPJ: 12.345.678/0001-90"_s);
        row("period", u"A3"_s, u"text Período: 01/03/08 a 31/03/08"_s);
        row("issue day", u"A4"_s, u"text Data Emissão: 01/04/08"_s);
        row("comparison", u"A5"_s, u"text Comparado com 01/02/08 a 29/02/08"_s);
        row("blank line", u"A6"_s, QString());
        row("column title", u"A7"_s, u"text Forma de Pagamento bold"_s);
        // The format follows each text: ungrouped "57144.77" gets 0.00, grouped "4,500.50" gets
        // #,##0.00.
        row("amount", u"B8"_s, u"number 57144.77 [0.00]"_s);
        row("grouped amount", u"B9"_s, u"number 4500.5 [#,##0.00]"_s);
        row("share", u"C8"_s, u"number 71.4 [0.0]"_s);
        // A "+50.0" text gets a format that prints the plus sign; "-100.0" gets plain 0.0.
        row("positive change", u"D8"_s, u"number 50 [+0.0;-0.0;0.0]"_s);
        row("negative change", u"D9"_s, u"number -100 [0.0]"_s);
        row("new", u"D10"_s, u"text novo"_s);
        row("order", u"E8"_s, u"text 02.993"_s);
        row("station", u"E10"_s, u"text 01"_s);
        row("day", u"F8"_s, day(QDate(2008, 3, 5)) + u" [dd/mm/yyyy]"_s);
        row("day before 1930", u"F10"_s, day(QDate(1925, 3, 5)) + u" [dd/mm/yyyy]"_s);
        row("formula-looking name", u"A9"_s, u"text "_s + hyperlink);
        row("at", u"A11"_s, u"text @SUM(A1)"_s);
        row("total's name", u"A14"_s, u"text Total bold"_s);
        row("total", u"B14"_s, u"number 1061633.54 [#,##0.00] bold"_s);
        row("total share", u"C14"_s, u"number 100 [0.0] bold"_s);
        row("total change", u"D14"_s, u"number 3 [+0.0;-0.0;0.0] bold"_s);
    }

    void xlsxHeadingAndTable()
    {
        QFETCH(QString, cell);
        QFETCH(QString, expected);
        QStandardItemModel payments;
        fillPaymentTable(payments);
        // Each data row writes the same file anew and checks one cell.
        const QString xlsx = file(u"formas-cabecalho.xlsx"_s);
        GridExport::writeXlsx(payments, xlsx, paymentTotals,
                              ReportHeading { u"Valor Total por Forma de Pagamento"_s, u"Farmácia Central"_s,
                                              u"12345678000190"_s, QDate(2008, 3, 1), QDate(2008, 3, 31),
                                              QDate(2008, 4, 1), u"Comparado com 01/02/08 a 29/02/08"_s });
        const Workbook book = readWorkbook(xlsx);
        QCOMPARE(look(book, cell), expected);
        QCOMPARE(book.firstScrolledCell, u"A8"_s); // the titles stay in sight
    }

    // A total line the table itself shows in bold (the evolution's) is bold in the sheet too.
    void xlsxBoldRowOfTheTable()
    {
        QStandardItemModel table;
        table.setHorizontalHeaderLabels({ u"Dia"_s, u"Total"_s });
        table.appendRow({ new QStandardItem(u"05/03/08"_s), new QStandardItem(u"50.00"_s) });
        auto *total = new QStandardItem(u"Total"_s);
        // The bold comes only from the item's font role, since no total row is passed.
        QFont bold;
        bold.setBold(true);
        total->setFont(bold);
        table.appendRow({ total, new QStandardItem(u"50.00"_s) });
        const QString xlsx = file(u"negrito.xlsx"_s);
        // With no totals and no heading, titles are on row 1 and data starts on row 2.
        GridExport::writeXlsx(table, xlsx);
        const Workbook book = readWorkbook(xlsx);
        QCOMPARE(look(book, u"A2"_s), u"text 05/03/08"_s);
        QCOMPARE(look(book, u"B2"_s), u"number 50 [0.00]"_s);
        QCOMPARE(look(book, u"A3"_s), u"text Total bold"_s);
        QCOMPARE(look(book, u"B3"_s), u"number 50 [0.00] bold"_s);
        QCOMPARE(book.sheetName, u"Relatorio"_s); // no title given
    }

    // The sheet is named after the report, as far as a sheet's name may go.
    void sheetNames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short") << u"Comissões de venda"_s << u"Comissões de venda"_s;
        // Exactly 31 characters, the most a sheet name may hold, kept whole.
        QTest::newRow("31 characters") << u"Evolução por dia — Pedido 2008!"_s << u"Evolução por dia — Pedido 2008!"_s;
        // Cut after the last whole word that fits: "Valor Total por Forma de" is 24 characters,
        // and adding "Pagamento" would pass 31.
        QTest::newRow("cut at a word") << u"Valor Total por Forma de Pagamento (Comparado com 01/02/23 a 28/02/23)"_s
                                       << u"Valor Total por Forma de"_s;
        // One long word is cut hard at 31 characters.
        QTest::newRow("one long word") << QString(40, u'x') << QString(31, u'x');
        QTest::newRow("characters a name may not hold") << u"a[b]c:d*e?f/g\\h"_s << u"a-b-c-d-e-f-g-h"_s;
        QTest::newRow("apostrophes at the ends") << u"'Vendas'"_s << u"Vendas"_s;
        // A title equal to a name the spreadsheet reserves falls back to "Relatorio", as does one
        // left empty after trimming.
        QTest::newRow("the spreadsheet's own") << u"History"_s << u"Relatorio"_s;
        QTest::newRow("nothing left") << u"  "_s << u"Relatorio"_s;
    }

    void sheetNames()
    {
        QFETCH(QString, title);
        QFETCH(QString, expected);
        QStandardItemModel table(1, 1);
        table.setItem(0, 0, new QStandardItem(u"x"_s));
        const QString xlsx = file(u"nome.xlsx"_s);
        ReportHeading heading;
        heading.title = title;
        // Only the title is set; the rest of the heading stays default.
        GridExport::writeXlsx(table, xlsx, {}, heading);
        QCOMPARE(readWorkbook(xlsx).sheetName, expected);
    }

    // A cell the sheet cannot hold fails the file with a text for the user, never a sheet without it, and
    // the library's own English complaints never reach the terminal.
    void xlsxRefusalReported()
    {
        QStandardItemModel table(1, 1);
        // 32768 characters, one more than the 32,767 a cell holds.
        table.setItem(0, 0, new QStandardItem(QString(32768, u'x')));
        const QString xlsx = file(u"longo.xlsx"_s);
        const QString errors = file(u"stderr.txt"_s);
        // stderr's descriptor is saved and pointed at a file, so anything printed straight to it
        // is caught. It is restored before any check, so the test's own output reaches the
        // terminal again.
        const int saved = ::dup(STDERR_FILENO);
        const int capture = ::open(QFile::encodeName(errors).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        QVERIFY(saved >= 0 && capture >= 0);
        ::dup2(capture, STDERR_FILENO);
        ::close(capture);
        QString refusal;
        try {
            // The title holds characters a sheet name may not; the refusal must still be the
            // cell's.
            GridExport::writeXlsx(table, xlsx, {}, ReportHeading { u"Nome: inválido?"_s, {}, {}, {}, {}, {}, {} });
        } catch (const std::runtime_error &e) {
            refusal = QString::fromUtf8(e.what());
        }
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        // The message names the file asked for and the cell limit, in the user's language.
        QCOMPARE(
            refusal,
            u"Não foi possível gravar o arquivo %1: um texto passa dos 32.767 caracteres de uma célula"_s.arg(xlsx));
        QFile written(errors);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray());
        QVERIFY(!QFile::exists(xlsx)); // no sheet without the cell

        // A file saved before stays as it was.
        QFile earlier(xlsx);
        // The second write, without a heading, fails the same way and must leave these bytes
        // untouched.
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("saved before");
        earlier.close();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, GridExport::writeXlsx(table, xlsx));
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("saved before"));
    }
};

// Builds main, which creates the test object and runs initTestCase and then each test with its
// data rows, with cleanup after each.
QTEST_MAIN(TestSpreadsheetFiles)
#include "tst_spreadsheetfiles.moc"
