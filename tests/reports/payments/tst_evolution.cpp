// The period day by day: the steps and buckets of the evolution, and its view as a user reaches
// it (the button, the grid's menu, Tab, Escape, hover, print and save) against the fixture, whose
// table must add up to the result grid to the cent.
#include "AppFixture.h"
#include "OutputReading.h"
#include "SuiteSeed.h"
#include "TestSuite.h"

#include "app/MainWindow.h"
#include "platform/DBEdit.h"
#include "platform/DBGrid.h"
#include "app/payments/ChartPanel.h"
#include "app/payments/EvolutionPanel.h"
#include "app/payments/EvolutionTableModel.h"
#include "app/payments/ParameterPanel.h"
#include "reports/payments/PaymentEvolution.h"

#include <QAction>
#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QProcess>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <QValueAxis>

#include <memory>

using namespace valorama;
using namespace valorama::test;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(PaymentEvolution::Step)

class TestEvolution : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> app;

    MainWindow &form() { return *app->form; }
    ParameterPanel &parameters() { return *form().parameterPanel; }
    ChartPanel &chart() { return *form().chartPanel; }
    EvolutionPanel &evolution() { return *chart().evolutionView; }

    static void typeInto(QLineEdit *edit, const QString &digits)
    {
        edit->setFocus();
        edit->selectAll();
        edit->home(false);
        QTest::keyClicks(edit, digits);
    }

    void run(const QString &start, const QString &end)
    {
        form().paymentTotalsAction->trigger();
        parameters().storeBox->setEditText(StoreA);
        parameters().orderTypeBox->setEditText(u"Pedido"_s);
        typeInto(parameters().periodStartEdit, start);
        typeInto(parameters().periodEndEdit, end);
        QTest::mouseClick(parameters().runButton, Qt::LeftButton);
        QVERIFY(chart().isVisible());
    }

    // The result grid's method and value of each row, "method|value".
    QStringList gridValues()
    {
        QStringList rows;
        const QAbstractItemModel *m = chart().totalsGrid->model();
        for (int r = 0; r < m->rowCount(); ++r)
            rows << m->index(r, 0).data().toString() + u'|' + m->index(r, 1).data().toString();
        return rows;
    }

    // The evolution's last line read the same way: each method's column total.
    QStringList evolutionTotals()
    {
        QStringList rows;
        const QAbstractItemModel *m = evolution().Table->model();
        const int last = m->rowCount() - 1;
        for (int c = 1; c + 1 < m->columnCount(); ++c) {
            QString method = m->headerData(c, Qt::Horizontal).toString();
            if (method == u"(sem forma)"_s)
                method.clear();
            rows << method + u'|' + m->index(last, c).data().toString();
        }
        return rows;
    }

    QStringList tableRow(int row)
    {
        QStringList cells;
        const QAbstractItemModel *m = evolution().Table->model();
        for (int c = 0; c < m->columnCount(); ++c)
            cells << m->index(row, c).data().toString();
        return cells;
    }

private slots:
    // A period of up to 62 days goes by day, up to two years by week from Monday, beyond by
    // month; every bucket is there, and each payment falls in the bucket of its day.
    void steps_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<PaymentEvolution::Step>("step");
        QTest::addColumn<int>("buckets");
        QTest::addColumn<QString>("firstLabel");
        QTest::newRow("one day") << QDate(2026, 3, 5) << QDate(2026, 3, 5) << PaymentEvolution::Step::Day << 1
                                 << u"05/03/26"_s;
        QTest::newRow("62 days by day") << QDate(2026, 1, 1) << QDate(2026, 3, 3) << PaymentEvolution::Step::Day << 62
                                        << u"01/01/26"_s;
        QTest::newRow("63 days by week from Monday")
            << QDate(2026, 1, 1) << QDate(2026, 3, 4) << PaymentEvolution::Step::Week << 10 << u"29/12/25"_s;
        QTest::newRow("two years to the day before, by week")
            << QDate(2024, 1, 1) << QDate(2025, 12, 31) << PaymentEvolution::Step::Week << 105 << u"01/01/24"_s;
        QTest::newRow("longer than two years, by month")
            << QDate(2024, 1, 15) << QDate(2026, 1, 15) << PaymentEvolution::Step::Month << 25 << u"01/2024"_s;
    }

    void steps()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(PaymentEvolution::Step, step);
        QFETCH(int, buckets);
        QFETCH(QString, firstLabel);
        const PaymentRun run { u"Pedido"_s, start, end };
        // The first and the last day of the period, and a day outside it that no bucket takes.
        const QList<Row> rows { { start, u"PIX"_s, Decimal { 1000, 2 } },
                                { end, u"PIX"_s, Decimal { 250, 2 } },
                                { end, QString(), Decimal { 5, 3 } },
                                { end.addDays(400), u"PIX"_s, Decimal { 99900, 2 } } };
        const PaymentEvolution e = PaymentEvolution::fromRows(run, rows, { u"PIX"_s });
        QCOMPARE(e.step, step);
        QCOMPARE(e.buckets.size(), buckets);
        QCOMPARE(e.bucketLabel(0), firstLabel);
        QCOMPARE(e.methods, (QStringList { u"PIX"_s, QString() })); // a method of the rows only follows
        QCOMPARE(e.cents.first()[0] + (buckets == 1 ? 0 : e.cents.last()[0]), buckets == 1 ? 1250 : 1250);
        QCOMPARE(e.methodTotal(0), 1250);
        QCOMPARE(e.methodTotal(1), 1); // 0.005 as its cents, as the grid shows it
        QCOMPARE(e.total(), 1251);
        if (step == PaymentEvolution::Step::Week) {
            QCOMPARE(e.buckets.first().dayOfWeek(), 1);
            QCOMPARE(e.stepTitle(), u"Semana de"_s);
        }
    }

    void init()
    {
        if (QByteArray(QTest::currentTestFunction()) == "steps")
            return;
        app = std::make_unique<AppFixture>();
        VALORAMA_REQUIRE_SUITE(app->suite);
        TestSuite &s = app->suite;
        addOrder(s, u"01"_s, 1, QDate(2008, 3, 5), u"Pedido"_s, u"ANA"_s, u"30"_s);
        addPayment(s, u"01"_s, 1, u"PIX"_s, 1, u"30.00"_s);
        addOrder(s, u"01"_s, 2, QDate(2008, 3, 5), u"Pedido"_s, u"ANA"_s, u"20"_s); // paid in two methods
        addPayment(s, u"01"_s, 2, u"DINHEIRO"_s, 1, u"12.00"_s);
        addPayment(s, u"01"_s, 2, u"PIX"_s, 2, u"8.00"_s);
        addOrder(s, u"01"_s, 3, QDate(2008, 3, 9), u"Pedido"_s, u"BIA"_s, u"5"_s);
        addPayment(s, u"01"_s, 3, QString(), 1, u"5.00"_s); // no method: a group of its own
        addOrder(s, u"01"_s, 4, QDate(2008, 3, 31), u"Pedido"_s, u"BIA"_s, u"100"_s);
        addPayment(s, u"01"_s, 4, u"CARTAO"_s, 1, u"100.00"_s);
        addOrder(s, u"01"_s, 5, QDate(2008, 4, 1), u"Pedido"_s, u"ANA"_s, u"7"_s); // the day after
        addPayment(s, u"01"_s, 5, u"PIX"_s, 1, u"7.00"_s);
        addOrder(s, u"01"_s, 6, QDate(2008, 3, 6), u"Orçam"_s, u"ANA"_s, u"50"_s); // another type
        addPayment(s, u"01"_s, 6, u"PIX"_s, 1, u"50.00"_s);
        addOrder(s, u"01"_s, 7, QDate(2006, 1, 2), u"Pedido"_s, u"ANA"_s, u"1"_s); // years before
        addPayment(s, u"01"_s, 7, u"PIX"_s, 1, u"1.00"_s);
        QVERIFY(app->showAndActivate());
        QVERIFY(app->login(u"admin"_s, u"1234"_s));
        app->messages.clear();
    }

    void cleanup() { app.reset(); }

    // The table per day: every day of March there, zeros included; the order paid in two methods
    // in both; the empty method in its own column; the columns in the grid's order; the last
    // line the grid's values to the cent. The bars carry the same values in the pie's colours.
    void theMonthDayByDay()
    {
        run(u"010308"_s, u"310308"_s);
        QTest::mouseClick(chart().evolutionButton, Qt::LeftButton);
        QVERIFY(evolution().isVisible());
        QCOMPARE(evolution().geometry(), chart().rect());
        QVERIFY(app->messages.texts.isEmpty());
        QCOMPARE(evolution().Title->text(), u"Evolução por dia — Pedido, 01/03/08 a 31/03/08"_s);
        const QAbstractItemModel *table = evolution().Table->model();
        QCOMPARE(table->rowCount(), 31 + 1);
        QStringList titles;
        for (int c = 0; c < table->columnCount(); ++c)
            titles << table->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles,
                 (QStringList { u"Dia"_s, u"CARTAO"_s, u"PIX"_s, u"DINHEIRO"_s, u"(sem forma)"_s, u"Total"_s }));
        QCOMPARE(tableRow(0), (QStringList { u"01/03/08"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s }));
        QCOMPARE(tableRow(4),
                 (QStringList { u"05/03/08"_s, u"0.00"_s, u"38.00"_s, u"12.00"_s, u"0.00"_s, u"50.00"_s }));
        QCOMPARE(tableRow(8), (QStringList { u"09/03/08"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"5.00"_s, u"5.00"_s }));
        QCOMPARE(tableRow(30),
                 (QStringList { u"31/03/08"_s, u"100.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"100.00"_s }));
        QCOMPARE(tableRow(31),
                 (QStringList { u"Total"_s, u"100.00"_s, u"38.00"_s, u"12.00"_s, u"5.00"_s, u"155.00"_s }));
        QCOMPARE(evolutionTotals(), gridValues());
        QVERIFY(!evolution().DifferenceLine->isVisible());

        const QList<QBarSet *> sets = evolution().Bars->barSets();
        QCOMPARE(sets.size(), 4);
        for (QBarSet *set : sets) {
            // The legend's colour is the method's slice in the pie.
            const QString method = set->label() == u"(sem forma)"_s ? QString() : set->label();
            QPieSlice *slice = nullptr;
            for (QPieSlice *s : chart().pieSeries->slices())
                if (s->label().section(u' ', 0, -2) == method)
                    slice = s;
            QVERIFY2(slice, qPrintable(set->label()));
            QCOMPARE(set->color(), slice->brush().color());
            QCOMPARE(set->count(), 31);
        }
        QCOMPARE(sets[1]->at(4), 38.0); // PIX on the 5th

        // Each bar's total on hover, and for screen readers.
        emit sets[0]->hovered(true, 4);
        QTRY_COMPARE(QToolTip::text(), u"05/03/08: total R$ 50.00"_s);
        emit sets[0]->hovered(false, 4);
        const QString said = evolution().ChartView->accessibleDescription();
        QVERIFY2(said.contains(u"05/03/08: total R$ 50.00; 06/03/08: total R$ 0.00"_s), qPrintable(said));
        QVERIFY(said.contains(u"31/03/08: total R$ 100.00"_s));
    }

    // The same, by week and by month, over the fixture: the last line is always the grid's.
    void longerPeriodsAddUpToTheGrid_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("stepTitle");
        QTest::addColumn<int>("rows");
        QTest::newRow("by week") << u"010108"_s << u"310308"_s << u"Semana de"_s << 14 + 1;
        QTest::newRow("by month") << u"010106"_s << u"310308"_s << u"Mês"_s << 27 + 1;
    }

    void longerPeriodsAddUpToTheGrid()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, stepTitle);
        QFETCH(int, rows);
        run(start, end);
        chart().evolutionAction->trigger(); // from the grid's pop-up menu
        QVERIFY(evolution().isVisible());
        QCOMPARE(evolution().Table->model()->headerData(0, Qt::Horizontal).toString(), stepTitle);
        QCOMPARE(evolution().Table->model()->rowCount(), rows);
        QCOMPARE(evolutionTotals(), gridValues());
    }

    // Tab goes round the view's own controls; Escape closes it as "Fechar" does, prints
    // nothing, and gives the focus back to the button; a double click changes nothing; Enter
    // presses the focused button; a new run closes it.
    void keysInTheView()
    {
        run(u"010308"_s, u"310308"_s);
        chart().evolutionButton->setFocus();
        QTest::keyClick(chart().evolutionButton, Qt::Key_Space);
        QVERIFY(evolution().isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(evolution().Table));
        QList<QWidget *> visited;
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            QVERIFY2(now && evolution().isAncestorOf(now), qPrintable(now ? now->objectName() : u"nothing"_s));
            if (!visited.contains(now))
                visited << now;
        }
        QCOMPARE(visited.size(), 3); // the table, "Imprimir evolução", "Fechar"
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!evolution().isVisible());
        QVERIFY(chart().isVisible());
        QVERIFY2(app->messages.texts.isEmpty(), qPrintable(app->messages.texts.join(u'|')));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(chart().evolutionButton));

        QTest::mouseClick(chart().evolutionButton, Qt::LeftButton);
        QTest::mouseClick(evolution().CloseButton, Qt::LeftButton);
        QVERIFY(!evolution().isVisible());
        // A double click on a day is a read-only table's: nothing opens, nothing is said; Enter
        // on "Fechar", reached by Tab, closes the view.
        QTest::mouseClick(chart().evolutionButton, Qt::LeftButton);
        QWidget *cells = evolution().Table->viewport();
        const QPoint day = evolution().Table->visualRect(evolution().Table->model()->index(4, 1)).center();
        QTest::mouseClick(cells, Qt::LeftButton, {}, day);
        QTest::mouseDClick(cells, Qt::LeftButton, {}, day);
        QVERIFY(!QApplication::focusWidget()->inherits("QLineEdit")); // no editor
        QVERIFY(app->messages.texts.isEmpty());
        QCOMPARE(tableRow(4)[2], u"38.00"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(evolution().CloseButton));
        QTest::keyClick(evolution().CloseButton, Qt::Key_Return);
        QVERIFY(!evolution().isVisible());
        QTest::mouseClick(chart().evolutionButton, Qt::LeftButton);
        form().paymentTotalsAction->trigger();
        QVERIFY(!evolution().isVisible());
    }

    // A month without payments shows its days at zero; a refund goes below zero, and the
    // chart's scale shows it; many methods print as parts of columns within the paper.
    void emptyMonthsRefundsAndManyMethods()
    {
        run(u"010508"_s, u"310508"_s);
        QCOMPARE(chart().totalsGrid->model()->rowCount(), 0);
        QTest::mouseClick(chart().evolutionButton, Qt::LeftButton);
        QVERIFY(evolution().isVisible());
        QCOMPARE(evolution().Table->model()->rowCount(), 31 + 1);
        QCOMPARE(tableRow(31), (QStringList { u"Total"_s, u"0.00"_s }));
        QTest::mouseClick(evolution().CloseButton, Qt::LeftButton);

        addOrder(app->suite, u"01"_s, 20, QDate(2008, 6, 2), u"Pedido"_s, u"ANA"_s, u"-10"_s);
        addPayment(app->suite, u"01"_s, 20, u"DINHEIRO"_s, 1, u"-25.00"_s); // change given back
        addPayment(app->suite, u"01"_s, 20, u"PIX"_s, 2, u"15.00"_s);
        for (int n = 1; n <= 10; ++n) {
            addOrder(app->suite, u"01"_s, 20 + n, QDate(2008, 6, 3), u"Pedido"_s, u"ANA"_s, u"1"_s);
            addPayment(app->suite, u"01"_s, 20 + n, u"CARTÃO DE CRÉDITO %1"_s.arg(n), 1, u"1.00"_s);
        }
        QTest::mouseClick(chart().exitButton, Qt::LeftButton);
        run(u"010608"_s, u"300608"_s);
        QTest::mouseClick(chart().evolutionButton, Qt::LeftButton);
        const auto *axis = qobject_cast<QValueAxis *>(evolution().ChartView->chart()->axes(Qt::Vertical).value(0));
        QVERIFY(axis);
        QVERIFY2(axis->min() <= -25 && axis->max() >= 15, qPrintable(u"%1 to %2"_s.arg(axis->min()).arg(axis->max())));
        QCOMPARE(evolutionTotals(), gridValues());

        const QString text = app->suite.folder() + u"/metodos.txt"_s;
        OutputReading::save(evolution().PrintButton, OutputChoice::FileFormat::Text, text);
        const QStringList lines = OutputReading::textLines(text);
        int widest = 0;
        for (const QString &l : lines)
            widest = qMax(widest, int(l.trimmed().size()));
        QVERIFY2(widest <= 100, qPrintable(lines.join(u'\n'))); // A4 at 10 points: some 80 characters
        const QString all = lines.join(u'\n');
        for (int n = 1; n <= 10; ++n)
            QVERIFY(all.contains(u"CARTÃO DE CRÉDITO %1"_s.arg(n)));
        QVERIFY(all.contains(u"-25.00"_s));
        QVERIFY(all.contains(u"Período: 01/06/08 a 30/06/08"_s));
        // Every page names the store above its title, as the listing's do.
        QCOMPARE(all.count(u"Farmácia Teste    CNPJ: 12.345.678/0001-90"_s), all.count(u"Data Emissão: "_s));
        // "Por período" set to N: the issue date alone on every page, as on the listing.
        parameters().periodLineBox->setCurrentIndex(1);
        OutputReading::save(evolution().PrintButton, OutputChoice::FileFormat::Text, text);
        const QString withoutPeriod = OutputReading::textLines(text).join(u'\n');
        QVERIFY(!withoutPeriod.contains(u"Período:"_s));
        QCOMPARE(withoutPeriod.count(u"Data Emissão: "_s), withoutPeriod.count(OutputReading::PageBreak) + 1);
    }

    // Payments entered after the computation: the view says that the grid is older.
    void paymentsChangedSinceTheRun()
    {
        run(u"010308"_s, u"310308"_s);
        addOrder(app->suite, u"01"_s, 8, QDate(2008, 3, 20), u"Pedido"_s, u"ANA"_s, u"3"_s);
        addPayment(app->suite, u"01"_s, 8, u"PIX"_s, 1, u"3.00"_s);
        QTest::mouseClick(chart().evolutionButton, Qt::LeftButton);
        QVERIFY(evolution().DifferenceLine->isVisible());
        QVERIFY(evolution().DifferenceLine->text().startsWith(u"Atenção: os pagamentos do período mudaram"_s));
        QCOMPARE(tableRow(31)[2], u"41.00"_s);
    }

    // Printed: the chart's page (a picture) and the table with its heading; saved: the table as
    // CSV, its numbers as the screen shows them.
    void printAndSave()
    {
        run(u"010308"_s, u"310308"_s);
        QTest::mouseClick(chart().evolutionButton, Qt::LeftButton);
        const QString folder = app->suite.folder();
        OutputReading::save(evolution().PrintButton, OutputChoice::FileFormat::Csv, folder + u"/evolucao.csv"_s);
        const QStringList csv = OutputReading::readBack(OutputChoice::FileFormat::Csv, folder + u"/evolucao.csv"_s);
        QCOMPARE(csv.size(), 1 + 31 + 1 + 1); // the last line ends too
        QCOMPARE(csv[0], u"\uFEFFDia;CARTAO;PIX;DINHEIRO;(sem forma);Total"_s); // the mark spreadsheets read UTF-8 by
        QCOMPARE(csv[5], u"05/03/08;0,00;38,00;12,00;0,00;50,00"_s);
        QCOMPARE(csv[32], u"Total;100,00;38,00;12,00;5,00;155,00"_s);
        QCOMPARE(csv.last(), QString());
        const QDate printed
            = OutputReading::save(evolution().PrintButton, OutputChoice::FileFormat::Xlsx, folder + u"/evolucao.xlsx"_s);
        const QStringList sheet = OutputReading::readBack(OutputChoice::FileFormat::Xlsx, folder + u"/evolucao.xlsx"_s);
        QCOMPARE(sheet.mid(0, 5),
                 (QStringList { u"\"Evolução por dia — Pedido, 01/03/08 a 31/03/08\""_s,
                                u"\"Farmácia Teste    CNPJ: 12.345.678/0001-90\""_s,
                                u"\"Período: 01/03/08 a 31/03/08\""_s,
                                u"\"Data Emissão: "_s + printed.toString(u"dd/MM/yy"_s) + u'"', QString() }));
        const int titles = 5; // under the heading and a blank line
        QCOMPARE(sheet.value(titles), u"\"Dia\"|\"CARTAO\"|\"PIX\"|\"DINHEIRO\"|\"(sem forma)\"|\"Total\""_s);
        // Numbers a spreadsheet adds up, and the day as a day (the spreadsheets' count of days).
        QCOMPARE(sheet.value(titles + 5),
                 QString::number(QDate(1899, 12, 30).daysTo(QDate(2008, 3, 5))) + u"|0|38|12|0|50"_s);
        QCOMPARE(sheet.value(titles + 32), u"\"Total\"|100|38|12|5|155"_s);

        const QString text = folder + u"/evolucao.txt"_s;
        OutputReading::save(evolution().PrintButton, OutputChoice::FileFormat::Text, text);
        const QStringList lines = OutputReading::textLines(text);
        QVERIFY2(lines.value(1).startsWith(u"Evolução por dia — Pedido, 01/03/08 a 31/03/08"_s),
                 qPrintable(lines.value(1)));
        const int tablePage = int(lines.indexOf(OutputReading::PageBreak));
        QVERIFY(tablePage > 0);
        const QString table = lines.mid(tablePage).join(u'\n');
        QVERIFY2(table.contains(u"Dia        CARTAO     PIX   DINHEIRO   (sem forma)    Total"_s), qPrintable(table));
        QVERIFY2(table.contains(u"05/03/08     0.00   38.00      12.00          0.00    50.00"_s), qPrintable(table));

        const QString pdf = folder + u"/evolucao.pdf"_s;
        OutputReading::save(evolution().PrintButton, OutputChoice::FileFormat::Pdf, pdf);
        QProcess images;
        images.start(u"pdfimages"_s, { u"-list"_s, pdf });
        QVERIFY(images.waitForFinished(60000));
        const QStringList listed = QString::fromUtf8(images.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(listed.size() >= 3 && listed[2].trimmed().startsWith(u"1 "_s),
                 qPrintable(listed.join(u'\n'))); // page 1
    }
};

QTEST_MAIN(TestEvolution)
#include "tst_evolution.moc"
