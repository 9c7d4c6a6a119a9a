// "Valor Total Pago" and "Valor Total em Aberto por Forma de Pagamento" as a user reaches them:
// the menu items, the parameter panel's boxes by keyboard, the run button, the drill-down by
// double click, Enter and the grid's menu, Escape and Tab, printing to files.
#include "AppFixture.h"
#include "SuiteSeed.h"
#include "TestSuite.h"

#include "app/MainWindow.h"
#include "app/payments/ChartPanel.h"
#include "app/payments/EvolutionPanel.h"
#include "app/payments/ParameterPanel.h"
#include "app/payments/PaymentStatusPanel.h"
#include "app/payments/PaymentStatusPaymentsPanel.h"
#include "app/payments/PieView.h"
#include "platform/DBEdit.h"
#include "platform/PeriodPresetBox.h"
#include "platform/printing/PrintJob.h"

#include <QAction>
#include <QApplication>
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

// Drives the payment status reports through the main window as a user would, with a fresh fixture
// and the same four seeded payments for each test; helpers reach the panels through the window and
// read grids as text.
class TestPaymentStatusWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> app;

    // Each accessor goes through the fixture's window, so none may be used after cleanup has reset
    // the fixture.
    MainWindow &form() { return *app->form; }
    ParameterPanel &parameters() { return *form().parameterPanel; }
    PaymentStatusPanel &status() { return *form().statusPanel; }
    // The drill-down view is reached through the status panel, not the window.
    PaymentStatusPaymentsPanel &payments() { return *status().paymentsView; }

    // Adds one payment of station '01'. An empty due date, paid value or paid date becomes NULL
    // through NULLIF, so for example payment(1, "BOLETO", 2, "50.00", "2026-03-10", "", "") leaves
    // the row unpaid; each parameter is first cast to VARCHAR(10) so NULLIF compares text.
    void payment(int order, const QString &method, int code, const QString &value, const QString &due,
                 const QString &paid, const QString &paidOn)
    {
        app->suite.exec(u"insert into PAGPEDID (ESTACAO, NPEDIDO, FORMAPAG, CODPAGPED, VALOR, DATAVENC, VALORPAGO, "
                        "DATAPAGTO) values ('01', ?, ?, ?, CAST(? AS NUMERIC(15,2)), CAST(NULLIF(CAST(? AS VARCHAR(10)), '') AS DATE), "
                        "CAST(NULLIF(CAST(? AS VARCHAR(10)), '') AS NUMERIC(15,2)), "
                        "CAST(NULLIF(CAST(? AS VARCHAR(10)), '') AS DATE))"_s,
                        { qint64(order), method, qint64(code), value, due, paid, paidOn });
    }

    // Types digits as a user would, with no separators; the edit itself shows "010326" as
    // "01/03/26", as aWrongPosition checks.
    static void typeInto(QLineEdit *edit, const QString &digits)
    {
        edit->setFocus();
        edit->selectAll();
        // home(false) leaves the cursor at the start with no selection, so the digits are typed
        // from the first position.
        edit->home(false);
        QTest::keyClicks(edit, digits);
    }

    // The menu item, March typed, then Enter through the boxes to the run button.
    void runMarch(QAction *item, const QString &position = {})
    {
        // Given a position, the run goes by keyboard only; without one, the button is clicked with
        // the mouse.
        item->trigger();
        QVERIFY(parameters().isVisible());
        typeInto(parameters().periodStartEdit, u"010326"_s);
        typeInto(parameters().periodEndEdit, u"310326"_s);
        if (!position.isEmpty()) {
            // From the order type, Tab reaches "Posição em" before the comparison.
            parameters().orderTypeBox->setFocus();
            // Focus is checked after each key, so a change in tab order fails here rather than in
            // the typing that follows.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(parameters().positionEdit));
            typeInto(parameters().positionEdit, position);
            // Enter walks on to the run button, which Enter then presses.
            QTest::keyClick(parameters().positionEdit, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(parameters().runButton));
            QTest::keyClick(parameters().runButton, Qt::Key_Space);
        } else {
            QTest::mouseClick(parameters().runButton, Qt::LeftButton);
        }
    }

    // Reads each row's display text, joined by '|', e.g. "PIX|100.00|90.9", so a whole grid
    // compares as one list.
    QStringList gridRows(const QTableView *grid)
    {
        QStringList rows;
        const QAbstractItemModel *m = grid->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            rows << cells.join(u'|');
        }
        return rows;
    }

    // Clicks the centre of the first row whose first column equals the method, and fails the test
    // if no row does.
    void selectMethod(const QString &method)
    {
        const QAbstractItemModel *m = status().grid->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == method) {
                QTest::mouseClick(status().grid->viewport(), Qt::LeftButton, {},
                                  status().grid->visualRect(m->index(r, 0)).center());
                return;
            }
        QFAIL(qPrintable(u"no line %1"_s.arg(method)));
    }

private slots:
    // Seeds order 1 (150: PIX 100 paid on 05/03, BOLETO 50 due 10/03 unpaid) and order 2 (80:
    // BOLETO 30 due 20/04 with 10 paid, BOLETO 50 due 15/01 unpaid). Together that is 230 sold and
    // 110 paid.
    void init()
    {
        app = std::make_unique<AppFixture>();
        VALORAMA_REQUIRE_SUITE(app->suite);
        TestSuite &s = app->suite;
        addOrder(s, u"01"_s, 1, QDate(2026, 3, 5), u"Pedido"_s, u"ANA"_s, u"150"_s, u"José"_s);
        payment(1, u"PIX"_s, 1, u"100.00"_s, u"2026-03-05"_s, u"100.00"_s, u"2026-03-05"_s);
        payment(1, u"BOLETO"_s, 2, u"50.00"_s, u"2026-03-10"_s, u""_s, u""_s);
        addOrder(s, u"01"_s, 2, QDate(2026, 3, 20), u"Pedido"_s, u"BIA"_s, u"80"_s, u"Maria"_s);
        payment(2, u"BOLETO"_s, 1, u"30.00"_s, u"2026-04-20"_s, u"10.00"_s, u"2026-03-25"_s);
        payment(2, u"BOLETO"_s, 2, u"50.00"_s, u"2026-01-15"_s, u""_s, u""_s);
        QVERIFY(app->showAndActivate());
        QVERIFY(app->login(u"admin"_s, u"1234"_s));
        // A fixed today keeps the period presets the same on every run.
        parameters().periodPresetBox->today = [] { return QDate(2026, 4, 10); };
        // Clears whatever was reported while showing the window and logging in, so each test
        // checks only its own messages.
        app->messages.clear();
    }

    // The chooser is reset before the fixture goes, so a later test never writes files through
    // this test's chooser.
    void cleanup()
    {
        PrintJob::setChooser({});
        app.reset();
    }

    void thePaidReport()
    {
        runMarch(form().paidTotalsAction);
        QVERIFY2(app->messages.texts.isEmpty(), qPrintable(app->messages.texts.join(u'|')));
        QVERIFY(status().isVisible());
        QVERIFY(!form().chartPanel->isVisible());
        QCOMPARE(parameters().runButton->text(), u"Valor Total Pago por Forma de Pagamento"_s);
        QCOMPARE(status().titleLabel->text(), u"Valor Total Pago por Forma de Pagamento (Pedido)"_s);
        // Shares are of the amount paid: PIX 100 / 110 = 90.9%, BOLETO 10 / 110 = 9.1%.
        QCOMPARE(gridRows(status().grid), (QStringList { u"PIX|100.00|90.9"_s, u"BOLETO|10.00|9.1"_s }));
        // 110 paid of 230 sold gives 47.8%.
        QCOMPARE(status().totalLabel->text(), u"Total pago: 110.00 de 230.00 vendidos (47.8%)"_s);
        QCOMPARE(status().pie->accessibleDescription(), u"PIX 100; BOLETO 10"_s);
        QVERIFY(status().evolutionButton->isVisible());
        // The work rows, every column.
        QCOMPARE(app->suite.textRows(u"select FORMAPAG, VALOR, VALORPAGO, VALORNAOPAGO, QDEPEDIDOS from VALORPORFP "
                                     "order by FORMAPAG"_s),
                 (QStringList { u"BOLETO|130.00|10.00|120.00|2"_s, u"PIX|100.00|100.00|0.00|1"_s }));

        // Its evolution: the amounts paid per day of the order.
        QTest::mouseClick(status().evolutionButton, Qt::LeftButton);
        QVERIFY(status().evolutionView->isVisible());
        QVERIFY(status().evolutionView->Title->text().startsWith(u"Evolução do valor pago por dia"_s));
        // Bars are indexed from day 1 at index 0, so index 4 is 05/03 and index 19 is 20/03. The
        // 10 paid on 25/03 shows under order 2's date, 20/03.
        QCOMPARE(status().evolutionView->barText(4), u"05/03/26: total R$ 100.00"_s);
        QCOMPARE(status().evolutionView->barText(19), u"20/03/26: total R$ 10.00"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!status().evolutionView->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(status().evolutionButton));

        // Another report from the menu: its parameters come up where the user sees them, not
        // under the result.
        form().unpaidTotalsAction->trigger();
        QVERIFY(!status().isVisible());
        QWidget *client = parameters().parentWidget();
        QWidget *seen = client->childAt(parameters().geometry().center());
        QVERIFY2(seen == &parameters() || parameters().isAncestorOf(seen),
                 qPrintable(seen ? seen->objectName() : u"nothing"_s));
    }

    // Position 31/03/26. BOLETO holds 50 due 10/03 (21 days overdue), 50 due 15/01 (75 days
    // overdue), and 20 still owed on the 30 due 20/04, which is not yet due. That gives 120 open,
    // of which 100 is overdue and 20 is not yet due.
    void theOpenReportAndItsDrillDown()
    {
        runMarch(form().unpaidTotalsAction, u"310326"_s);
        QVERIFY2(app->messages.texts.isEmpty(), qPrintable(app->messages.texts.join(u'|')));
        QVERIFY(status().isVisible());
        QCOMPARE(parameters().titleLabel->text(),
                 u"Parâmetros do relatório: Valor Total em Aberto por Forma de Pagamento"_s);
        // 50 due 10/03 (21 days), 20 of 30 due 20/04, 50 due 15/01 (75 days).
        QCOMPARE(gridRows(status().grid),
                 QStringList { u"BOLETO|120.00|20.00|100.00|50.00|0.00|50.00|0.00|100.0"_s });
        QCOMPARE(status().totalLabel->text(),
                 u"Total em aberto: 120.00   Vencido: 100.00   Posição em 31/03/26"_s);
        // No evolution is offered for the open report.
        QVERIFY(!status().evolutionButton->isVisible());

        // A double click lists the payments, oldest due date first, their total the line's.
        selectMethod(u"BOLETO"_s);
        // The point of the first cell is kept for the context-menu request further down.
        const QPoint at = status().grid->visualRect(status().grid->model()->index(0, 0)).center();
        QTest::mouseDClick(status().grid->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(payments().isVisible());
        // The not-yet-due payment shows 0 days, and the order reads as station and order number,
        // e.g. "01.2".
        QCOMPARE(gridRows(payments().grid),
                 (QStringList { u"15/01/26|75|01.2|Maria|BIA|50.00|0.00|50.00"_s,
                                u"10/03/26|21|01.1|José|ANA|50.00|0.00|50.00"_s,
                                u"20/04/26|0|01.2|Maria|BIA|30.00|10.00|20.00"_s }));
        QCOMPARE(payments().totalLabel->text(), u"Total: 120.00 (3 pagamentos)"_s);
        QVERIFY(!payments().differenceLabel->isVisible());
        // Tab stays in the view; Escape closes it and gives the grid its focus back.
        QList<QWidget *> visited;
        // Six Tabs are more than the view holds. Focus must stay inside it, and the distinct
        // widgets met show the cycle covers exactly three.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(payments().isAncestorOf(QApplication::focusWidget()));
            if (!visited.contains(QApplication::focusWidget()))
                visited << QApplication::focusWidget();
        }
        QCOMPARE(visited.size(), 3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!payments().isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(status().grid));

        // Enter on the line, and the grid's menu, open it too.
        QTest::keyClick(status().grid, Qt::Key_Return);
        QVERIFY(payments().isVisible());
        QTest::mouseClick(payments().closeButton, Qt::LeftButton);
        QVERIFY(!payments().isVisible());
        // The signal is emitted at the cell's point instead of right-clicking. QTRY waits until
        // the menu is actually shown.
        emit status().grid->customContextMenuRequested(at);
        QTRY_VERIFY(status().gridMenu->isVisible());
        QVERIFY(!status().evolutionAction->isVisible()); // the open report has no evolution
        // Down highlights an entry and Return triggers it. Seeing the payments view open shows the
        // highlighted entry is the drill-down.
        QTest::keyClick(status().gridMenu, Qt::Key_Down);
        QTest::keyClick(status().gridMenu, Qt::Key_Return);
        QTRY_VERIFY(payments().isVisible());
    }

    // The listing of the result and of the drill-down, saved as the output dialog saves them.
    void printedToFiles()
    {
        runMarch(form().unpaidTotalsAction, u"310326"_s);
        const QString folder = app->suite.folder();
        QString asked;
        // Stands in for the output dialog. It captures `asked` by reference, so each print uses
        // the name set just before it, and a ".txt" name picks text while any other name picks
        // CSV.
        PrintJob::setChooser([&](const PrintJob &) {
            OutputChoice file;
            file.destination = OutputChoice::Destination::File;
            file.format = asked.endsWith(u".txt"_s) ? OutputChoice::FileFormat::Text : OutputChoice::FileFormat::Csv;
            file.fileName = folder + u"/"_s + asked;
            return std::optional<OutputChoice>(file);
        });
        // A file that fails to open reads as empty, which the contains checks then report.
        auto read = [&](const QString &name) {
            QFile f(folder + u"/"_s + name);
            f.open(QIODevice::ReadOnly);
            return QString::fromUtf8(f.readAll());
        };
        asked = u"aberto.txt"_s;
        QTest::mouseClick(status().printListingButton, Qt::LeftButton);
        QVERIFY2(app->messages.texts.isEmpty(), qPrintable(app->messages.texts.join(u'|')));
        const QString listing = read(asked);
        // simplified() collapses the listing's spacing and line breaks before the title is
        // searched.
        QVERIFY2(listing.simplified().contains(u"Valor Total em Aberto por Forma de Pagamento (Posição em 31/03/26)"_s),
                 qPrintable(listing));
        asked = u"aberto.csv"_s;
        QTest::mouseClick(status().printListingButton, Qt::LeftButton);
        const QString report = read(asked);
        // CSV uses ';' between fields and ',' as the decimal mark.
        QVERIFY2(report.contains(u"BOLETO;120,00;20,00;100,00;50,00;0,00;50,00;0,00;100,0"_s), qPrintable(report));
        QVERIFY(report.contains(u"VENCIDO 31–60 (R$)"_s));

        // Enter on the current line opens the drill-down whose list is printed next.
        QTest::keyClick(status().grid, Qt::Key_Return);
        asked = u"boleto.csv"_s;
        QTest::mouseClick(payments().printButton, Qt::LeftButton);
        const QString list = read(asked);
        // The order "01.2" kept as it reads, not as the number 1.2.
        QVERIFY2(list.contains(u"15/01/26;75;\"=\"\"01.2\"\"\";Maria;BIA;50,00;0,00;50,00"_s), qPrintable(list));
        // The totals row sums value, paid and open over the three payments: 130, 10, 120.
        QVERIFY(list.contains(u"Total;;;;;130,00;10,00;120,00"_s));
    }

    // A position that is no date: told, the panel kept, the position to type again.
    void aWrongPosition()
    {
        form().unpaidTotalsAction->trigger();
        typeInto(parameters().periodStartEdit, u"010326"_s);
        typeInto(parameters().periodEndEdit, u"310326"_s);
        // Four digits leave the date incomplete.
        typeInto(parameters().positionEdit, u"3102"_s);
        QTest::mouseClick(parameters().runButton, Qt::LeftButton);
        QCOMPARE(app->messages.texts, QStringList { u"Informe a data da posição (DD/MM/AA)."_s });
        QVERIFY(parameters().isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(parameters().positionEdit));
        // The period typed before the error is still there, in its shown form.
        QCOMPARE(parameters().periodStartEdit->text(), u"01/03/26"_s);
        QVERIFY(!status().isVisible());
        // The totals' item puts the panel back as it was.
        form().paymentTotalsAction->trigger();
        // Switching to the totals report hides the position and resets the run button and title
        // that the open report had changed.
        QVERIFY(!parameters().positionEdit->isVisible());
        QCOMPARE(parameters().runButton->text(), u"Valor Total por Forma de Pagamento"_s);
        QCOMPARE(parameters().titleLabel->text(), u"Parâmetros do relatório"_s);
    }

    // A column the suite lacks: the message names it and the report; the panel stays for another try.
    void aMissingColumn()
    {
        app->suite.closeAttachments();
        // Drops the due date so the open report's query fails on a missing column.
        app->suite.exec(u"alter table PAGPEDID drop DATAVENC"_s);
        runMarch(form().unpaidTotalsAction, u"310326"_s);
        QCOMPARE(app->messages.texts.size(), 1);
        QCOMPARE(app->messages.last(),
                 u"A tabela PAGPEDID deste banco de dados não tem a coluna DATAVENC: o relatório \"Valor Total em "
                 "Aberto por Forma de Pagamento\" não foi calculado."_s);
        QVERIFY(parameters().isVisible());
        QVERIFY(!status().isVisible());
        app->messages.clear();
        // The paid report reads no due date.
        form().paidTotalsAction->trigger();
        // Runs with the panel's current parameters, nothing typed. The paid report succeeds
        // because it never reads DATAVENC.
        QTest::mouseClick(parameters().runButton, Qt::LeftButton);
        QVERIFY2(app->messages.texts.isEmpty(), qPrintable(app->messages.texts.join(u'|')));
        QVERIFY(status().isVisible());
    }
};

// Creates the application and runs each private slot in turn, with init before and cleanup after
// each one.
QTEST_MAIN(TestPaymentStatusWindow)
#include "tst_paymentstatuswindow.moc"
