/*
 * Drives the payment totals report through the main window as a user would, and checks what the
 * user sees and what ends up in the suite's tables. A fresh AppFixture per test holds the seeded
 * orders and a logged-in admin. Tests open the parameter panel, type a period and run it to reach
 * the chart panel, then print the listing or the chart. PrintJob::setChooser stands in for the
 * output dialog with a fixed file and format. DefaultPrinter::setSource gives the chart a printer
 * that writes a PDF or no printer at all, and cleanup drops the chooser before the fixture goes.
 */
#include "AppFixture.h"
#include "OutputReading.h"
#include "SuiteSeed.h"

#include "app/MainWindow.h"
#include "core/Formats.h"
#include "data/InterfaceDatabase.h"
#include "data/MainDatabase.h"
#include "platform/DBEdit.h"
#include "platform/DBGrid.h"
#include "platform/DBText.h"
#include "platform/printing/DefaultPrinter.h"
#include "platform/printing/PrintJob.h"
#include "app/payments/ChartPanel.h"
#include "app/payments/ParameterPanel.h"

#include <QAction>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using namespace valorama;
using namespace valorama::test;
using namespace Qt::StringLiterals;

// Each slot gets its own AppFixture, built in init and destroyed in cleanup, so tables, panels and
// messages do not carry over between tests.
class TestPaymentReport : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> app;

    // Three payments inside March 2008: DINHEIRO 20.50 and PIX 9.50 together make one order of 30,
    // and CARTÃO 100 makes another order.
    void seedOrders()
    {
        addOrder(app->suite, QStringLiteral("01"), 1, QDate(2008, 3, 5), QStringLiteral("Pedido"),
                 QStringLiteral("ANA"), QStringLiteral("30"));
        addPayment(app->suite, QStringLiteral("01"), 1, QStringLiteral("DINHEIRO"), 1, QStringLiteral("20.50"));
        addPayment(app->suite, QStringLiteral("01"), 1, QStringLiteral("PIX"), 2, QStringLiteral("9.50"));
        addOrder(app->suite, QStringLiteral("02"), 1, QDate(2008, 3, 6), QStringLiteral("Pedido"),
                 QStringLiteral("ANA"), QStringLiteral("100"));
        addPayment(app->suite, QStringLiteral("02"), 1, QStringLiteral("CARTÃO"), 1, QStringLiteral("100"));
    }

    // Selecting all and then moving home without marking puts the cursor at the first position, so
    // the typed digits fill the edit from its start: "010308" reads as 01/03/08.
    void typePeriod(DBEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        edit->home(false);
        QTest::keyClicks(edit, text);
    }

    // The main window the fixture holds, which lives until app is reset in cleanup.
    MainWindow &form() { return *app->form; }

    // The output dialog answers "this file, in this format"; asked tells that it was shown.
    static void chooseFile(OutputChoice::FileFormat format, const QString &file, bool *asked = nullptr)
    {
        // Every later print asks this chooser instead of showing the dialog, until cleanup resets
        // it. The file and format are copied into the lambda.
        PrintJob::setChooser([=](const PrintJob &) {
            if (asked)
                *asked = true;
            OutputChoice c;
            c.destination = OutputChoice::Destination::File;
            c.format = format;
            c.fileName = file;
            return std::optional<OutputChoice>(c);
        });
    }

    // Opens the parameter panel, types the period (and the listing's lines a page) and runs the report.
    void runReport(const QString &start = QStringLiteral("010308"), const QString &end = QStringLiteral("310308"),
                   const QString &linesPerPage = QString())
    {
        // The action shows the parameter panel, and later slots check that it opens with its
        // defaults.
        form().paymentTotalsAction->trigger();
        ParameterPanel &p = *form().parameterPanel;
        QVERIFY(p.isVisible());
        typePeriod(p.periodStartEdit, start);
        typePeriod(p.periodEndEdit, end);
        if (!linesPerPage.isEmpty()) {
            // The lines box is editable, so the number is typed into its line edit.
            QLineEdit *lines = p.linesPerPageBox->lineEdit();
            lines->setFocus();
            lines->selectAll();
            QTest::keyClicks(lines, linesPerPage);
            QTest::keyClick(lines, Qt::Key_Delete); // what the box completed the number to
            QCOMPARE(p.linesPerPageBox->currentText(), linesPerPage);
        }
        // Run computes the totals for the typed period.
        p.runButton->click();
    }

private slots:
    void init()
    {
        app = std::make_unique<AppFixture>();
        VALORAMA_REQUIRE_SUITE(app->suite);
        seedOrders();
        QVERIFY(app->showAndActivate());
        QVERIFY(app->login(QStringLiteral("admin"), QStringLiteral("1234")));
        // Messages shown while logging in are cleared so each test sees only its own.
        app->messages.clear();
    }

    void cleanup()
    {
        // Reset first, so a chooser holding this test's file names does not outlive the fixture.
        PrintJob::setChooser({});
        app.reset();
    }

    void parameterPanelDefaults()
    {
        ParameterPanel &p = *form().parameterPanel;
        // A margin of 9 and a font size of 99 are set before the panel opens, to show that opening
        // it puts back 2 and 10.
        p.titleLeftMarginEdit->setText(QStringLiteral("9"));
        p.bodyFontSizeBox->setEditText(QStringLiteral("99"));
        form().paymentTotalsAction->trigger();
        QCOMPARE(p.geometry(), QRect(8, 8, 657, 417));
        QCOMPARE(p.titleLeftMarginEdit->text(), QStringLiteral("2"));
        QCOMPARE(p.bodyTopMarginEdit->text(), QStringLiteral("1.5"));
        QCOMPARE(p.linesPerPageBox->currentText(), QStringLiteral("60"));
        QCOMPARE(p.titleFontSizeBox->currentText(), QStringLiteral("13"));
        QCOMPARE(p.bodyFontSizeBox->currentText(), QStringLiteral("10"));
        QCOMPARE(p.columnTitlesBoldBox->currentText(), QStringLiteral("N"));
        // The title size box offers 28 sizes and the lines box 71 counts.
        QCOMPARE(p.titleFontSizeBox->count(), 28);
        QCOMPARE(p.linesPerPageBox->count(), 71);
        QCOMPARE(p.storeBox->currentText(), StoreA); // from the activation's store list
        QCOMPARE(p.orderTypeBox->currentText(), QStringLiteral("Pedido"));
        QCOMPARE(p.ReportTitle, QStringLiteral("Valor Total por Forma de Pagamento"));
        QCOMPARE(app->databases->interface.Periodo.state(),
                 ClientDataSet::State::Insert); // the empty PERIODO gets its first row
        // Enter walks from the store box through the period boxes to the run button.
        p.storeBox->setFocus();
        // Return moves focus like Tab. The order type box may give focus to its own line edit, so
        // either one counts.
        QTest::keyClick(p.storeBox, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p.periodStartEdit));
        QTest::keyClick(p.periodStartEdit, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p.periodEndEdit));
        QTest::keyClick(p.periodEndEdit, Qt::Key_Return);
        QTRY_VERIFY(QApplication::focusWidget() == p.orderTypeBox
                    || QApplication::focusWidget() == p.orderTypeBox->lineEdit());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p.runButton));
        // "Cancelar" drops a period typed but not stored.
        p.cancelButton->click();
        QVERIFY(!p.isVisible());
        // Cancel closes the PERIODO dataset and leaves the table without rows.
        QVERIFY(!app->databases->interface.Periodo.active());
        QVERIFY(app->suite.query(QStringLiteral("select * from PERIODO"), {}, true).rows.isEmpty());
    }

    void runShowsTheResult()
    {
        runReport();
        QVERIFY2(app->messages.texts.isEmpty(), qPrintable(app->messages.texts.join(QLatin1Char('|'))));
        ChartPanel &chart = *form().chartPanel;
        QVERIFY(chart.isVisible());
        QVERIFY(!form().parameterPanel->isVisible());
        // The chart panel's geometry and its children's places are fixed values.
        QCOMPARE(chart.geometry(), QRect(1, 0, 929, 551));
        QCOMPARE(chart.pieChartView->size(), QSize(604, 492));
        QCOMPARE(chart.exitButton->x(), 795);
        QCOMPARE(chart.totalsGrid->height(), 429);
        QCOMPARE(chart.printListingButton->y(), 484);
        QCOMPARE(chart.printChartButton->y(), 514);
        QCOMPARE(chart.resultTitleLabel->text(), QStringLiteral("Valor Total por Forma de Pagamento (Pedido)"));
        QCOMPARE(chart.resultPeriodLabel->text(), QStringLiteral("Período de 01/03/08 a 31/03/08"));
        // The grid shows the method totals from the highest value to the lowest, with the column
        // titles as the listing has them, leading space included.
        const DataSetTableModel &model = *chart.totalsGrid->dataModel();
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral(" Forma de Pagamento"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral(" Valor R$"));
        QStringList shown;
        for (int r = 0; r < model.rowCount(); ++r)
            shown << model.index(r, 0).data().toString() + QLatin1Char('=') + model.index(r, 1).data().toString();
        QCOMPARE(shown,
                 (QStringList { QStringLiteral("CARTÃO=100.00"), QStringLiteral("DINHEIRO=20.50"),
                                QStringLiteral("PIX=9.50") }));
        // Slices from FORMAPAG and VALORI, smallest first.
        QStringList slices;
        for (QPieSlice *s : chart.pieSeries->slices())
            slices << s->label();
        // The slice labels carry whole numbers: PIX's 9.50 shows as 10 and DINHEIRO's 20.50 as 20.
        QCOMPARE(
            slices,
            (QStringList { QStringLiteral("PIX 10"), QStringLiteral("DINHEIRO 20"), QStringLiteral("CARTÃO 100") }));
        // The computation writes one VALORPORFP row per method under the activated store, so there
        // are 3 rows.
        QCOMPARE(
            app->suite
                .query(QStringLiteral("select count(*) from VALORPORFP where CNPJ = ? and ESTLOCAL = '01'"), { StoreA })
                .rows[0][0],
            Value { qint64(3) });
        // The stored period is the typed one.
        const ResultTable period
            = app->suite.query(QStringLiteral("select DATAINICIAL, DATAFINAL from PERIODO"), {}, true);
        QCOMPARE(period.rows.size(), 1);
        // The end date stored is the one typed, 31/03/08.
        QCOMPARE(period.rows[0][1], Value { QDate(2008, 3, 31) });

        // "Fechar tabela" hides the grid for the rest of the run; "Sair" closes the view.
        chart.closeTableAction->trigger();
        QVERIFY(!chart.totalsGrid->isVisible());
        chart.exitButton->click();
        QVERIFY(!chart.isVisible());
        // Leaving the chart closes the totals dataset.
        QVERIFY(!app->databases->main.ValorFP.active());
        // The second run shows the chart with its 3 slices but keeps the grid hidden.
        runReport();
        QVERIFY(chart.isVisible());
        QVERIFY(!chart.totalsGrid->isVisible());
        QCOMPARE(chart.pieSeries->count(), 3);
    }

    void invalidAndEmptyPeriods_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        // "990308" becomes 99/03/08, which is not a date, while an empty end gets the panel's own
        // message.
        QTest::newRow("not a date") << QStringLiteral("290208") << QStringLiteral("990308")
                                    << QStringLiteral("'99/03/08' is not a valid date");
        QTest::newRow("empty end") << QStringLiteral("010308") << QString()
                                   << QStringLiteral("Informe a data inicial e a data final do período.");
    }

    void invalidAndEmptyPeriods()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        runReport(start, end);
        QVERIFY2(app->messages.texts.contains(message), qPrintable(app->messages.texts.join(QLatin1Char('|'))));
        QVERIFY(form().parameterPanel->isVisible());
        QVERIFY(!form().chartPanel->isVisible());
        // A refused period writes no totals.
        QCOMPARE(app->suite.query(QStringLiteral("select count(*) from VALORPORFP")).rows[0][0], Value { qint64(0) });
    }

    void editedTotalIsRefusedClearly()
    {
        runReport();
        DBGrid &grid = *form().chartPanel->totalsGrid;
        // The edit reaches the model, and the refusal only comes when the row is posted.
        QVERIFY(grid.dataModel()->setData(grid.dataModel()->index(0, 1), QStringLiteral("1.00")));
        grid.setCurrentIndex(grid.dataModel()->index(1, 1)); // leaving the row posts it
        QCOMPARE(app->messages.texts.size(), 1);
        QVERIFY(app->messages.last().startsWith(QStringLiteral("A alteração não foi gravada no banco de dados")));
        // After the refusal, the grid shows the stored 100.00 again, and the table's highest value
        // is still 100.00.
        QCOMPARE(grid.dataModel()->index(0, 1).data().toString(), QStringLiteral("100.00"));
        QCOMPARE(app->suite.query(QStringLiteral("select max(VALOR) from VALORPORFP")).rows[0][0],
                 Value { (Decimal { 10000, 2 }) });
        // The next computation still writes its rows.
        form().chartPanel->exitButton->click();
        app->messages.clear();
        runReport();
        QVERIFY(app->messages.texts.isEmpty());
        // The refused edit leaves nothing in the way of the next run, which writes its 3 rows and
        // shows no message.
        QCOMPARE(app->suite.query(QStringLiteral("select count(*) from VALORPORFP")).rows[0][0], Value { qint64(3) });
    }

    // The listing saved in every format and read back: the text as the grid's rows in columns with
    // their share, on pages of "Linhas por Pagina" lines under the store and the page number, the
    // total line under a rule; PDF with the same lines; HTML as one table; the rows with their
    // share and a total line as CSV (every byte) and as XLSX (numbers as numbers).
    void printListingToFiles_data()
    {
        QTest::addColumn<OutputChoice::FileFormat>("format");
        QTest::addColumn<QStringList>("expected");
        // Above the title, the store and the page number at the right margin (82 characters on A4).
        auto heading = [](int page) {
            const QString number = u"Página %1 de 3"_s.arg(page);
            return QStringList { u"Farmácia Teste    CNPJ: 12.345.678/0001-90"_s.leftJustified(82 - number.size())
                                     + number,
                                 u"Valor Total por Forma de Pagamento"_s,
                                 u"Período: 01/03/08 a 31/03/08    Data Emissão: "_s + OutputReading::PrintDay,
                                 u"Forma de Pagamento    Valor R$    Part. % "_s };
        };
        // With 3 lines a page, two rows fit under each heading, so 5 rows make 3 pages. The last
        // page holds the payment without a method, the 42-dash rule and the total.
        const QStringList pages = heading(1)
            + QStringList { u"CARTÃO                100.00      64.5    "_s,
                            u"DINHEIRO              20.50       13.2    "_s, OutputReading::PageBreak }
            + heading(2)
            + QStringList { u"CARTÃO DE CRÉDITO     19.99       12.9    "_s,
                            u"PIX                   9.50        6.2     "_s, OutputReading::PageBreak }
            + heading(3)
            + QStringList { u"                      5.00        3.2     "_s, // the payments without a method
                            QString(42, u'-'), u"Total                 154.99      100.0   "_s };
        QTest::newRow("text") << OutputChoice::FileFormat::Text << pages;
        QTest::newRow("pdf") << OutputChoice::FileFormat::Pdf << OutputReading::withoutTrailingSpaces(pages);
        // HTML: one table, whole; a browser makes the pages.
        QTest::newRow("html") << OutputChoice::FileFormat::Html
                              << QStringList { u"Farmácia Teste    CNPJ: 12.345.678/0001-90"_s,
                                               u"Valor Total por Forma de Pagamento"_s,
                                               u"Período: 01/03/08 a 31/03/08    Data Emissão: "_s
                                                   + OutputReading::PrintDay,
                                               u"Forma de Pagamento|Valor R$|Part. %"_s,
                                               u"CARTÃO|100.00|64.5"_s,
                                               u"DINHEIRO|20.50|13.2"_s,
                                               u"CARTÃO DE CRÉDITO|19.99|12.9"_s,
                                               u"PIX|9.50|6.2"_s,
                                               u"|5.00|3.2"_s,
                                               u"Total|154.99|100.0"_s };
        // The CSV starts with a byte order mark, uses ';' between cells and a decimal comma, and
        // ends with a newline, read back as a last empty line.
        QTest::newRow("csv") << OutputChoice::FileFormat::Csv
                             << QStringList { u"\uFEFFForma de Pagamento;Valor R$;Part. %"_s,
                                              u"CARTÃO;100,00;64,5"_s,
                                              u"DINHEIRO;20,50;13,2"_s,
                                              u"CARTÃO DE CRÉDITO;19,99;12,9"_s,
                                              u"PIX;9,50;6,2"_s,
                                              u";5,00;3,2"_s,
                                              u"Total;154,99;100,0"_s,
                                              QString() };
        // In the XLSX, texts are quoted and numbers are not, so 20.50 reads back as 20.5. The
        // title, store, period and issue date each take a line, followed by a blank line.
        QTest::newRow("xlsx") << OutputChoice::FileFormat::Xlsx
                              << QStringList { u"\"Valor Total por Forma de Pagamento\""_s,
                                               u"\"Farmácia Teste    CNPJ: 12.345.678/0001-90\""_s,
                                               u"\"Período: 01/03/08 a 31/03/08\""_s,
                                               u"\"Data Emissão: "_s + OutputReading::PrintDay + u'"',
                                               QString(),
                                               u"\"Forma de Pagamento\"|\"Valor R$\"|\"Part. %\""_s,
                                               u"\"CARTÃO\"|100|64.5"_s,
                                               u"\"DINHEIRO\"|20.5|13.2"_s,
                                               u"\"CARTÃO DE CRÉDITO\"|19.99|12.9"_s,
                                               u"\"PIX\"|9.5|6.2"_s,
                                               u"|5|3.2"_s,
                                               u"\"Total\"|154.99|100"_s };
    }

    void printListingToFiles()
    {
        QFETCH(OutputChoice::FileFormat, format);
        QFETCH(QStringList, expected);
        // Adds 19.99 paid by CARTÃO DE CRÉDITO and 5.00 with no method, so the total becomes 100 +
        // 20.50 + 19.99 + 9.50 + 5.00 = 154.99.
        addOrder(app->suite, u"02"_s, 2, QDate(2008, 3, 7), u"Pedido"_s, u"BIA"_s, u"19.99"_s);
        addPayment(app->suite, u"02"_s, 2, u"CARTÃO DE CRÉDITO"_s, 1, u"19.99"_s);
        addOrder(app->suite, u"02"_s, 3, QDate(2008, 3, 8), u"Pedido"_s, u"BIA"_s, u"5"_s);
        addPayment(app->suite, u"02"_s, 3, QString(), 1, u"5.00"_s);
        runReport(u"010308"_s, u"310308"_s, u"3"_s); // the heading and two rows a page
        const QString file = app->suite.folder() + u"/relatorio."_s + OutputChoice::extension(format);
        // The save returns the day it printed. That day, in the report's date format, goes into
        // the expected lines wherever they hold PrintDay, so the check does not depend on the day
        // the test runs.
        const QDate day = OutputReading::save(form().chartPanel->printListingButton, format, file);
        QVERIFY2(app->messages.texts.isEmpty(), qPrintable(app->messages.texts.join(QLatin1Char('|'))));
        QCOMPARE(OutputReading::readBack(format, file),
                 expected.replaceInStrings(OutputReading::PrintDay, Formats::date(day)));
    }

    void printingKeepsATypedPeriod()
    {
        runReport();
        // Opening the panel again while the result view is shown leaves the chart panel in place.
        form().paymentTotalsAction->trigger(); // the panel opens again beneath the result view
        typePeriod(form().parameterPanel->periodStartEdit, QStringLiteral("020308"));
        // Committing writes 02/03/08 into the PERIODO dataset's row.
        form().parameterPanel->periodStartEdit->commit();
        chooseFile(OutputChoice::FileFormat::Text, app->suite.folder() + QStringLiteral("/r.txt"));
        form().chartPanel->printListingButton->click();
        // Printing the listing does not close PERIODO or drop the start just typed.
        QVERIFY(app->databases->interface.Periodo.active());
        QCOMPARE(app->databases->interface.Periodo.fieldByName(QStringLiteral("DATAINICIAL")).asDate(), QDate(2008, 3, 2));
        form().chartPanel->exitButton->click();
        // The next run reads the period as edited, from 02/03/08.
        form().parameterPanel->runButton->click(); // the run button still works
        QVERIFY(form().chartPanel->isVisible());
        QCOMPARE(form().chartPanel->resultPeriodLabel->text(), QStringLiteral("Período de 02/03/08 a 31/03/08"));
    }

    void nonNumericSettingStopsThePrint()
    {
        runReport();
        // "1,5" uses a comma, so the body top margin is not a number.
        form().parameterPanel->bodyTopMarginEdit->setText(QStringLiteral("1,5"));
        bool asked = false;
        chooseFile(OutputChoice::FileFormat::Pdf, app->suite.folder() + QStringLiteral("/nada.pdf"), &asked);
        form().chartPanel->printListingButton->click();
        // The chooser is asked first, and the bad setting is only found afterwards.
        QVERIFY(asked);
        QCOMPARE(app->messages.texts, QStringList { QStringLiteral("'1,5' is not a valid floating point value") });
        // The error is found before anything is written, so no file exists under the chosen name.
        QVERIFY(!QFile::exists(app->suite.folder() + QStringLiteral("/nada.pdf")));
    }

    // A suite whose store table has no name column: the listing and the chart say which column
    // they could not read, and print nothing.
    void anUnreadableStoreNamePrintsNothing()
    {
        runReport();
        // Dropping the name column after the run makes the store's name unreadable when the
        // heading is built.
        app->suite.exec(u"alter table DADOSGER drop FARMACIA"_s);
        const QString pdf = app->suite.folder() + u"/nada.pdf"_s;
        bool asked = false;
        chooseFile(OutputChoice::FileFormat::Pdf, pdf, &asked);
        QTest::mouseClick(form().chartPanel->printListingButton, Qt::LeftButton);
        const QString unreadable = u"Não foi possível ler o nome da loja na coluna FARMACIA da tabela DADOSGER: "_s;
        QCOMPARE(app->messages.texts.size(), 1);
        QVERIFY2(app->messages.last().startsWith(unreadable), qPrintable(app->messages.last()));
        // The store name is read before the output dialog would open, so the chooser is never
        // asked.
        QVERIFY(!asked);
        QVERIFY(!QFile::exists(pdf));
        // Any chart actually printed would appear as this PDF, so its absence shows that nothing
        // reached the printer.
        DefaultPrinter::setSource([pdf] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
        QTest::mouseClick(form().chartPanel->printChartButton, Qt::LeftButton);
        QCOMPARE(app->messages.texts.size(), 2);
        QVERIFY2(app->messages.last().startsWith(unreadable), qPrintable(app->messages.last()));
        QVERIFY(!QFile::exists(pdf));
        // After the error, the chart stays on screen.
        QVERIFY(form().chartPanel->isVisible());
    }

    // A month without payments: its spreadsheet still says which month was empty.
    void anEmptyMonthsSpreadsheetNamesItsPeriod()
    {
        runReport(QStringLiteral("010107"), QStringLiteral("310107"));
        // January 2007 has no orders, so the grid is empty.
        QCOMPARE(form().chartPanel->totalsGrid->model()->rowCount(), 0);
        const QString xlsx = app->suite.folder() + u"/vazio.xlsx"_s;
        chooseFile(OutputChoice::FileFormat::Xlsx, xlsx);
        QTest::mouseClick(form().chartPanel->printListingButton, Qt::LeftButton);
        QVERIFY2(app->messages.texts.isEmpty(), qPrintable(app->messages.texts.join(u'|')));
        const QStringList sheet = OutputReading::readBack(OutputChoice::FileFormat::Xlsx, xlsx);
        // The period is still written to the sheet even though it has no rows.
        QVERIFY2(sheet.join(u'\n').contains(u"Período: 01/01/07 a 31/01/07"_s), qPrintable(sheet.join(u'\n')));
    }

    // A suite whose store name column is wider than a heading, holding a long name: the listing
    // prints, with the name's first 200 characters.
    void aWideStoreNameColumn()
    {
        runReport();
        app->suite.exec(u"alter table DADOSGER alter FARMACIA type VARCHAR(300)"_s);
        // "Farmácia " and 280 x's make 289 characters, which is wider than the listing keeps.
        const QString name = u"Farmácia "_s + QString(280, u'x');
        app->suite.exec(u"update DADOSGER set FARMACIA = ? where CGC = ?"_s, { name, StoreA });
        const QString txt = app->suite.folder() + u"/larga.txt"_s;
        chooseFile(OutputChoice::FileFormat::Text, txt);
        QTest::mouseClick(form().chartPanel->printListingButton, Qt::LeftButton);
        QVERIFY2(app->messages.texts.isEmpty(), qPrintable(app->messages.texts.join(u'|')));
        const QStringList lines = OutputReading::textLines(txt);
        QVERIFY2(lines.value(0).startsWith(u"Farmácia xxx"_s), qPrintable(lines.value(0)));
        // At most 200 characters are kept, and "Farmácia " takes 9 of them, so no run of 200 x's
        // can remain.
        QVERIFY2(!lines.value(0).contains(QString(200, u'x')), "the name's first 200 characters at most");
    }

    // No printer: "Imprimir gráfico" says so and the panel stays (the test's own lack of a
    // printer, whatever the machine has).
    void chartPrintWithoutPrinterIsAClearError()
    {
        // An empty pointer from the source stands for a machine with no printer.
        DefaultPrinter::setSource([] { return std::unique_ptr<QPrinter>(); });
        runReport();
        QTest::mouseClick(form().chartPanel->printChartButton, Qt::LeftButton);
        QCOMPARE(app->messages.texts,
                 QStringList { QStringLiteral(
                     "Nenhuma impressora está instalada. Instale uma impressora para imprimir o gráfico.") });
        QVERIFY(form().chartPanel->isVisible());
    }

    // "Imprimir gráfico" reaches the printer (one that writes a PDF): one page, the chart under
    // the report's title, its period and the store, and a chosen comparison's change of the total.
    void chartReachesThePrinter_data()
    {
        QTest::addColumn<int>("comparison");
        QTest::addColumn<QStringList>("lines");
        const QStringList lines { u"Valor Total por Forma de Pagamento (Pedido)"_s, u"Período de 01/03/08 a 31/03/08"_s,
                                  u"Farmácia Teste    CNPJ: 12.345.678/0001-90"_s };
        QTest::newRow("alone") << 0 << lines;
        // Index 1 compares with 30/01/08 to 29/02/08. February's 100 against March's 130 gives
        // +30.0 %.
        QTest::newRow("compared") << 1 << lines + QStringList { u"Comparado com 30/01/08 a 29/02/08: +30.0 %"_s };
    }

    void chartReachesThePrinter()
    {
        QFETCH(int, comparison);
        QFETCH(QStringList, lines);
        // A PIX payment of 100 on 10/02/2008, inside the comparison period and outside the
        // report's.
        addOrder(app->suite, u"01"_s, 5, QDate(2008, 2, 10), u"Pedido"_s, u"ANA"_s, u"100"_s);
        addPayment(app->suite, u"01"_s, 5, u"PIX"_s, 1, u"100.00"_s);
        const QString pdf = app->suite.folder() + u"/grafico.pdf"_s;
        DefaultPrinter::setSource([pdf] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
        form().paymentTotalsAction->trigger();
        // The comparison is chosen before runReport, whose trigger shows the panel again without
        // resetting it.
        form().parameterPanel->comparisonBox->setCurrentIndex(comparison);
        runReport();
        ChartPanel &chart = *form().chartPanel;
        QCOMPARE(chart.chartPictureLines(), lines);
        QTest::mouseClick(chart.printChartButton, Qt::LeftButton);
        QVERIFY2(app->messages.texts.isEmpty(), qPrintable(app->messages.texts.join(QLatin1Char('|'))));
        const QList<OutputReading::PdfPage> pages = OutputReading::pdfWords(pdf);
        QCOMPARE(pages.size(), 1);
        // The chart prints in landscape.
        QVERIFY(pages[0].width > pages[0].height); // landscape
        QStringList words;
        for (const OutputReading::PdfWordBox &word : pages[0].words)
            words << word.text;
        const QString printed = words.join(u' ');
        // Lines are checked against the page's words joined by single spaces, so each line is
        // simplified the same way first.
        for (const QString &line : std::as_const(lines))
            QVERIFY2(printed.contains(line.simplified()), qPrintable(line + u" not in: "_s + printed));
        // The chart itself, as a picture on the page.
        QProcess images;
        // pdfimages -list prints two header lines and then one line for each image, starting with
        // its page number.
        images.start(u"pdfimages"_s, { u"-list"_s, pdf });
        QVERIFY(images.waitForFinished(60000));
        const QStringList listed = QString::fromUtf8(images.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // Three lines mean exactly one image, and it is on page 1.
        QVERIFY2(listed.size() == 3 && listed[2].trimmed().startsWith(u"1 "_s), qPrintable(listed.join(u'\n')));
        QVERIFY(chart.isVisible());
    }

    // The chart's picture (what the PNG file holds): the chart as the screen shows it, drawn by the
    // program's own painter, under its lines.
    void chartPictureNamesTheReport()
    {
        runReport();
        ChartPanel &chart = *form().chartPanel;
        const QImage picture = chart.chartPicture();
        QCOMPARE(picture.width(), chart.pieChartView->width());
        // The band is how much taller the picture is than the chart view, which is the space the
        // text lines take above the chart.
        const int band = picture.height() - chart.pieChartView->height();
        QVERIFY2(band >= 3 * 15, qPrintable(QString::number(band))); // three lines of text
        // The lines are drawn: navy text on the white band.
        int inked = 0;
        // Counts navy pixels in the band, blue above 60 and red below 60, so that a band with no
        // drawn text fails.
        for (int y = 0; y < band; ++y)
            for (int x = 0; x < picture.width(); ++x)
                inked += picture.pixelColor(x, y).blue() > 60 && picture.pixelColor(x, y).red() < 60 ? 1 : 0;
        QVERIFY2(inked > 300, qPrintable(QString::number(inked)));
        // Under them, the chart with its gradient, as the screen shows it.
        QImage shown(chart.pieChartView->size(), QImage::Format_RGB32);
        {
            // The chart view painted by itself, for comparing against the picture below the band.
            QPainter painter(&shown);
            chart.pieChartView->render(&painter);
        }
        // Inside the chart's background, away from its title and pie: the sky-blue fade.
        for (const QPoint at : { QPoint(15, 60), QPoint(shown.width() - 15, shown.height() - 15) }) {
            // The same point in the picture is shifted down by the band, and the three channels
            // may differ by less than 24 in total.
            const QColor drawn = picture.pixelColor(at + QPoint(0, band));
            const QColor expected = shown.pixelColor(at);
            QVERIFY2(qAbs(drawn.red() - expected.red()) + qAbs(drawn.green() - expected.green())
                             + qAbs(drawn.blue() - expected.blue())
                         < 24,
                     qPrintable(drawn.name() + u" for "_s + expected.name()));
        }
    }

    void chartPrintsOnAPaintDevice()
    {
        runReport();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = app->suite.folder() + QStringLiteral("/grafico.pdf");
        printer.setOutputFileName(pdf);
        // printChart draws on a printer passed in directly, without the default printer source.
        form().chartPanel->printChart(printer);
        // More than 1000 bytes shows that something was drawn, not just an empty PDF.
        QVERIFY(QFileInfo(pdf).size() > 1000);
    }
};

// Runs every slot in order, each with a new fixture from init.
QTEST_MAIN(TestPaymentReport)
#include "tst_paymentreport.moc"
