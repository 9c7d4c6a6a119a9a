// The quantity and sales reports and "Comissões / Detalhado" as a user reaches them: the menu
// items, the grouping chosen by keyboard, the run button, the drill-down by double click, Enter
// and the grid's menu, Escape and Tab, printing to files.
#include "AppFixture.h"
#include "SuiteSeed.h"
#include "TestSuite.h"

#include "app/MainWindow.h"
#include "app/commissions/CommissionPanel.h"
#include "app/payments/ParameterPanel.h"
#include "app/payments/PieView.h"
#include "app/sales/SalesPanel.h"
#include "data/DataSetTableModel.h"
#include "platform/DBEdit.h"
#include "platform/DBGrid.h"
#include "platform/PeriodPresetBox.h"
#include "platform/printing/PrintJob.h"

#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace valorama;
using namespace valorama::test;
using namespace Qt::StringLiterals;

// Each private slot runs between init and cleanup, so every slot starts from a freshly seeded
// suite with three March 2026 orders and a logged-in window, and no state carries from one slot to
// the next.
class TestSalesWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> app;

    // These accessors dereference app, so they are valid only after init has built the fixture and
    // before cleanup resets it.
    MainWindow &form() { return *app->form; }
    ParameterPanel &parameters() { return *form().parameterPanel; }
    SalesPanel &sales() { return *form().salesPanel; }
    // The drill-down list is itself a SalesPanel nested in the sales panel, so it has the same
    // members (grid, titleLabel, totalLabel, exitButton) as the panel that opens it.
    SalesPanel &orders() { return *sales().ordersView; }

    // Inserts one order for station '01' whose client is named "Cliente <number>". The grids then
    // show it as "01.<number>", for example 01.2 for order 2.
    void order(int number, const QDate &date, const QString &attendant, const QString &seller, const QString &doctor,
               const QString &crm, const QString &agreement, int formulas, const QString &gross,
               const QString &discount, const QString &value)
    {
        // Empty arguments become a null Value rather than an empty string. Order 2 therefore has
        // no seller and no CRM, which shows as an empty cell in the grids and as ";;" in the CSV.
        auto orNull = [](const QString &text) { return text.isEmpty() ? Value {} : Value { text }; };
        // The money arguments are passed as text and cast to NUMERIC(15,2) by the database, so
        // "160" is stored as 160.00 with no floating-point step on the client side.
        app->suite.exec(u"insert into PEDIDOS (ESTACAO, NPEDIDO, NOME, DATAPEDIDO, TIPOPEDIDO, RECEBIDOPOR, VENDEDOR, "
                        "MEDICO, CRM, CONVENIO, QDEFORMULAS, PRECOTOTAL, DESCONTO, PRECOFINAL) values ('01', ?, ?, ?, "
                        "'Pedido', ?, ?, ?, ?, ?, ?, CAST(? AS NUMERIC(15,2)), CAST(? AS NUMERIC(15,2)), "
                        "CAST(? AS NUMERIC(15,2)))"_s,
                        { qint64(number), u"Cliente %1"_s.arg(number), date, orNull(attendant), orNull(seller),
                          orNull(doctor), orNull(crm), orNull(agreement), qint64(formulas), gross, discount, value });
    }

    // Selecting all and then home(false) drops the selection and leaves the cursor at the first
    // position, so the typed digits fill the field from its start. The typed "010326" later reads
    // back as "01/03/26".
    static void typeInto(QLineEdit *edit, const QString &digits)
    {
        edit->setFocus();
        edit->selectAll();
        edit->home(false);
        QTest::keyClicks(edit, digits);
    }

    // The menu item and March typed; the run button clicked.
    void runMarch(QAction *item)
    {
        // The menu item must show the parameter panel before the dates are typed. The period
        // 01/03/26 to 31/03/26 covers all three seeded orders.
        item->trigger();
        QVERIFY(parameters().isVisible());
        typeInto(parameters().periodStartEdit, u"010326"_s);
        typeInto(parameters().periodEndEdit, u"310326"_s);
        QTest::mouseClick(parameters().runButton, Qt::LeftButton);
    }

    // Joins each row's display texts with '|'. columns limits the width: with 2, only the date and
    // the order number are kept, as in "20/03/26|01.2". The text compared is the model's data, not
    // the painted cells.
    static QStringList gridRows(const QTableView *grid, int columns = 100)
    {
        QStringList rows;
        const QAbstractItemModel *m = grid->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount() && c < columns; ++c)
                cells << m->index(r, c).data().toString();
            rows << cells.join(u'|');
        }
        return rows;
    }

    // Every output dialog raised by a print is answered with a file in folder. asked is captured
    // by reference, so assigning a new name between clicks (pedidos.txt, then pedidos.csv)
    // redirects the next print without installing the chooser again. A name ending in ".txt" gives
    // Text, and any other name gives Csv.
    void chooseFiles(const QString &folder, QString &asked)
    {
        PrintJob::setChooser([&asked, folder](const PrintJob &) {
            OutputChoice file;
            file.destination = OutputChoice::Destination::File;
            file.format = asked.endsWith(u".txt"_s) ? OutputChoice::FileFormat::Text : OutputChoice::FileFormat::Csv;
            file.fileName = folder + u"/"_s + asked;
            return std::optional<OutputChoice>(file);
        });
    }

    // If the file cannot be opened, readAll yields nothing and the result is an empty string, so a
    // failed print shows up as a failed contains() check.
    static QString read(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }

private slots:
    // The seeded rate of 2.5 for MP is what makes BIA's 80.00 order give the 2.00 commission
    // checked in theCommissionDetail.
    void init()
    {
        app = std::make_unique<AppFixture>();
        VALORAMA_REQUIRE_SUITE(app->suite);
        addStore(app->suite, StoreA);
        setRate(app->suite, u"MP"_s, 2.5);
        order(1, QDate(2026, 3, 5), u"ANA"_s, u"RAFAEL"_s, u"DRA. CÉLIA"_s, u"CRM/RJ 9"_s, {}, 2, u"160"_s, u"10"_s,
              u"150"_s);
        order(2, QDate(2026, 3, 20), u"BIA"_s, {}, u"DR. JOÃO"_s, {}, u"UNIMED"_s, 1, u"80"_s, u"0"_s, u"80"_s);
        order(3, QDate(2026, 3, 20), u"ANA"_s, u"RAFAEL"_s, u"DRA. CÉLIA"_s, {}, {}, 1, u"20"_s, u"0"_s, u"20"_s);
        QVERIFY(app->showAndActivate());
        QVERIFY(app->login(u"admin"_s, u"1234"_s));
        // Pinning both panels' preset clock to 10 April 2026 keeps the period presets the same on
        // every run.
        parameters().periodPresetBox->today = [] { return QDate(2026, 4, 10); };
        form().commissionPanel->periodPresetBox->today = [] { return QDate(2026, 4, 10); };
        // Clearing the messages means each slot sees only the messages its own steps raise.
        app->messages.clear();
    }

    void cleanup()
    {
        // The chooser is cleared before the fixture goes away, so it cannot outlive the test that
        // installed it or the asked string it refers to.
        PrintJob::setChooser({});
        app.reset();
    }

    // The order count has no grouping box and gives one row per day of March, 31 in all, with row
    // 4 being 5 March. 20 March holds orders 2 and 3: 2 orders, 1+1 formulas, 80+20 = 100.00, and
    // a mean of 50.00. The totals are 3 orders, 4 formulas, 250.00, and 250/3 = 83.33. A day
    // without orders leaves the last cell blank.
    void theOrderCount()
    {
        runMarch(form().orderCountAction);
        QVERIFY2(app->messages.texts.isEmpty(), qPrintable(app->messages.texts.join(u'|')));
        QCOMPARE(parameters().titleLabel->text(), u"Parâmetros do relatório: Quantidade de Pedidos"_s);
        QVERIFY(!parameters().groupingBox->isVisible());
        QVERIFY(sales().isVisible());
        QCOMPARE(sales().titleLabel->text(), u"Quantidade de Pedidos (Pedido)"_s);
        const QStringList rows = gridRows(sales().grid);
        QCOMPARE(rows.size(), 31);
        QCOMPARE(rows[4], u"05/03/26|1|2|150.00|150.00"_s);
        QCOMPARE(rows[5], u"06/03/26|0|0|0.00|"_s);
        QCOMPARE(rows[19], u"20/03/26|2|2|100.00|50.00"_s);
        QCOMPARE(sales().totalLabel->text(), u"Pedidos: 3   Fórmulas: 4   Valor: 250.00   Ticket médio: 83.33"_s);
        QVERIFY(sales().barChart->isVisible());
        QVERIFY(!sales().pie->isVisible());
        QVERIFY(sales().barChart->accessibleDescription().contains(u"20/03/26: 2 pedidos"_s));

        // The listing and the chart's table as files.
        const QString folder = app->suite.folder();
        QString asked = u"pedidos.txt"_s;
        chooseFiles(folder, asked);
        QTest::mouseClick(sales().printListingButton, Qt::LeftButton);
        QVERIFY2(app->messages.texts.isEmpty(), qPrintable(app->messages.texts.join(u'|')));
        QVERIFY2(read(folder + u"/pedidos.txt"_s).contains(u"Quantidade de Pedidos"_s),
                 qPrintable(read(folder + u"/pedidos.txt"_s)));
        asked = u"pedidos.csv"_s;
        QTest::mouseClick(sales().printChartButton, Qt::LeftButton);
        // The CSV uses ';' as the separator and a decimal comma, unlike the grid's "100.00".
        QVERIFY2(read(folder + u"/pedidos.csv"_s).contains(u"20/03/26;2;2;100,00;50,00"_s),
                 qPrintable(read(folder + u"/pedidos.csv"_s)));

        // Another report from the menu: its parameters over the result put away.
        form().salesSummaryAction->trigger();
        QVERIFY(!sales().isVisible());
        // Looking up the widget at the panel's centre proves the parameter panel is on top and
        // visible to the user, not merely flagged as visible.
        QWidget *seen = parameters().parentWidget()->childAt(parameters().geometry().center());
        QVERIFY2(seen == &parameters() || parameters().isAncestorOf(seen),
                 qPrintable(seen ? seen->objectName() : u"nothing"_s));
    }

    // "Agrupar por" reached by Tab after the order type and chosen by keyboard; the lines'
    // orders by double click, Enter and the grid's menu; Tab inside the view, Escape out of it.
    void theSummaryAndItsOrders()
    {
        // In the grouping box, index 0 is Atendente, two Downs reach Médico, and index 3 is
        // Convênio, as aMissingColumn relies on.
        form().salesSummaryAction->trigger();
        QCOMPARE(parameters().titleLabel->text(), u"Parâmetros do relatório: Vendas - Resumido"_s);
        typeInto(parameters().periodStartEdit, u"010326"_s);
        typeInto(parameters().periodEndEdit, u"310326"_s);
        parameters().orderTypeBox->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(parameters().groupingBox));
        QTest::keyClick(parameters().groupingBox, Qt::Key_Down);
        QTest::keyClick(parameters().groupingBox, Qt::Key_Down);
        QCOMPARE(parameters().groupingBox->currentText(), u"Médico"_s);
        // Enter walks on to the run button, which Space presses.
        QTest::keyClick(parameters().groupingBox, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(parameters().runButton));
        QTest::keyClick(parameters().runButton, Qt::Key_Space);
        QVERIFY2(app->messages.texts.isEmpty(), qPrintable(app->messages.texts.join(u'|')));
        QCOMPARE(sales().titleLabel->text(), u"Vendas por Médico (Pedido)"_s);
        // DRA. CÉLIA has orders 1 and 3: 2 orders, 2+1 = 3 formulas, 160+20 = 180.00 gross, 10.00
        // discount, 170.00 net, 85.00 per order, and 170/250 = 68.0% of the value. DR. JOÃO has
        // 80/250 = 32.0%.
        QCOMPARE(gridRows(sales().grid),
                 (QStringList { u"DRA. CÉLIA|CRM/RJ 9|2|3|180.00|10.00|170.00|85.00|68.0"_s,
                                u"DR. JOÃO||1|1|80.00|0.00|80.00|80.00|32.0"_s }));
        QCOMPARE(sales().totalLabel->text(), u"Pedidos: 3   Valor: 250.00   Ticket médio: 83.33"_s);
        QCOMPARE(sales().pie->accessibleDescription(), u"DRA. CÉLIA 170; DR. JOÃO 80"_s);
        QVERIFY(!sales().barChart->isVisible());
        // The summary also leaves its result in the VALORPORFP work table, which is read straight
        // from the suite here.
        QCOMPARE(app->suite.textRows(u"select MEDICO, VALOR, QDEPEDIDOS from VALORPORFP order by VALOR desc"_s),
                 (QStringList { u"DRA. CÉLIA|170.00|2"_s, u"DR. JOÃO|80.00|1"_s }));

        // A double click on the first line lists its orders.
        const QPoint at = sales().grid->visualRect(sales().grid->model()->index(0, 0)).center();
        // The single click first makes row 0 current, so the double click drills into DRA. CÉLIA's
        // line.
        QTest::mouseClick(sales().grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(sales().grid->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(orders().isVisible());
        QCOMPARE(orders().titleLabel->text(), u"Vendas - Detalhado (Pedido) — Médico: DRA. CÉLIA"_s);
        QCOMPARE(gridRows(orders().grid),
                 (QStringList { u"05/03/26|01.1|Cliente 1|DRA. CÉLIA|ANA|RAFAEL|2|160.00|10.00|150.00"_s,
                                u"20/03/26|01.3|Cliente 3|DRA. CÉLIA|ANA|RAFAEL|1|20.00|0.00|20.00"_s }));
        QCOMPARE(orders().totalLabel->text(),
                 u"Pedidos: 2   Fórmulas: 3   Valor bruto: 180.00   Desconto: 10.00   Valor: 170.00"_s);
        QVERIFY(!orders().printChartButton->isVisible());
        QList<QWidget *> visited;
        // Six Tabs must keep the focus inside the orders view and cycle through exactly three
        // distinct widgets, never escaping to the summary beneath it.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(orders().isAncestorOf(QApplication::focusWidget()));
            if (!visited.contains(QApplication::focusWidget()))
                visited << QApplication::focusWidget();
        }
        QCOMPARE(visited.size(), 3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!orders().isVisible());
        // Closing the orders view with Escape hands the focus back to the summary grid, which is
        // why the following Down and Return act on that grid.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(sales().grid));

        // Enter on the second line, and the grid's menu.
        QTest::keyClick(sales().grid, Qt::Key_Down);
        QTest::keyClick(sales().grid, Qt::Key_Return);
        QVERIFY(orders().isVisible());
        QCOMPARE(gridRows(orders().grid, 2), QStringList { u"20/03/26|01.2"_s });
        QTest::mouseClick(orders().exitButton, Qt::LeftButton);
        QVERIFY(!orders().isVisible());
        // The context-menu signal is emitted directly with the first line's point. The menu
        // appears through the event loop, so its visibility is polled.
        emit sales().grid->customContextMenuRequested(at);
        QTRY_VERIFY(sales().gridMenu->isVisible());
        QTest::keyClick(sales().gridMenu, Qt::Key_Down);
        QTest::keyClick(sales().gridMenu, Qt::Key_Return);
        QTRY_VERIFY(orders().isVisible());

        // The orders as a file.
        const QString folder = app->suite.folder();
        QString asked = u"grupo.csv"_s;
        chooseFiles(folder, asked);
        QTest::mouseClick(orders().printListingButton, Qt::LeftButton);
        const QString list = read(folder + u"/grupo.csv"_s);
        // Text cells such as 01.2 and Cliente 2 are written as ="..." with the quotes doubled, so
        // a spreadsheet keeps them as text. Order 2's null seller gives the empty field between
        // BIA and the formula count.
        QVERIFY2(list.contains(u"20/03/26;\"=\"\"01.2\"\"\";\"=\"\"Cliente 2\"\"\";DR. JOÃO;BIA;;1;80,00;0,00;80,00"_s),
                 qPrintable(list));
    }

    void theDetailFromTheMenu()
    {
        // A list of orders is set against no other period.
        parameters().comparisonBox->setCurrentIndex(1);
        runMarch(form().salesDetailAction);
        QVERIFY(!parameters().comparisonBox->isEnabled());
        QVERIFY(sales().comparisonLabel->text().isEmpty());
        // Another report has the choice as it was.
        form().salesSummaryAction->trigger();
        QVERIFY(parameters().comparisonBox->isEnabled());
        QCOMPARE(parameters().comparisonBox->currentIndex(), 1);
        parameters().comparisonBox->setCurrentIndex(0);
        form().salesDetailAction->trigger();
        QTest::mouseClick(parameters().runButton, Qt::LeftButton);
        QVERIFY2(app->messages.texts.isEmpty(), qPrintable(app->messages.texts.join(u'|')));
        QCOMPARE(gridRows(sales().grid, 2),
                 (QStringList { u"05/03/26|01.1"_s, u"20/03/26|01.2"_s, u"20/03/26|01.3"_s }));
        QVERIFY(!sales().printChartButton->isVisible());
        QVERIFY(!sales().pie->isVisible() && !sales().barChart->isVisible());
        // Enter on a line of the detail lists nothing more.
        QTest::keyClick(sales().grid, Qt::Key_Return);
        QVERIFY(!orders().isVisible());
        QTest::mouseClick(sales().exitButton, Qt::LeftButton);
        QVERIFY(!sales().isVisible());
    }

    // "Comissões / Detalhado": the attendants of the typed period in the box, reached by Tab,
    // and "Detalhar" gives the rows the summary's "Detalhar comissão" gives.
    void theCommissionDetail()
    {
        form().commissionDetailAction->trigger();
        CommissionPanel &panel = *form().commissionPanel;
        QVERIFY(panel.isVisible());
        QVERIFY(panel.attendantBox->isVisible() && panel.detailButton->isVisible());
        QVERIFY(!panel.comparisonBox->isVisible());
        typeInto(panel.periodStartEdit, u"010326"_s);
        typeInto(panel.periodEndEdit, u"310326"_s);
        // The box is filled from the typed period: ANA (orders 1 and 3) and BIA (order 2), with
        // ANA first.
        QCOMPARE(panel.attendantBox->count(), 2);
        QCOMPARE(panel.attendantBox->itemText(0), u"ANA"_s);
        panel.periodPresetBox->setFocus();
        QTest::keyClick(panel.periodPresetBox, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(panel.attendantBox));
        QTest::keyClick(panel.attendantBox, Qt::Key_Down);
        QCOMPARE(panel.attendantBox->currentText(), u"BIA"_s);
        QTest::keyClick(panel.attendantBox, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(panel.detailButton));
        QTest::keyClick(panel.detailButton, Qt::Key_Return);
        QVERIFY2(app->messages.texts.isEmpty(), qPrintable(app->messages.texts.join(u'|')));
        QVERIFY(panel.detailPanel->isVisible());
        QCOMPARE(panel.detailTitle->text(), u"Detalhamento da comissão de BIA"_s);
        const QStringList fromDetail = app->suite.textRows(u"select ATENDENTE, PEDIDO, DATA, VALOR, COMISSAO from "
                                                           "REL_COMISSDET order by PEDIDO"_s);
        // Only order 2 belongs to BIA, and 80.00 × 2.5% = 2.00.
        QCOMPARE(fromDetail, QStringList { u"BIA|01.2|20/03/26|80.00|2.00"_s });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!panel.detailPanel->isVisible());

        // The same rows as the summary's own "Detalhar comissão" on BIA's line.
        const DataSetTableModel &summary = *panel.summaryGrid->dataModel();
        // Row 1 of the summary is BIA, so the summary's own action runs for the same attendant,
        // and its REL_COMISSDET rows must equal those from the Detalhar button.
        QCOMPARE(summary.index(1, 0).data().toString(), u"BIA"_s);
        panel.summaryGrid->setCurrentIndex(summary.index(1, 0));
        panel.detailCommissionAction->trigger();
        QCOMPARE(app->suite.textRows(u"select ATENDENTE, PEDIDO, DATA, VALOR, COMISSAO from REL_COMISSDET "
                                     "order by PEDIDO"_s),
                 fromDetail);
        panel.closeDetailButton->click();

        // Another period: the box follows it; none without orders.
        typeInto(panel.periodStartEdit, u"010126"_s);
        typeInto(panel.periodEndEdit, u"310126"_s);
        // January 2026 has no orders, so the box is empty and Detalhar answers with a message
        // instead of opening the detail.
        QCOMPARE(panel.attendantBox->count(), 0);
        QTest::mouseClick(panel.detailButton, Qt::LeftButton);
        QCOMPARE(app->messages.texts, QStringList { u"Nenhum atendente tem pedidos no período."_s });

        // The summary's item puts the comparison back in the attendant's place.
        form().commissionSummaryAction->trigger();
        QVERIFY(panel.comparisonBox->isVisible());
        QVERIFY(!panel.attendantBox->isVisible());
        // A period calculated there: the detail's item, the panel still up, lists its attendants.
        typeInto(panel.periodStartEdit, u"010326"_s);
        typeInto(panel.periodEndEdit, u"310326"_s);
        QTest::mouseClick(panel.calculateButton, Qt::LeftButton);
        form().commissionDetailAction->trigger();
        // The period calculated in the summary carries over to the detail item, and its attendant
        // box is refilled from that period.
        QCOMPARE(panel.periodStartEdit->text(), u"01/03/26"_s);
        QCOMPARE(panel.attendantBox->count(), 2);
    }

    // A column the suite lacks: the message names it and the report; the panel stays for
    // another try, and a report that does not read it still runs.
    void aMissingColumn()
    {
        app->suite.closeAttachments();
        app->suite.exec(u"alter table PEDIDOS drop CONVENIO"_s);
        form().salesSummaryAction->trigger();
        // Index 3 is the Convênio grouping. The second trigger inside runMarch keeps this choice,
        // so the run reads the dropped column and fails with the message naming it.
        parameters().groupingBox->setCurrentIndex(3);
        runMarch(form().salesSummaryAction);
        QCOMPARE(app->messages.texts,
                 QStringList { u"A tabela PEDIDOS deste banco de dados não tem a coluna CONVENIO: o relatório "
                               "\"Vendas por Convênio\" não foi calculado."_s });
        QVERIFY(parameters().isVisible());
        QVERIFY(!sales().isVisible());
        app->messages.clear();
        // Index 0, Atendente, does not read CONVENIO, so the same panel runs it without any
        // message.
        parameters().groupingBox->setCurrentIndex(0);
        QTest::mouseClick(parameters().runButton, Qt::LeftButton);
        QVERIFY2(app->messages.texts.isEmpty(), qPrintable(app->messages.texts.join(u'|')));
        QCOMPARE(sales().titleLabel->text(), u"Vendas por Atendente (Pedido)"_s);
    }
};

// QTEST_MAIN builds the application object and runs the private slots in declaration order. The
// moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSalesWindow)
#include "tst_saleswindow.moc"
