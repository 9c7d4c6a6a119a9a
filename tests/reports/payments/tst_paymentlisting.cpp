/*
 * Builds payment-method listings into report documents and checks their pages, lines, text
 * positions, fonts and saved files. Rows go into VALORPORFP or REL_COMISSDET through the suite.
 * The main database's dataset is then reopened, and GridListingSource hands its grid table to
 * ListingRenderer::PrintGridListing. Each test starts and stops a workstation, and init resets the
 * source to the two-column payment grid. Tests that need another grid or total line set them after
 * init and before print.
 */
#include "OutputReading.h"
#include "TestSuite.h"
#include "WorkstationTest.h"

#include "core/Formats.h"
#include "data/MainDatabase.h"
#include "platform/printing/PrintJob.h"
#include "render/ReportDocument.h"
#include "render/ReportRenderer.h"
#include "data/DataSetTableModel.h"
#include "render/ListingRenderer.h"
#include "render/ModelTable.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace valorama;
using namespace valorama::test;
using namespace Qt::StringLiterals;

namespace {

// The fixed issue date behind every expected "Data Emissão: 11/12/26".
const QDate Today(2026, 12, 11);
const QString Title = QStringLiteral("Valor Total por Forma de Pagamento");
// The store line that storeLine makes from the heading's name "Farmácia Teste" and CNPJ
// "12345678000190", as storeLine_data's first row checks.
const QString Store = QStringLiteral("Farmácia Teste    CNPJ: 12.345.678/0001-90");
// Characters of the default body font between the title's left margin and the paper's right one, on A4.
constexpr int A4Room = 82;

// The page's top line: the store, and the page number ending at the right margin.
QString topLine(int page, int pages, int room = A4Room)
{
    // Page 1 of 1 gives "Página 1 de 1", 13 characters, so the store is padded to 82 - 13 = 69
    // characters. leftJustified does not cut, so a store longer than that room keeps its whole
    // text.
    const QString number = QStringLiteral("Página %1 de %2").arg(page).arg(pages);
    return Store.leftJustified(room - number.size(), QLatin1Char(' ')) + number;
}

// A grid's columns over a dataset's rows, as the listing draws them: the table the grid gives.
struct GridListingSource
{
    // The dataset whose current rows the grid reads when draw runs.
    ClientDataSet *dataSet = nullptr;
    QList<DataSetTableModel::Column> columns;
    // One format per column. init gives two empty ones and fillDetail gives none.
    QStringList numberFormats;
    // Left empty, the listing has no total line, as in defaults. Given, it prints under a rule
    // after the last row.
    QStringList totalRow = {};
    QString emptyText = QStringLiteral("Nenhum registro no período");

    void draw(ReportCanvas &canvas, const ListingSettingsTexts &texts, const ReportHeading &heading,
              const std::function<std::optional<ListingPeriod>()> &period) const
    {
        // The model and its table are built anew on every draw, so a dataset reopened with other
        // rows is read as it stands at that moment.
        DataSetTableModel grid(dataSet, columns);
        ReportTable table = tableOf(grid);
        table.totalRow = totalRow;
        table.emptyText = emptyText;
        // The period comes as a function. settingThatIsNotANumber passes an empty one, because the
        // listing stops on a bad setting before it needs a period.
        ListingRenderer::PrintGridListing(canvas, table, numberFormats, texts, heading, period);
    }
};

} // namespace

// Each slot starts with a fresh workstation from init and stops it in cleanup, so rows written by
// one test are not seen by the next.
class TestPaymentListing : public WorkstationTest
{
    Q_OBJECT

    GridListingSource source;

    // Each pair is a method and a decimal text parsed to two places. The parse result is
    // dereferenced, so each value text must parse. The CNPJ and ESTLOCAL values are fixed.
    void fill(const QList<std::pair<QString, QString>> &rows)
    {
        for (const auto &[method, value] : rows)
            suite->exec(
                QStringLiteral("insert into VALORPORFP (FORMAPAG, VALOR, CNPJ, ESTLOCAL) values (?, ?, 'A', '01')"),
                { method, *Decimal::parse(value, 2) });
        // The dataset is closed before its command text changes and reopened after, so it holds
        // the new rows in the order of VALOR descending.
        mainDb->ValorFP.close();
        mainDb->SQLDS_ValorFP.setCommandText(
            QStringLiteral("select FORMAPAG, VALOR from VALORPORFP ORDER BY VALOR DESC"));
        mainDb->ValorFP.open();
    }

    // n = 3 gives "FORMA 00" = 1000, "FORMA 01" = 999, "FORMA 02" = 998. The values fall as the
    // names rise, so the descending query keeps the names in order.
    void fillCount(int n)
    {
        QList<std::pair<QString, QString>> rows;
        for (int i = 0; i < n; ++i)
            rows.append({ QStringLiteral("FORMA %1").arg(i, 2, 10, QLatin1Char('0')), QString::number(1000 - i) });
        fill(rows);
    }

    // The heading the listing draws: the title, the store name and raw CNPJ, the fixed issue date,
    // and an optional comparison that is appended to the title in parentheses.
    static ReportHeading heading(const QString &comparison = {})
    {
        return ReportHeading {
            Title, QStringLiteral("Farmácia Teste"), QStringLiteral("12345678000190"), {}, {}, Today, comparison
        };
    }

    // Draws the current source into a new document with the given settings, layout and comparison.
    // The period is always 01/03/08 to 31/03/08.
    ReportDocument print(const ListingSettingsTexts &texts = {}, const ReportLayout &layout = {},
                         const QString &comparison = {})
    {
        ReportDocument doc(layout);
        source.draw(doc, texts, heading(comparison), [] {
            return std::optional<ListingPeriod>({ QDate(2008, 3, 1), QDate(2008, 3, 31) });
        });
        return doc;
    }

    // The commission detail's rows: attendant and customer names as long as their columns hold.
    void fillDetail(int rows, int nameLength)
    {
        // Row i gets a name such as "ATENDENTE 00 " padded with 'A' (or 'C' for the customer) to
        // nameLength. Its date is day 1 + i % 28 of March 2008 and its order "01." is padded with
        // '9' to 15 characters, "01.999999999999". Every row carries the widest value and
        // commission.
        for (int i = 0; i < rows; ++i)
            suite->exec(
                QStringLiteral("insert into REL_COMISSDET (ATENDENTE, DATA, PEDIDO, CLIENTE, VALOR, COMISSAO) "
                               "values (?, ?, ?, ?, ?, ?)"),
                { QStringLiteral("ATENDENTE %1 ").arg(i, 2, 10, QLatin1Char('0')).leftJustified(nameLength, u'A'),
                  QDate(2008, 3, 1 + i % 28), QStringLiteral("01.").leftJustified(15, u'9'),
                  QStringLiteral("CLIENTE %1 ").arg(i, 2, 10, QLatin1Char('0')).leftJustified(nameLength, u'C'),
                  *Decimal::parse(u"9999999999999.99"_s, 2), *Decimal::parse(u"999999999.99"_s, 2) });
        // Reopened so the dataset holds the rows just inserted.
        mainDb->ComissDet.close();
        mainDb->ComissDet.open();
        // Replaces init's payment grid with six columns and no number formats, so the values print
        // as the dataset formats them.
        source = GridListingSource { &mainDb->ComissDet,
                                     { { u"ATENDENTE"_s, u"Atendente"_s },
                                       { u"DATA"_s, u"Data"_s },
                                       { u"PEDIDO"_s, u"Pedido"_s },
                                       { u"CLIENTE"_s, u"Nome do Cliente"_s },
                                       { u"VALOR"_s, u"Valor Pedido (R$)"_s },
                                       { u"COMISSAO"_s, u"Comissão (R$)"_s } },
                                     {} };
        // Empty strings leave the date, order and customer cells blank on the total line. The two
        // sums are texts wider than any row's value.
        source.totalRow = QStringList { u"Total"_s, {}, {}, {}, u"99,999,999,999,999.90"_s, u"9999999999.90"_s };
    }

    // Every text of every page ends inside the paper's margins (right and bottom).
    static void verifyInsideMargins(const ReportDocument &doc)
    {
        // Report units per inch. The paper size in inches times this gives the page in the same
        // units as the ops' x and y.
        const double u = doc.layout().unitsPerInch;
        const QSizeF paper = doc.layout().pageSize.size(QPageSize::Inch) * u;
        for (int p = 0; p < doc.pages().size(); ++p)
            for (const ReportTextOp &op : doc.pages()[p].ops) {
                // The right end is the start plus the text's width in its font. The bottom is the
                // baseline y plus the font's descent, so letters below the line count too.
                const double right = op.x + ReportDocument::textWidthOf(op.font, op.text, u);
                const double bottom = op.y + ReportDocument::descentOf(op.font, u);
                // The 1e-6 slack keeps a text ending exactly on a margin from failing on rounding.
                QVERIFY2(right <= paper.width() - doc.layout().rightMargin * u + 1e-6,
                         qPrintable(u"page %1: \"%2\" ends at %3 of %4"_s.arg(p + 1).arg(op.text).arg(right).arg(
                             paper.width())));
                QVERIFY2(bottom <= paper.height() - doc.layout().bottomMargin * u + 1e-6,
                         qPrintable(u"page %1: \"%2\" reaches %3 of %4"_s.arg(p + 1).arg(op.text).arg(bottom).arg(
                             paper.height())));
            }
    }

    // Writes the document to listagem.<extension> in the suite folder through a print job with no
    // dialog. A later save in the same format overwrites that file. The title goes into the job's
    // heading for the formats that carry one.
    QString save(const ReportDocument &doc, OutputChoice::FileFormat format, const QString &title = {})
    {
        PrintJob job;
        job.heading.title = title;
        OutputChoice file;
        file.destination = OutputChoice::Destination::File;
        file.format = format;
        // The extension comes from the format, so the Text, Pdf and Html files of one test sit
        // side by side.
        file.fileName = suite->folder() + u"/listagem."_s + OutputChoice::extension(format);
        job.output(doc, file, nullptr);
        return file.fileName;
    }

private slots:
    // VALORAMA_REQUIRE_SUITE comes before the source, which needs the main database's ValorFP
    // dataset.
    void init()
    {
        startWorkstation();
        VALORAMA_REQUIRE_SUITE(*suite);
        // The payment grid's two columns keep the leading space in their titles. The listing drops
        // it, as the expected "Forma de Pagamento    Valor R$ " shows.
        source = GridListingSource { &mainDb->ValorFP,
                                     { { QStringLiteral("FORMAPAG"), QStringLiteral(" Forma de Pagamento") },
                                       { QStringLiteral("VALOR"), QStringLiteral(" Valor R$") } },
                                     { QString(), QString() } };
    }

    void cleanup() { stopWorkstation(); }

    // A missing name leaves only "CNPJ: …", a CNPJ already punctuated is not punctuated again, and
    // no name and no CNPJ give an empty line.
    void storeLine_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("line");
        QTest::newRow("name and CNPJ") << u"Farmácia Teste"_s << u"12345678000190"_s
                                       << u"Farmácia Teste    CNPJ: 12.345.678/0001-90"_s;
        QTest::newRow("no row for the store") << QString() << u"12345678000190"_s << u"CNPJ: 12.345.678/0001-90"_s;
        QTest::newRow("a CNPJ kept as typed")
            << u"Loja"_s << u"12.345.678/0001-90"_s << u"Loja    CNPJ: 12.345.678/0001-90"_s;
        QTest::newRow("no store") << QString() << QString() << QString();
    }

    void storeLine()
    {
        QFETCH(QString, name);
        QFETCH(QString, cnpj);
        QFETCH(QString, line);
        QCOMPARE(ListingRenderer::storeLine(ReportHeading { Title, name, cnpj, {}, {}, Today, {} }), line);
    }

    // The total line closes the listing under a rule, in the columns' alignment; it stays on the
    // last rows' page while the paper has room for it there, beyond "Linhas por Pagina".
    void totalLine_data()
    {
        // "Linhas por Pagina" as typed, the number of rows, and the lines each page holds below
        // the four heading lines.
        QTest::addColumn<QString>("linesPerPage");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("linesPerListedPage"); // under the column titles
        // 3 rows, the rule and the total make 5 lines.
        QTest::newRow("under the rows") << u"60"_s << 3 << QList<int> { 5 };
        // 9 rows under a limit of 10 already fill the page, yet the rule and total stay: 9 + 2 =
        // 11.
        QTest::newRow("a full page keeps it") << u"10"_s << 9 << QList<int> { 11 };
        // 64 rows fill the A4 paper, so with 99 allowed the rule and total move to a second page
        // by themselves.
        QTest::newRow("the paper full: a page of its own") << u"99"_s << 64 << QList<int> { 64, 2 };
    }

    void totalLine()
    {
        QFETCH(QString, linesPerPage);
        QFETCH(int, rows);
        QFETCH(QList<int>, linesPerListedPage);
        fillCount(rows);
        // The payment grid's rows plus a total, which is wider than any of the row values.
        source.totalRow = QStringList { u"Total"_s, u"123456.78"_s };
        ListingSettingsTexts texts;
        texts.linesPerPage = linesPerPage;
        const ReportDocument doc = print(texts);
        QList<int> counted;
        for (int p = 0; p < doc.pages().size(); ++p)
            counted << int(doc.pageLines(p).size()) - 4;
        QCOMPARE(counted, linesPerListedPage);
        const int pages = int(doc.pages().size());
        const QStringList last = doc.pageLines(pages - 1);
        // The last page's number is "Página N de N", so the total line's page counts in the page
        // total.
        QCOMPARE(last.first(), topLine(pages, pages));
        QCOMPARE(last.value(last.size() - 2), QString(31, u'-')); // " Forma de Pagamento", 3, "123456.78"
        // "Total" is padded to the first column's 22 characters, as the rows are, and the sum
        // starts where the values do.
        QCOMPARE(last.last(), u"Total                 123456.78"_s);
        verifyInsideMargins(doc);
    }

    // More lines a page than the paper holds: the rows go on to the next page rather than
    // below the paper's edge.
    void thePaperHoldsTheRows_data()
    {
        QTest::addColumn<QPageSize::PageSizeId>("paper");
        QTest::addColumn<int>("rowsPerPage");
        // A4 holds 64 rows below the heading and Letter 59, whatever the setting of 99 asks for.
        QTest::newRow("A4") << QPageSize::A4 << 64;
        QTest::newRow("Letter") << QPageSize::Letter << 59;
    }

    void thePaperHoldsTheRows()
    {
        QFETCH(QPageSize::PageSizeId, paper);
        QFETCH(int, rowsPerPage);
        // 130 rows give (130 + 63) / 64 = 3 A4 pages and (130 + 58) / 59 = 3 Letter pages.
        fillCount(130);
        ListingSettingsTexts texts;
        texts.linesPerPage = u"99"_s;
        ReportLayout layout;
        layout.pageSize = QPageSize(paper);
        const ReportDocument doc = print(texts, layout);
        QCOMPARE(doc.pageLines(0).size(), 4 + rowsPerPage);
        QCOMPARE(doc.pages().size(), (130 + rowsPerPage - 1) / rowsPerPage);
        verifyInsideMargins(doc);
    }

    // The commission detail with its names as long as their columns hold, on A4 and on Letter:
    // every word inside the margins, read back from the PDF word by word; the names cut with
    // "…", the values, dates and order numbers whole on every row and on the total line.
    void longNamesStayOnThePaper_data()
    {
        QTest::addColumn<QPageSize::PageSizeId>("paper");
        QTest::addColumn<int>("nameLength");
        QTest::addColumn<int>("room"); // characters from the left margin to the right one
        // The room is the character count of the first row's line in the text output, and it
        // differs between A4 and Letter.
        QTest::newRow("A4, names of 60") << QPageSize::A4 << 60 << A4Room;
        QTest::newRow("Letter, names of 60") << QPageSize::Letter << 60 << 85;
        QTest::newRow("A4, names of 35") << QPageSize::A4 << 35 << A4Room;
        QTest::newRow("Letter, names of 20") << QPageSize::Letter << 20 << 85;
    }

    void longNamesStayOnThePaper()
    {
        QFETCH(QPageSize::PageSizeId, paper);
        QFETCH(int, nameLength);
        QFETCH(int, room);
        // 70 rows fill more than one page, so the names are cut on every page, not only the first.
        const int rows = 70;
        fillDetail(rows, nameLength);
        ReportLayout layout;
        layout.pageSize = QPageSize(paper);
        // The comparison makes the title long enough to take two lines.
        const ReportDocument doc = print({}, layout, u"Comparado com 01/02/08 a 29/02/08"_s);
        verifyInsideMargins(doc);
        const QStringList text = OutputReading::textLines(save(doc, OutputChoice::FileFormat::Text));
        const QString all = text.join(u'\n');
        // Each value, commission and order number appears once a row, so none was cut or dropped.
        // The value prints with thousands separators and the commission without them.
        QCOMPARE(int(all.count(u"9,999,999,999,999.99"_s)), rows);
        QCOMPARE(int(all.count(u"999999999.99"_s)), rows);
        QCOMPARE(int(all.count(u"01.999999999999"_s)), rows);
        QVERIFY(all.contains(u"99,999,999,999,999.90"_s) && all.contains(u"9999999999.90"_s));
        QCOMPARE(text.value(1) + u' ' + text.value(2), Title + u" (Comparado com 01/02/08 a 29/02/08)"_s); // wrapped
        QVERIFY2(all.contains(u"…"_s), "the long names are cut");
        QCOMPARE(text.value(4).size(), room); // the cut columns take all the room there is

        // Each page's words with their boxes, in the PDF's points.
        const QList<OutputReading::PdfPage> pages = OutputReading::pdfWords(save(doc, OutputChoice::FileFormat::Pdf));
        QCOMPARE(pages.size(), doc.pages().size());
        int values = 0;
        for (const OutputReading::PdfPage &page : pages) {
            // The paper less the margins a printer cannot reach (a quarter of an inch).
            const QRectF printable(18, 18, page.width - 36, page.height - 36);
            // A page with no words would pass the margin check without checking anything.
            QVERIFY(!page.words.isEmpty());
            for (const OutputReading::PdfWordBox &word : page.words) {
                QVERIFY2(printable.contains(word.box),
                         qPrintable(u"\"%1\" at %2,%3-%4,%5 on a page of %6 x %7"_s.arg(word.text)
                                        .arg(word.box.left())
                                        .arg(word.box.top())
                                        .arg(word.box.right())
                                        .arg(word.box.bottom())
                                        .arg(page.width)
                                        .arg(page.height)));
                // Counted in the PDF too, so each value is one whole word there and is not split
                // at a column edge.
                values += word.text == u"9,999,999,999,999.99"_s ? 1 : 0;
            }
        }
        QCOMPARE(values, rows);
        // The PDF's lines must equal the text file's lines once their trailing spaces are gone.
        QCOMPARE(OutputReading::pdfLines(save(doc, OutputChoice::FileFormat::Pdf)),
                 OutputReading::withoutTrailingSpaces(text));
    }

    // A title longer than the line wraps between words; what follows moves down by the lines it
    // took, on every page.
    void aLongTitleWraps()
    {
        // A title size of 16 with the long comparison makes the title wrap.
        fillCount(3);
        ListingSettingsTexts texts;
        texts.titleSize = u"16"_s;
        const ReportDocument doc = print(texts, {}, u"Comparado com 01/02/08 a 29/02/08 (até hoje)"_s);
        verifyInsideMargins(doc);
        const QStringList lines = doc.pageLines(0);
        // Two title lines push the period line to index 3 and the column titles to 4.
        QCOMPARE(lines.value(1) + u' ' + lines.value(2), Title + u" (Comparado com 01/02/08 a 29/02/08 (até hoje))"_s);
        QCOMPARE(lines.value(3), u"Período: 01/03/08 a 31/03/08    Data Emissão: 11/12/26"_s);
        QCOMPARE(lines.value(4), u"Forma de Pagamento    Valor R$ "_s);
        // The top line, two title lines, the period line and the column titles, then the 3 rows.
        QCOMPARE(lines.size(), 5 + 3);
    }

    // The HTML is one table: its header cells, the numbers right-aligned, the total in <tfoot>,
    // under the store, the title and the period; no pages of text that a browser would print
    // with blank pages between them. PDF and HTML carry the report's title.
    void htmlIsATable()
    {
        // "PIX <&>" checks that the HTML escapes the characters that have a meaning in markup.
        fill({ { u"DINHEIRO"_s, u"1234.5"_s }, { u"PIX <&>"_s, u"99.99"_s } });
        source.totalRow = QStringList { u"Total"_s, u"1334.49"_s };
        const ReportDocument doc = print();
        // The saved file's title comes from the job heading's title given to save.
        QFile html(save(doc, OutputChoice::FileFormat::Html, Title));
        QVERIFY(html.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(html.readAll());
        QVERIFY(page.contains(u"<title>Valor Total por Forma de Pagamento</title>"_s));
        QVERIFY(!page.contains(u"<pre"_s));
        QVERIFY(!page.contains(u"page-break-after"_s));
        QVERIFY2(page.contains(QRegularExpression(
                     u"<thead><tr><th>Forma de Pagamento</th><th class=\"number\">Valor R\\$</th></tr>\\s*</thead>"_s)),
                 qPrintable(page.mid(page.indexOf(u"<h1>"_s))));
        // 99.99 is escaped and right-aligned as a number cell, in the body's row.
        QVERIFY(page.contains(u"<tr><td>PIX &lt;&amp;&gt;</td><td class=\"number\">99.99</td></tr>"_s));
        QVERIFY(page.contains(
            QRegularExpression(u"<tfoot><tr><td>Total</td><td class=\"number\">1334.49</td></tr>\\s*</tfoot>"_s)));
        // Read back as text, the header, the rows and the total are cells joined by '|', and
        // 1234.5 shows as 1234.50.
        QCOMPARE(OutputReading::htmlLines(html.fileName()),
                 (QStringList { Store, Title, u"Período: 01/03/08 a 31/03/08    Data Emissão: 11/12/26"_s,
                                u"Forma de Pagamento|Valor R$"_s, u"DINHEIRO|1234.50"_s, u"PIX <&>|99.99"_s,
                                u"Total|1334.49"_s }));

        QProcess info;
        // pdfinfo prints the document's metadata, and its Title line must carry the report's
        // title.
        info.start(u"pdfinfo"_s, { save(doc, OutputChoice::FileFormat::Pdf, Title) });
        QVERIFY(info.waitForFinished(60000));
        QVERIFY2(QString::fromUtf8(info.readAllStandardOutput())
                     .contains(QRegularExpression(u"^Title: +Valor Total por Forma de Pagamento$"_s,
                                                  QRegularExpression::MultilineOption)),
                 "the PDF's title is the report's");
    }

    // Default settings with three rows: one page, fixed text, and the positions and fonts of each
    // op.
    void defaults()
    {
        fill({ { QStringLiteral("DINHEIRO"), QStringLiteral("1234.5") },
               { QStringLiteral("PIX"), QStringLiteral("99.99") },
               { QStringLiteral("CARTÃO DE CRÉDITO"), QStringLiteral("7") } });
        const ReportDocument doc = print();
        // Three rows are well under the default 60 lines, so there is one page.
        QCOMPARE(doc.pages().size(), 1);
        const QStringList expected = {
            topLine(1, 1),
            Title,
            QStringLiteral("Período: 01/03/08 a 31/03/08    Data Emissão: 11/12/26"),
            QStringLiteral("Forma de Pagamento    Valor R$ "),
            QStringLiteral("DINHEIRO              1234.50  "),
            QStringLiteral("PIX                   99.99    "),
            QStringLiteral("CARTÃO DE CRÉDITO     7.00     "),
        };
        QCOMPARE(doc.pageLines(0), expected);
        // The plain text is the page's lines, each ending in a newline, the last one included.
        QCOMPARE(ReportRenderer::toPlainText(doc), expected.join(QLatin1Char('\n')) + QLatin1Char('\n'));

        // Positions and fonts, in report units: the suite's, and the top line in the top margin.
        const QList<ReportTextOp> &ops = doc.pages()[0].ops;
        // The title op comes first and the store op second, though the store's line is above the
        // title on the page.
        QCOMPARE(ops[0].text, Title);
        QCOMPARE(ops[0].x, 2.0);
        QCOMPARE(ops[0].font, (ReportFont { QStringLiteral("Lucida Console"), 13, true, true }));
        const double titleLine = ReportDocument::lineHeightOf(ops[0].font, 1.77);
        // The title's y is the store's y plus one title line height in the title's own font.
        QVERIFY(qAbs(ops[0].y - (0.5 * 1.77 + titleLine)) < 1e-9);
        QCOMPARE(ops[1].text, Store);
        QCOMPARE(ops[1].x, 2.0);
        QVERIFY(qAbs(ops[1].y - 0.5 * 1.77) < 1e-9);
        QCOMPARE(ops[1].font, (ReportFont { QStringLiteral("Lucida Console"), 10, false, false }));
        QCOMPARE(ops[2].text, QStringLiteral("Página 1 de 1"));
        // The page number shares the store's baseline, at the right end of the same line.
        QCOMPARE(ops[2].y, ops[1].y);
        QCOMPARE(ops[3].x, 2.0);
        // ops[3] is the period line, at the body's top margin of 1.5.
        QCOMPARE(ops[3].y, 1.5);
        QCOMPARE(ops[3].font, (ReportFont { QStringLiteral("Lucida Console"), 10, false, false }));
        QCOMPARE(ops[4].text, QStringLiteral("Forma de Pagamento "));
        // The column titles are bold, in the body's font size, 0.35 below the period line.
        QCOMPARE(ops[4].y, 1.85);
        QCOMPARE(ops[4].font, (ReportFont { QStringLiteral("Lucida Console"), 10, false, true }));
        // Each column is a separate op, placed to the right of the one before it.
        QVERIFY(ops[5].x > ops[4].x);
        QCOMPARE(ops[5].text, QStringLiteral("   Valor R$ "));
        const double line = ReportDocument::lineHeightOf(ops[3].font, 1.77);
        QCOMPARE(ops[6].text, QStringLiteral("DINHEIRO           "));
        QCOMPARE(ops[6].x, 2.0);
        // Rows follow the column titles one body line height apart, so the third row (ops[8]) is
        // two lines below the first.
        QVERIFY(qAbs(ops[6].y - (1.85 + line)) < 1e-9);
        QVERIFY(qAbs(ops[8].y - (1.85 + 2 * line)) < 1e-9);
        QCOMPARE(ops[6].font, (ReportFont { QStringLiteral("Lucida Console"), 10, false, false }));
        QCOMPARE(mainDb->ValorFP.recNo(), 0); // the table is the rows' copy: the dataset stays where it was
    }

    // No rows: the heading, and a line that says so where the rows would be (the total line,
    // when given, is left out).
    void noRows()
    {
        // No rows in VALORPORFP, so the dataset opens empty.
        fill({});
        source.emptyText = QStringLiteral("Nenhum pagamento no período");
        // A total is given, yet the expected page has no rule and no total line.
        source.totalRow = QStringList { QStringLiteral("Total"), QStringLiteral("0.00") };
        const ReportDocument doc = print();
        QCOMPARE(doc.pages().size(), 1);
        QCOMPARE(doc.pageLines(0),
                 (QStringList { topLine(1, 1), Title,
                                QStringLiteral("Período: 01/03/08 a 31/03/08    Data Emissão: 11/12/26"),
                                QStringLiteral("Forma de Pagamento    Valor R$ "),
                                QStringLiteral("Nenhum pagamento no período") }));
    }

    // With N lines a page, each page holds N - 1 rows: 10 gives 9, and 60 rows give 59 then 1. It
    // is never less than one row, so both 1 and 2 give one row a page.
    void pagination_data()
    {
        QTest::addColumn<QString>("linesPerPage");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("rowsPerPage");
        QTest::newRow("exactly N-1 rows") << QStringLiteral("10") << 9 << QList<int> { 9 };
        QTest::newRow("twice N-1 rows") << QStringLiteral("10") << 18 << QList<int> { 9, 9 };
        QTest::newRow("one more") << QStringLiteral("10") << 19 << QList<int> { 9, 9, 1 };
        QTest::newRow("one line a page") << QStringLiteral("1") << 3 << QList<int> { 1, 1, 1 };
        QTest::newRow("two lines a page") << QStringLiteral("2") << 3 << QList<int> { 1, 1, 1 };
        QTest::newRow("default 60") << QStringLiteral("60") << 60 << QList<int> { 59, 1 };
    }

    void pagination()
    {
        QFETCH(QString, linesPerPage);
        QFETCH(int, rows);
        QFETCH(QList<int>, rowsPerPage);
        fillCount(rows);
        ListingSettingsTexts texts;
        texts.linesPerPage = linesPerPage;
        const ReportDocument doc = print(texts);
        QList<int> counted;
        const int pages = int(doc.pages().size());
        // Every page repeats the top line, the title and the column titles, and its top line
        // counts the pages.
        for (int p = 0; p < pages; ++p) {
            const QStringList lines = doc.pageLines(p);
            QCOMPARE(lines.value(0), topLine(p + 1, pages)); // the heading on every page
            QCOMPARE(lines.value(1), Title);
            QCOMPARE(lines.value(3), QStringLiteral("Forma de Pagamento    Valor R$ "));
            counted << int(lines.size()) - 4;
        }
        QCOMPARE(counted, rowsPerPage);
    }

    void longMethodsWidenTheColumn()
    {
        // 30 rows with 20 lines a page give 19 rows and then 11, so 2 pages.
        fillCount(30); // the column titles stay aligned with the data on every page
        mainDb->ValorFP.close();
        // Only the first row gets the 30-character name. The dataset is closed around the update
        // so it reads the new name on reopening.
        suite->exec(QStringLiteral("update VALORPORFP set FORMAPAG = ? where VALOR = 1000"),
                    { QString(30, QLatin1Char('M')) });
        mainDb->ValorFP.open();
        ListingSettingsTexts texts;
        texts.linesPerPage = QStringLiteral("20");
        const ReportDocument doc = print(texts);
        QCOMPARE(doc.pages().size(), 2);
        // Page 2 holds none of the long name, yet its column titles are widened to 30 characters
        // too. The width comes from all the rows, not from each page's own.
        for (int p = 0; p < 2; ++p)
            QCOMPARE(doc.pageLines(p).value(3),
                     QStringLiteral("Forma de Pagamento") + QString(12, QLatin1Char(' '))
                         + QStringLiteral("   Valor R$ "));
        // The long name fills its column, and three spaces separate it from the value.
        QCOMPARE(doc.pageLines(0).value(4), QString(30, QLatin1Char('M')) + QStringLiteral("   1000.00  "));
    }

    void switches_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("titleBold");
        QTest::addColumn<QString>("issueLine");
        QTest::addColumn<bool>("bold");
        const QString withPeriod = QStringLiteral("Período: 01/03/08 a 31/03/08    Data Emissão: 11/12/26");
        const QString withoutPeriod = QStringLiteral("Data Emissão: 11/12/26");
        // The period line and the title's bold read their texts by different rules. "s" shows the
        // period but leaves the title plain, and "Sim" hides the period yet keeps the title bold.
        QTest::newRow("N") << QStringLiteral("N") << QStringLiteral("S") << withoutPeriod << true;
        QTest::newRow("s counts as on") << QStringLiteral("s") << QStringLiteral("s") << withPeriod << false;
        QTest::newRow("Sim counts as off") << QStringLiteral("Sim") << QStringLiteral("Sim") << withoutPeriod << true;
    }

    void switches()
    {
        QFETCH(QString, period);
        QFETCH(QString, titleBold);
        QFETCH(QString, issueLine);
        QFETCH(bool, bold);
        fill({ { QStringLiteral("PIX"), QStringLiteral("1") } });
        ListingSettingsTexts texts;
        texts.periodLine = period;
        texts.titleBold = titleBold;
        texts.titleSize = QStringLiteral("10.5");
        const ReportDocument doc = print(texts);
        QCOMPARE(doc.pageLines(0).value(2), issueLine);
        QCOMPARE(doc.pages()[0].ops[0].font.bold, bold);
        // A fractional title size is kept as given.
        QCOMPARE(doc.pages()[0].ops[0].font.points, 10.5);
    }

    void settingThatIsNotANumber_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // A comma decimal is not read as a number, and the message quotes the text exactly as
        // typed.
        QTest::newRow("margin") << QStringLiteral("titleLeft") << QStringLiteral("2,5")
                                << QStringLiteral("'2,5' is not a valid floating point value");
        QTest::newRow("lines") << QStringLiteral("linesPerPage") << QStringLiteral("sessenta")
                               << QStringLiteral("'sessenta' is not a valid integer value");
        // The message quotes the text with its own quote inside, so it begins with two quotes.
        QTest::newRow("size") << QStringLiteral("bodySize") << QStringLiteral("'; drop table X")
                              << QStringLiteral("''; drop table X' is not a valid floating point value");
    }

    void settingThatIsNotANumber()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        fill({ { QStringLiteral("PIX"), QStringLiteral("1") } });
        ListingSettingsTexts texts;
        if (field == QLatin1String("titleLeft"))
            texts.titleLeft = text;
        if (field == QLatin1String("linesPerPage"))
            texts.linesPerPage = text;
        if (field == QLatin1String("bodySize"))
            texts.bodySize = text;
        // A new document already has a first page, and the listing must leave it with no ops.
        ReportDocument doc;
        try {
            source.draw(doc, texts, heading(), {});
            QFAIL("the listing must stop");
        } catch (const std::runtime_error &e) {
            QCOMPARE(QString::fromUtf8(e.what()), message);
        }
        QVERIFY(doc.pages()[0].ops.isEmpty()); // nothing drawn
    }

    // The PDF holds the lines of the text output page by page, the columns where the text has
    // them: at the default settings, and in other fonts and sizes.
    // A disk that fills up while the listing is written is an error, never a file cut short
    // that passes for written: here the files this process may write end at 64 bytes, and the
    // old listing stays whole.
    void aFullDiskIsAnError()
    {
        // Prints 3 rows, then saves as text under a file size limit that is too small for the
        // file.
        fillCount(3);
        const ReportDocument doc = print(ListingSettingsTexts {});
        OutputChoice file;
        file.destination = OutputChoice::Destination::File;
        file.format = OutputChoice::FileFormat::Text;
        file.fileName = suite->folder() + u"/cheio.txt"_s;
        {
            // An earlier listing of 20 bytes under the same name, which the failed save must leave
            // whole.
            QFile old(file.fileName);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("a listagem de antes\n");
        }
        // The limit is taken from the current one, so only the soft limit drops to 64 bytes and
        // the hard limit stays.
        struct rlimit before = {};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &before) == 0);
        struct rlimit small = before;
        small.rlim_cur = 64;
        // Without ignoring SIGXFSZ, a write past the limit would end the test process instead of
        // failing.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN); // a short write instead of the signal
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
        QString failure;
        try {
            PrintJob().output(doc, file, nullptr);
        } catch (const std::runtime_error &e) {
            failure = QString::fromStdString(e.what());
        }
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previous);
        // The message names the file and then gives the cause after ": ".
        QVERIFY2(failure.startsWith(u"Não foi possível gravar o arquivo "_s + file.fileName + u": "_s),
                 qPrintable(failure));
        QFile old(file.fileName);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("a listagem de antes\n"));
    }

    void pdfCarriesTheListing_data()
    {
        QTest::addColumn<QString>("bodyFont");
        QTest::addColumn<QString>("bodySize");
        QTest::addColumn<QString>("columnsBold");
        QTest::addColumn<QString>("linesPerPage");
        QTest::addColumn<int>("pages");
        // 70 rows with 60 lines a page give 59 + 11 rows, so 2 pages. With 25 lines a page they
        // give 24 + 24 + 22, so 3 pages.
        QTest::newRow("defaults") << u"Lucida Console"_s << u"10"_s << u"N"_s << u"60"_s << 2;
        QTest::newRow("small body, bold column titles") << u"Courier New"_s << u"8"_s << u"S"_s << u"25"_s << 3;
    }

    void pdfCarriesTheListing()
    {
        QFETCH(QString, bodyFont);
        QFETCH(QString, bodySize);
        QFETCH(QString, columnsBold);
        QFETCH(QString, linesPerPage);
        QFETCH(int, pages);
        fillCount(70);
        mainDb->ValorFP.close();
        // VALOR 931 is the 70th and last row, which gets a long name with accented letters.
        suite->exec(u"update VALORPORFP set FORMAPAG = ? where VALOR = 931"_s, { u"CARTÃO DE CRÉDITO À VISTA"_s });
        mainDb->ValorFP.open();
        ListingSettingsTexts texts;
        texts.bodyFont = bodyFont;
        texts.bodySize = bodySize;
        texts.columnsBold = columnsBold;
        texts.linesPerPage = linesPerPage;
        const ReportDocument doc = print(texts);
        QCOMPARE(doc.pages().size(), pages);
        PrintJob job;
        // One job writes both files, so the text file and the PDF come from the same output
        // settings.
        auto save = [&](OutputChoice::FileFormat format) {
            OutputChoice file;
            file.destination = OutputChoice::Destination::File;
            file.format = format;
            file.fileName = suite->folder() + u"/listagem."_s + OutputChoice::extension(format);
            job.output(doc, file, nullptr);
            return file.fileName;
        };
        const QStringList text = OutputReading::textLines(save(OutputChoice::FileFormat::Text));
        // The text file marks each page's end except the last with a page-break line, so there is
        // one less than the pages.
        QCOMPARE(text.count(OutputReading::PageBreak), pages - 1);
        QCOMPARE(OutputReading::pdfLines(save(OutputChoice::FileFormat::Pdf)),
                 OutputReading::withoutTrailingSpaces(text));
    }
};

// One application object runs every slot of the class in turn, each between init and cleanup.
QTEST_MAIN(TestPaymentListing)
#include "tst_paymentlisting.moc"
