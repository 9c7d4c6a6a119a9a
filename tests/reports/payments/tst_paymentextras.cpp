// Beyond the design of the payment report: each method's share of the period's total, the
// usual periods in one step, and the orders behind a total, which add up to it to the cent.
#include "AppFixture.h"
#include "OutputReading.h"
#include "SuiteSeed.h"
#include "TestSuite.h"

#include "app/MainWindow.h"
#include "core/Formats.h"
#include "core/PeriodPresets.h"
#include "data/MainDatabase.h"
#include "data/ValueText.h"
#include "platform/DBEdit.h"
#include "platform/DBGrid.h"
#include "platform/PeriodPresetBox.h"
#include "platform/printing/PrintJob.h"
#include "app/commissions/CommissionPanel.h"
#include "app/payments/ChartPanel.h"
#include "app/payments/ParameterPanel.h"
#include "app/payments/PaymentOrdersPanel.h"
#include "reports/payments/PaymentShares.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace valorama;
using namespace valorama::test;
using namespace Qt::StringLiterals;

// Registers QList<qint64> as a metatype so QTest::addColumn and QFETCH can carry the expected
// tenths as a data column.
Q_DECLARE_METATYPE(QList<qint64>)

class TestPaymentExtras : public QObject
{
    Q_OBJECT

private slots:
    // Shares are in tenths of a percent, so a full period is 1000. For example, three equal values
    // are each 333.33, which truncates to 333 and sums to 999; the one tenth left over goes to the
    // first row, giving 334.
    void sharesAddUpToAHundred_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QList<qint64>>("tenths");
        QTest::newRow("thirds: the first rows take the tenth left over")
            << QStringList { u"1.00"_s, u"1.00"_s, u"1.00"_s } << QList<qint64> { 334, 333, 333 };
        // The total is 60.00, so the exact shares are 166.67, 333.33 and 500. Their whole parts
        // sum to 999, and the first row, with the largest fraction (.67), gets the missing tenth.
        QTest::newRow("largest remainder wins")
            << QStringList { u"10.00"_s, u"20.00"_s, u"30.00"_s } << QList<qint64> { 167, 333, 500 };
        // Each 0.01 is exactly 0.1 tenth and drops to 0. The 99.94 row is 999.4, and its fraction
        // .4 is the largest, so it receives the tenth and the total reaches 1000.
        QTest::newRow("many small shares")
            << QStringList { u"0.01"_s, u"0.01"_s, u"0.01"_s, u"0.01"_s, u"0.01"_s, u"0.01"_s, u"99.94"_s }
            << QList<qint64> { 0, 0, 0, 0, 0, 0, 1000 };
        QTest::newRow("one method") << QStringList { u"123.45"_s } << QList<qint64> { 1000 };
        // Refunds: rounded toward zero, two negative shares would give 100.1 in all.
        QTest::newRow("refunds beside a sale")
            << QStringList { u"1.00"_s, u"-0.03"_s, u"-0.03"_s } << QList<qint64> { 1064, -32, -32 };
        // With a total of -0.94, the shares divide out the sign and come out the same as the
        // refunds row above: -1.00 is 1063.83 and each 0.03 is -31.91.
        QTest::newRow("negative total") << QStringList { u"-1.00"_s, u"0.03"_s, u"0.03"_s }
                                        << QList<qint64> { 1064, -32, -32 };
        // The total is 1.99, so the exact shares are 502.51, 502.51 and -5.03. Of the two equal
        // rows, only the first is expected to end up with the extra tenth.
        QTest::newRow("mixed, a tenth to give")
            << QStringList { u"1.00"_s, u"1.00"_s, u"-0.01"_s } << QList<qint64> { 503, 502, -5 };
        QTest::newRow("all negative") << QStringList { u"-1.00"_s, u"-1.00"_s, u"-1.00"_s }
                                      << QList<qint64> { 334, 333, 333 };
        // With a zero total there is nothing to divide by, so every share is expected to be 0
        // rather than the sum being forced to 1000.
        QTest::newRow("zero total") << QStringList { u"0.00"_s, u"0.00"_s } << QList<qint64> { 0, 0 };
        QTest::newRow("no rows") << QStringList {} << QList<qint64> {};
    }

    void sharesAddUpToAHundred()
    {
        QFETCH(QStringList, values);
        QFETCH(QList<qint64>, tenths);
        QList<Decimal> decimals;
        for (const QString &v : values)
            decimals.append(*Decimal::parse(v, 2));
        const QList<qint64> got = PaymentShares::tenthsOfPercent(decimals);
        QCOMPARE(got, tenths);
        qint64 sum = 0;
        for (qint64 t : got)
            sum += t;
        // When the total's units are zero (the zero-total and no-rows cases), the shares must sum
        // to 0. Any other total must sum to exactly 1000, that is 100.0%.
        QCOMPARE(sum, PaymentShares::total(decimals).units == 0 ? 0 : 1000);
        // A value of 125 tenths is shown with one decimal as 12.5. This check does not depend on
        // the row's data.
        QCOMPARE(PaymentShares::percentText(125), QStringLiteral("12.5"));
    }

    void presets_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        // 26 February 2024 is a Monday and 3 March 2024 a Sunday, so the week rows expect weeks to
        // run Monday through Sunday. 1 January 2025 is a Wednesday.
        const QDate monday(2024, 2, 26), sunday(2024, 3, 3), leap(2024, 2, 29), newYear(2025, 1, 1),
            monthEnd(2024, 3, 31);
        QTest::newRow("today") << leap << u"Hoje"_s << leap << leap;
        QTest::newRow("yesterday over a year change")
            << newYear << u"Ontem"_s << QDate(2024, 12, 31) << QDate(2024, 12, 31);
        // On a Monday, this week still runs ahead to the coming Sunday, so the end date can lie
        // after today.
        QTest::newRow("this week on a Monday") << monday << u"Esta semana"_s << monday << sunday;
        QTest::newRow("this week on a Sunday") << sunday << u"Esta semana"_s << monday << sunday;
        // The Sunday 3 March belongs to the week that began on 26 February, so last week is the
        // one from 19 to 25 February.
        QTest::newRow("last week from a Sunday")
            << sunday << u"Semana passada"_s << QDate(2024, 2, 19) << QDate(2024, 2, 25);
        QTest::newRow("last week over a year change")
            << newYear << u"Semana passada"_s << QDate(2024, 12, 23) << QDate(2024, 12, 29);
        QTest::newRow("this month, 29 February") << leap << u"Este mês"_s << QDate(2024, 2, 1) << leap;
        // Counted back from 31 March, last month ends on the leap day, 29 February.
        QTest::newRow("last month ends on 29 February") << monthEnd << u"Mês passado"_s << QDate(2024, 2, 1) << leap;
        QTest::newRow("last month over a year change")
            << newYear << u"Mês passado"_s << QDate(2024, 12, 1) << QDate(2024, 12, 31);
        QTest::newRow("this year") << leap << u"Este ano"_s << QDate(2024, 1, 1) << QDate(2024, 12, 31);
        QTest::newRow("last year") << newYear << u"Ano passado"_s << QDate(2024, 1, 1) << QDate(2024, 12, 31);
        // The range includes today, so 26 December through 1 January is seven days.
        QTest::newRow("last 7 days over a year change")
            << newYear << u"Últimos 7 dias"_s << QDate(2024, 12, 26) << newYear;
        // 2 March through 31 March, both ends included, is 30 days, so the start stays in March.
        QTest::newRow("last 30 days over 29 February")
            << monthEnd << u"Últimos 30 dias"_s << QDate(2024, 3, 2) << monthEnd;
    }

    void presets()
    {
        QFETCH(QDate, today);
        QFETCH(QString, preset);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        // Presets are addressed by their position in names(). indexOf returns -1 for a name that
        // is not in the list, and the next check catches that.
        const int index = int(PeriodPresets::names().indexOf(preset));
        QVERIFY(index >= 0);
        const PeriodPresets::Period p = PeriodPresets::period(index, today);
        QCOMPARE(p.start, start);
        QCOMPARE(p.end, end);
    }

    // Known answers over a real suite, through the real window: for every method the orders
    // add up to the grid's value; an order paid in two methods is under both; accented and
    // empty methods; other types and dates outside the period left out.
    void ordersBehindEachTotal()
    {
        AppFixture app;
        VALORAMA_REQUIRE_SUITE(app.suite);
        TestSuite &s = app.suite;
        const QString pedido = QStringLiteral("Pedido");
        // Only March orders of type Pedido should count. Order 01/1 is split between PIX and card,
        // order 02/7 has an empty method, and order 02/8 is paid in two PIX parts. Order 01/2
        // ("Orçam") and order 01/3 (1 April) must be left out.
        addOrder(s, QStringLiteral("01"), 1, QDate(2008, 3, 1), pedido, QStringLiteral("ANA"), QStringLiteral("30"),
                 QStringLiteral("Cliente Um"));
        addPayment(s, QStringLiteral("01"), 1, QStringLiteral("PIX"), 1, QStringLiteral("10.01"));
        addPayment(s, QStringLiteral("01"), 1, QStringLiteral("CARTÃO DE CRÉDITO"), 2, QStringLiteral("19.99"));
        addOrder(s, QStringLiteral("02"), 7, QDate(2008, 3, 31), pedido, QStringLiteral("BIA"), QStringLiteral("5.5"),
                 QStringLiteral("Cliente Dois"));
        addPayment(s, QStringLiteral("02"), 7, QStringLiteral(""), 1, QStringLiteral("5.50"));
        addOrder(s, QStringLiteral("02"), 8, QDate(2008, 3, 15), pedido, QStringLiteral("BIA"), QStringLiteral("3"));
        addPayment(s, QStringLiteral("02"), 8, QStringLiteral("PIX"), 1, QStringLiteral("1.00"));
        addPayment(s, QStringLiteral("02"), 8, QStringLiteral("PIX"), 2, QStringLiteral("2.00"));
        addOrder(s, QStringLiteral("01"), 2, QDate(2008, 3, 10), QStringLiteral("Orçam"), QStringLiteral("ANA"),
                 QStringLiteral("9"));
        addPayment(s, QStringLiteral("01"), 2, QStringLiteral("PIX"), 1, QStringLiteral("9.00"));
        addOrder(s, QStringLiteral("01"), 3, QDate(2008, 4, 1), pedido, QStringLiteral("ANA"), QStringLiteral("8"));
        addPayment(s, QStringLiteral("01"), 3, QStringLiteral("PIX"), 1, QStringLiteral("8.00"));
        // The window must be shown and a user logged in before any menu action is triggered.
        QVERIFY(app.showAndActivate());
        QVERIFY(app.login(QStringLiteral("admin"), QStringLiteral("1234")));

        MainWindow &form = *app.form;
        form.paymentTotalsAction->trigger();
        ParameterPanel &p = *form.parameterPanel;
        // Replacing the today function fixes the date at 15 April 2008, so "Mês passado" always
        // resolves to March 2008.
        p.periodPresetBox->today = [] { return QDate(2008, 4, 15); };
        p.periodPresetBox->choose(int(PeriodPresets::names().indexOf(QStringLiteral("Mês passado"))));
        // The period boxes show dates as dd/MM/yy.
        QCOMPARE(p.periodStartEdit->text(), QStringLiteral("01/03/08"));
        QCOMPARE(p.periodEndEdit->text(), QStringLiteral("31/03/08"));
        p.runButton->click();
        ChartPanel &chart = *form.chartPanel;
        QVERIFY(chart.isVisible());
        // The expected total is 10.01 + 19.99 + 5.50 + 1.00 + 2.00 = 38.50. The Orçam and April
        // payments are not included.
        QCOMPARE(chart.periodTotalLabel->text(), QStringLiteral("Total do período: 38.50"));

        ClientDataSet &valorFP = app.databases->main.ValorFP;
        QCOMPARE(valorFP.recordCount(), 3);
        QStringList shares;
        for (int row = 0; row < 3; ++row)
            shares << chart.totalsGrid->model()->index(row, 2).data().toString();
        // Card is 19.99/38.50 = 519.22 tenths, PIX is 13.01/38.50 = 337.92 and the empty method is
        // 142.86. The whole parts sum to 998, so PIX (.92) and the empty method (.86) each gain a
        // tenth: 51.9, 33.8, 14.3. Rows are expected in descending value.
        QCOMPARE(shares, (QStringList { QStringLiteral("51.9"), QStringLiteral("33.8"), QStringLiteral("14.3") }));

        // Order 02/8 appears once under PIX with 3.00, the sum of its two parts. It was added
        // without a client name and is expected to show "Cliente".
        QHash<QString, QStringList> expected {
            { QStringLiteral("PIX"),
              { QStringLiteral("01/03/08|01|1|Cliente Um|ANA|10.01"),
                QStringLiteral("15/03/08|02|8|Cliente|BIA|3.00") } },
            { QStringLiteral("CARTÃO DE CRÉDITO"), { QStringLiteral("01/03/08|01|1|Cliente Um|ANA|19.99") } },
            { QString(), { QStringLiteral("31/03/08|02|7|Cliente Dois|BIA|5.50") } },
        };
        PaymentOrdersPanel &orders = *chart.ordersPanel;
        // Each iteration reads the method and value from ValorFP's current rows. This is why the
        // result dataset must keep its three rows after every orders panel is closed.
        for (int row = 0; row < valorFP.recordCount(); ++row) {
            // The row with an empty method looks up the QString() key in the expected hash.
            const QString method = valueToText(valorFP.value(row, valorFP.fieldIndex(QStringLiteral("FORMAPAG"))));
            const QString value = valueToText(valorFP.value(row, valorFP.fieldIndex(QStringLiteral("VALOR"))));
            // Selecting a cell in the row is enough for showOrdersAction to pick that method.
            chart.totalsGrid->setCurrentIndex(chart.totalsGrid->model()->index(row, 0));
            chart.showOrdersAction->trigger();
            QVERIFY(orders.isVisible());
            QStringList lines;
            for (int r = 0; r < orders.Pedidos.recordCount(); ++r) {
                QStringList cells;
                // The six columns are date, station, order, client, attendant and value.
                for (int c = 0; c < 6; ++c)
                    cells << orders.Grid->model()->index(r, c).data().toString();
                lines << cells.join(QLatin1Char('|'));
            }
            QCOMPARE(lines, expected.value(method));
            // The panel's own total, formatted to two decimals, must equal the grid's VALOR text
            // for that method.
            QCOMPARE(orders.result().total.format(QStringLiteral("0.00")), value); // to the cent
            QVERIFY(orders.TotalLine->text().startsWith(QStringLiteral("Total: ") + value));
            // The value column of the orders grid must be read-only.
            QVERIFY(!(orders.Grid->model()->flags(orders.Grid->model()->index(0, 5)) & Qt::ItemIsEditable));
            orders.CloseButton->click();
            QVERIFY(!orders.isVisible());
            QVERIFY(chart.isVisible());
            QCOMPARE(valorFP.recordCount(), 3); // the result panel as it was
        }

        // The commission panel's presets fill its boxes too.
        form.commissionSummaryAction->trigger();
        CommissionPanel &c = *form.commissionPanel;
        // 3 March 2024 is a Sunday, so this checks the same week as the presets row "this week on
        // a Sunday", but through the commission panel's boxes.
        c.periodPresetBox->today = [] { return QDate(2024, 3, 3); };
        c.periodPresetBox->choose(int(PeriodPresets::names().indexOf(QStringLiteral("Esta semana"))));
        QCOMPARE(c.periodStartEdit->text(), QStringLiteral("26/02/24"));
        QCOMPARE(c.periodEndEdit->text(), QStringLiteral("03/03/24"));
    }

    // The orders of one method saved in every format and read back, on pages of "Linhas por
    // Pagina" lines: the text in columns under the store and the page number, PDF with the same
    // lines, HTML as one table, CSV every byte, XLSX with numbers as numbers; all with the total line.
    void ordersListToFiles_data()
    {
        QTest::addColumn<OutputChoice::FileFormat>("format");
        QTest::addColumn<QStringList>("expected");
        const QString title = u"Pedidos pagos em CARTÃO DE CRÉDITO — Pedido, 01/03/08 a 31/03/08"_s;
        const QString store = u"Farmácia Teste    CNPJ: 12.345.678/0001-90"_s;
        // The issue day is known only after saving, so ordersListToFiles swaps
        // OutputReading::PrintDay in these lines for the day returned by save.
        const QString issue = u"Período: 01/03/08 a 31/03/08    Data Emissão: "_s + OutputReading::PrintDay;
        auto heading = [&](int page) {
            // The store is left-justified to 82 minus the page number's length, so each first
            // heading line is 82 characters wide with the page number at its right.
            const QString number = u"Página %1 de 2"_s.arg(page);
            // The title, longer than the line in its font, goes on under it.
            return QStringList { store.leftJustified(82 - number.size()) + number,
                                 u"Pedidos pagos em CARTÃO DE CRÉDITO — Pedido, 01/03/08 a"_s, u"31/03/08"_s, issue,
                                 u"Data       Estação    Pedido    Cliente             Atendente    Valor R$ "_s };
        };
        // Page 1 holds orders 21 and 22, and page 2 holds order 23 and the total. The columns are
        // 11+11+10+20+13+9 = 74 wide, the same as the rule, and "Total" padded to 65 plus the
        // 9-character value also comes to 74. The sum is 1234.50 + 0.15 + 19.99 = 1254.64.
        const QStringList pages = heading(1)
            + QStringList { u"03/03/08   01         21        Farmácia São João   JOÃO         1234.50  "_s,
                            u"04/03/08   02         22        Ana \"Nina\"; Souza   BIA          0.15     "_s,
                            OutputReading::PageBreak }
            + heading(2)
            + QStringList { u"05/03/08   01         23        Drogas & <Cia>      ANA          19.99    "_s,
                            QString(74, u'-'), u"Total"_s.leftJustified(65) + u"1254.64  "_s };
        QTest::newRow("text") << OutputChoice::FileFormat::Text << pages;
        // PDF expects the same lines as text, with trailing spaces removed.
        QTest::newRow("pdf") << OutputChoice::FileFormat::Pdf << OutputReading::withoutTrailingSpaces(pages);
        // HTML holds a single heading and one table with no page breaks. The title stays on one
        // line, and the total row has empty cells up to the value.
        QTest::newRow("html") << OutputChoice::FileFormat::Html
                              << QStringList { store,
                                               title,
                                               issue,
                                               u"Data|Estação|Pedido|Cliente|Atendente|Valor R$"_s,
                                               u"03/03/08|01|21|Farmácia São João|JOÃO|1234.50"_s,
                                               u"04/03/08|02|22|Ana \"Nina\"; Souza|BIA|0.15"_s,
                                               u"05/03/08|01|23|Drogas & <Cia>|ANA|19.99"_s,
                                               u"Total|||||1254.64"_s };
        // CSV starts with a byte order mark, separates fields with semicolons and uses decimal
        // commas. The station is written as ="01" so its leading zero is kept, and the client
        // containing a quote and a semicolon is quoted with its inner quotes doubled.
        QTest::newRow("csv") << OutputChoice::FileFormat::Csv
                             << QStringList { u"\uFEFFData;Estação;Pedido;Cliente;Atendente;Valor R$"_s,
                                              u"03/03/08;\"=\"\"01\"\"\";21;Farmácia São João;JOÃO;1234,50"_s,
                                              u"04/03/08;\"=\"\"02\"\"\";22;\"Ana \"\"Nina\"\"; Souza\";BIA;0,15"_s,
                                              u"05/03/08;\"=\"\"01\"\"\";23;Drogas & <Cia>;ANA;19,99"_s,
                                              u"Total;;;;;1254,64"_s,
                                              QString() };
        // The days as days: the spreadsheets' count of days (39510 is 03/03/2008).
        QTest::newRow("xlsx")
            << OutputChoice::FileFormat::Xlsx
            << QStringList { u"\"Pedidos pagos em CARTÃO DE CRÉDITO — Pedido, 01/03/08 a 31/03/08\""_s,
                             u"\"Farmácia Teste    CNPJ: 12.345.678/0001-90\""_s,
                             u"\"Período: 01/03/08 a 31/03/08\""_s,
                             u"\"Data Emissão: "_s + OutputReading::PrintDay + u'"',
                             QString(),
                             u"\"Data\"|\"Estação\"|\"Pedido\"|\"Cliente\"|\"Atendente\"|\"Valor R$\""_s,
                             u"39510|\"01\"|21|\"Farmácia São João\"|\"JOÃO\"|1234.5"_s,
                             u"39511|\"02\"|22|\"Ana \"Nina\"; Souza\"|\"BIA\"|0.15"_s,
                             u"39512|\"01\"|23|\"Drogas & <Cia>\"|\"ANA\"|19.99"_s, u"\"Total\"|||||1254.64"_s };
    }

    void ordersListToFiles()
    {
        QFETCH(OutputChoice::FileFormat, format);
        QFETCH(QStringList, expected);
        // Every format gets a fresh fixture and suite, so the rows seeded below are the only
        // orders.
        AppFixture app;
        VALORAMA_REQUIRE_SUITE(app.suite);
        TestSuite &s = app.suite;
        const QString card = u"CARTÃO DE CRÉDITO"_s;
        addOrder(s, u"01"_s, 21, QDate(2008, 3, 3), u"Pedido"_s, u"JOÃO"_s, u"1234.5"_s, u"Farmácia São João"_s);
        addPayment(s, u"01"_s, 21, card, 1, u"1234.50"_s);
        addOrder(s, u"02"_s, 22, QDate(2008, 3, 4), u"Pedido"_s, u"BIA"_s, u"0.15"_s, u"Ana \"Nina\"; Souza"_s);
        addPayment(s, u"02"_s, 22, card, 1, u"0.10"_s); // one order paid in two parts
        addPayment(s, u"02"_s, 22, card, 2, u"0.05"_s);
        // Order 23 totals 24.99, but only its 19.99 card part belongs in the card list. The 5.00
        // PIX part must be left out.
        addOrder(s, u"01"_s, 23, QDate(2008, 3, 5), u"Pedido"_s, u"ANA"_s, u"24.99"_s, u"Drogas & <Cia>"_s);
        addPayment(s, u"01"_s, 23, card, 1, u"19.99"_s);
        addPayment(s, u"01"_s, 23, u"PIX"_s, 2, u"5.00"_s);
        QVERIFY(app.showAndActivate());
        QVERIFY(app.login(u"admin"_s, u"1234"_s));
        // Clearing here means that only messages raised by the report and the export can fail the
        // check after saving.
        app.messages.clear();

        MainWindow &form = *app.form;
        form.paymentTotalsAction->trigger();
        ParameterPanel &p = *form.parameterPanel;
        // The period is typed from the field's first position as key clicks, as a user would,
        // rather than set through setText.
        for (DBEdit *edit : { p.periodStartEdit, p.periodEndEdit }) {
            edit->setFocus();
            edit->selectAll();
            edit->home(false);
            QTest::keyClicks(edit, edit == p.periodStartEdit ? u"010308"_s : u"310308"_s);
        }
        QLineEdit *linesPerPage = p.linesPerPageBox->lineEdit();
        linesPerPage->setFocus();
        linesPerPage->selectAll();
        QTest::keyClicks(linesPerPage, u"3"_s);
        QTest::keyClick(linesPerPage, Qt::Key_Delete); // what the box completed the number to
        QCOMPARE(p.linesPerPageBox->currentText(), u"3"_s); // the heading and two orders a page
        QTest::mouseClick(p.runButton, Qt::LeftButton);
        ChartPanel &chart = *form.chartPanel;
        QVERIFY(chart.isVisible());
        // match finds the card's row by its display text in column 0. value(0) gives an invalid
        // index when there is no match, and the next check catches that.
        const QModelIndex cardRow
            = chart.totalsGrid->model()
                  ->match(chart.totalsGrid->model()->index(0, 0), Qt::DisplayRole, card, 1, Qt::MatchExactly)
                  .value(0);
        QVERIFY(cardRow.isValid());
        const QPoint at = chart.totalsGrid->visualRect(cardRow).center();
        // The row is clicked first, then double-clicked at the same point, both at the centre of
        // the card's row in the viewport.
        QTest::mouseClick(chart.totalsGrid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(chart.totalsGrid->viewport(), Qt::LeftButton, {}, at);
        PaymentOrdersPanel &orders = *chart.ordersPanel;
        // The check polls until the panel appears, rather than expecting it to be visible the
        // moment the double click returns.
        QTRY_VERIFY2(orders.isVisible(), "the orders of the card opened by a double click");

        // The directory and the saved file are removed when dir goes out of scope at the end of
        // the test.
        QTemporaryDir dir;
        const QString file = dir.filePath(u"pedidos."_s + OutputChoice::extension(format));
        const QDate day = OutputReading::save(orders.PrintButton, format, file);
        // Any message shown during the save fails the test, with all message texts joined by "|"
        // in the failure output.
        QVERIFY2(app.messages.texts.isEmpty(), qPrintable(app.messages.texts.join(QLatin1Char('|'))));
        QCOMPARE(OutputReading::readBack(format, file),
                 expected.replaceInStrings(OutputReading::PrintDay, Formats::date(day)));
    }
};

// QTEST_MAIN supplies main(). The .moc include below is needed because this Q_OBJECT class is
// declared in a .cpp file.
QTEST_MAIN(TestPaymentExtras)
#include "tst_paymentextras.moc"
