// The orders view and the period presets as a user reaches them: with the keyboard (Escape, Tab,
// Enter, F4), with the mouse, after runs that compute nothing and after orders changed since the
// computation.
#include "AppFixture.h"
#include "OutputReading.h"
#include "SuiteSeed.h"
#include "TestSuite.h"

#include "app/MainWindow.h"
#include "core/PeriodPresets.h"
#include "data/MainDatabase.h"
#include "platform/DBEdit.h"
#include "platform/DBGrid.h"
#include "platform/PeriodPresetBox.h"
#include "platform/printing/DefaultPrinter.h"
#include "app/commissions/CommissionPanel.h"
#include "app/payments/ChartPanel.h"
#include "app/payments/ParameterPanel.h"
#include "app/payments/PaymentOrdersPanel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace valorama;
using namespace valorama::test;

class TestResultViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> app;

    MainWindow &form() { return *app->form; }
    ParameterPanel &parameters() { return *form().parameterPanel; }
    ChartPanel &chart() { return *form().chartPanel; }
    PaymentOrdersPanel &orders() { return *chart().ordersPanel; }

    static void typeInto(QLineEdit *edit, const QString &digits)
    {
        edit->setFocus();
        edit->selectAll();
        edit->home(false);
        QTest::keyClicks(edit, digits);
    }

    // Opens the parameter panel from the menu, types the period and presses the run button.
    void run(const QString &start, const QString &end, const QString &type = QStringLiteral("Pedido"),
             const QString &store = StoreA)
    {
        form().paymentTotalsAction->trigger();
        QVERIFY(parameters().isVisible());
        parameters().storeBox->setEditText(store);
        parameters().orderTypeBox->setEditText(type);
        typeInto(parameters().periodStartEdit, start);
        typeInto(parameters().periodEndEdit, end);
        QTest::mouseClick(parameters().runButton, Qt::LeftButton);
        QVERIFY(chart().isVisible());
    }

    // Double-clicks the method's cell in the result grid.
    void openOrdersOf(const QString &method)
    {
        QAbstractItemModel *model = chart().totalsGrid->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex cell = model->index(row, 0);
            if (cell.data().toString() != method)
                continue;
            const QPoint at = chart().totalsGrid->visualRect(cell).center();
            QTest::mouseClick(chart().totalsGrid->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(chart().totalsGrid->viewport(), Qt::LeftButton, {}, at);
            QTRY_VERIFY2(orders().isVisible(), qPrintable(QStringLiteral("the orders of %1").arg(method)));
            return;
        }
        QFAIL(qPrintable(QStringLiteral("no row %1 in the result grid").arg(method)));
    }

    QStringList orderNumbers()
    {
        QStringList numbers;
        for (int r = 0; r < orders().Grid->model()->rowCount(); ++r)
            numbers << orders().Grid->model()->index(r, 2).data().toString();
        return numbers;
    }

private slots:
    void init()
    {
        app = std::make_unique<AppFixture>();
        VALORAMA_REQUIRE_SUITE(app->suite);
        TestSuite &s = app->suite;
        addOrder(s, QStringLiteral("01"), 1, QDate(2008, 3, 5), QStringLiteral("Pedido"), QStringLiteral("ANA"),
                 QStringLiteral("30"));
        addPayment(s, QStringLiteral("01"), 1, QStringLiteral("PIX"), 1, QStringLiteral("30.00"));
        addOrder(s, QStringLiteral("01"), 2, QDate(2008, 3, 9), QStringLiteral("Pedido"), QStringLiteral("ANA"),
                 QStringLiteral("12"));
        addPayment(s, QStringLiteral("01"), 2, QStringLiteral("DINHEIRO"), 1, QStringLiteral("12.00"));
        addOrder(s, QStringLiteral("01"), 3, QDate(2008, 4, 2), QStringLiteral("Orçam"), QStringLiteral("ANA"),
                 QStringLiteral("7"));
        addPayment(s, QStringLiteral("01"), 3, QStringLiteral("PIX"), 1, QStringLiteral("7.00"));
        QVERIFY(app->showAndActivate());
        QVERIFY(app->login(QStringLiteral("admin"), QStringLiteral("1234")));
        app->messages.clear();
    }

    void cleanup() { app.reset(); }

    // Escape closes the view as "Fechar" does and prints nothing (the pie's print button has
    // Escape elsewhere: with no printer it would say so); Tab stays inside the view; the view
    // covers the result panel at every size.
    void escapeAndTabStayInTheOrdersView()
    {
        run(QStringLiteral("010308"), QStringLiteral("310308"));
        openOrdersOf(QStringLiteral("PIX"));
        QCOMPARE(orders().geometry(), chart().rect());
        QCOMPARE(orderNumbers(), QStringList { QStringLiteral("1") });

        QList<QWidget *> visited;
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            QVERIFY2(now && orders().isAncestorOf(now),
                     qPrintable(QStringLiteral("Tab %1 left the view for %2")
                                    .arg(i + 1)
                                    .arg(now ? now->objectName() : QStringLiteral("nothing"))));
            if (!visited.contains(now))
                visited << now;
        }
        QCOMPARE(visited.size(), 3); // the list, "Imprimir pedidos", "Fechar"
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(orders().isAncestorOf(QApplication::focusWidget()));

        form().resize(1100, 700);
        QCOMPARE(orders().geometry(), chart().rect());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!orders().isVisible());
        QVERIFY(chart().isVisible());
        QVERIFY2(app->messages.texts.isEmpty(), qPrintable(app->messages.texts.join(QLatin1Char('|'))));
        // The focus is back on the grid the view was opened from, not left in the hidden view.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(chart().totalsGrid));
        // Outside the view Escape is the designed one: "Imprimir gráfico", here without a printer
        // (the test's own: no test reaches the machine's printer, nor depends on having one).
        chart().totalsGrid->setFocus();
        QTest::keyClick(chart().totalsGrid, Qt::Key_Escape);
        QCOMPARE(app->messages.texts,
                 QStringList { QStringLiteral(
                     "Nenhuma impressora está instalada. Instale uma impressora para imprimir o gráfico.") });
    }

    // With a printer, Escape on the result grid prints the chart on it: a job of one page.
    void escapePrintsTheChartOnThePrinter()
    {
        const QString pdf = app->suite.folder() + QStringLiteral("/impressora.pdf");
        DefaultPrinter::setSource([pdf] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
        run(QStringLiteral("010308"), QStringLiteral("310308"));
        chart().totalsGrid->setFocus();
        QTest::keyClick(chart().totalsGrid, Qt::Key_Escape);
        QVERIFY2(app->messages.texts.isEmpty(), qPrintable(app->messages.texts.join(QLatin1Char('|'))));
        const QList<OutputReading::PdfPage> pages = OutputReading::pdfWords(pdf);
        QCOMPARE(pages.size(), 1);
        QVERIFY(!pages[0].words.isEmpty());
        QCOMPARE(pages[0].words[0].text, QStringLiteral("Valor"));
        QVERIFY(chart().isVisible());
    }

    // A new result is never shown under the old list.
    void theViewClosesWhenItsResultGoes_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Sair of the result panel") << QStringLiteral("sair");
        QTest::newRow("the report from the menu") << QStringLiteral("menu");
        QTest::newRow("the commissions from the menu") << QStringLiteral("comissoes");
    }

    void theViewClosesWhenItsResultGoes()
    {
        QFETCH(QString, how);
        run(QStringLiteral("010308"), QStringLiteral("310308"));
        openOrdersOf(QStringLiteral("DINHEIRO"));
        if (how == QLatin1String("sair"))
            QTest::mouseClick(chart().exitButton, Qt::LeftButton);
        else if (how == QLatin1String("menu"))
            form().paymentTotalsAction->trigger();
        else
            form().commissionSummaryAction->trigger();
        QVERIFY(!orders().isVisible());
        if (how == QLatin1String("comissoes"))
            QTest::mouseClick(form().commissionPanel->exitButton, Qt::LeftButton);
        if (how != QLatin1String("sair"))
            QTest::mouseClick(chart().exitButton, Qt::LeftButton);
        run(QStringLiteral("010408"), QStringLiteral("300408"), QStringLiteral("Orçam"));
        QVERIFY(!orders().isVisible());
    }

    // The view lists the computation on the screen: a run that computed nothing (the store not
    // registered) leaves the grid as it was, and so the order type and period of the view and
    // of the printed listing.
    void theViewFollowsTheRowsOnTheScreen()
    {
        run(QStringLiteral("010308"), QStringLiteral("310308"));
        QTest::mouseClick(chart().exitButton, Qt::LeftButton);
        run(QStringLiteral("010408"), QStringLiteral("300408"), QStringLiteral("Orçam"),
            QStringLiteral("11111111000111"));
        QCOMPARE(app->messages.texts.size(), 1);
        QVERIFY(app->messages.last().startsWith(QStringLiteral("(5) Não foi encontrado o registro da loja")));
        openOrdersOf(QStringLiteral("PIX"));
        QVERIFY2(orders().Title->text().endsWith(QStringLiteral("Pedido, 01/03/08 a 31/03/08")),
                 qPrintable(orders().Title->text()));
        QCOMPARE(orderNumbers(), QStringList { QStringLiteral("1") });
        QVERIFY(!orders().DifferenceLine->isVisible());

        // The same store and station computed at another machine meanwhile: the rows on the
        // screen are that run's, and so is the list.
        QTest::mouseClick(orders().CloseButton, Qt::LeftButton);
        // The printed listing's heading names the rows' period too, not the one the refused run
        // stored.
        const QString listing = app->suite.folder() + QStringLiteral("/listagem.txt");
        OutputReading::save(chart().printListingButton, OutputChoice::FileFormat::Text, listing);
        QVERIFY2(OutputReading::textLines(listing).value(2).startsWith(QStringLiteral("Período: 01/03/08 a 31/03/08")),
                 qPrintable(OutputReading::textLines(listing).join(QLatin1Char('\n'))));
        QTest::mouseClick(chart().exitButton, Qt::LeftButton);
        app->suite.exec(QStringLiteral("update VALORPORFP set PERIODO = 'Período de 01/04/08 a 30/04/08', "
                                       "TITULO = 'Valor Total por Forma de Pagamento (Orçam)', VALOR = 7, VALORI = 7 "
                                       "where FORMAPAG = 'PIX'"));
        run(QStringLiteral("010508"), QStringLiteral("310508"), QStringLiteral("Pedido"),
            QStringLiteral("11111111000111"));
        openOrdersOf(QStringLiteral("PIX"));
        QVERIFY2(orders().Title->text().endsWith(QStringLiteral("Orçam, 01/04/08 a 30/04/08")),
                 qPrintable(orders().Title->text()));
        QCOMPARE(orderNumbers(), QStringList { QStringLiteral("3") });
    }

    // Orders entered since the computation: the view's total is today's, and it says that the
    // grid's is not, with both values.
    void theViewSaysWhenTheOrdersChangedSinceTheRun()
    {
        run(QStringLiteral("010308"), QStringLiteral("310308"));
        addOrder(app->suite, QStringLiteral("02"), 9, QDate(2008, 3, 20), QStringLiteral("Pedido"),
                 QStringLiteral("BIA"), QStringLiteral("5"));
        addPayment(app->suite, QStringLiteral("02"), 9, QStringLiteral("PIX"), 1, QStringLiteral("5.25"));
        openOrdersOf(QStringLiteral("PIX"));
        QVERIFY(orders().TotalLine->text().startsWith(QStringLiteral("Total: 35.25")));
        QVERIFY(orders().DifferenceLine->isVisible());
        QCOMPARE(orders().DifferenceLine->text(),
                 QStringLiteral("Atenção: os pedidos somam agora 35.25, mas a tabela mostra 30.00. "
                                "Calcule o relatório de novo para atualizar a tabela."));
        QTest::mouseClick(orders().CloseButton, Qt::LeftButton);
        openOrdersOf(QStringLiteral("DINHEIRO"));
        QVERIFY(!orders().DifferenceLine->isVisible());
    }

    // "Período rápido" is a Tab stop after the end date and opens from the keyboard; the Enter
    // walk passes it by; every point of it takes a click (no label lies over its arrow).
    void presetsByKeyboardAndMouse()
    {
        form().paymentTotalsAction->trigger();
        ParameterPanel &p = parameters();
        p.periodPresetBox->today = [] { return QDate(2008, 4, 15); };
        p.periodEndEdit->setFocus();
        QTest::keyClick(p.periodEndEdit, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p.periodPresetBox));
        QTest::keyClick(p.periodPresetBox, Qt::Key_F4);
        QTRY_VERIFY2(p.periodPresetBox->view()->isVisible(), "the presets' list opened by F4");
        const int lastMonth = int(PeriodPresets::names().indexOf(QStringLiteral("Mês passado")));
        QTest::keyClick(p.periodPresetBox->view(), Qt::Key_Home);
        for (int i = 0; i < lastMonth; ++i)
            QTest::keyClick(p.periodPresetBox->view(), Qt::Key_Down);
        QTest::keyClick(p.periodPresetBox->view(), Qt::Key_Return);
        QTRY_VERIFY(!p.periodPresetBox->view()->isVisible());
        QCOMPARE(p.periodStartEdit->text(), QStringLiteral("01/03/08"));
        QCOMPARE(p.periodEndEdit->text(), QStringLiteral("31/03/08"));

        // In the closed box an arrow or a letter opens the list; it never picks a preset.
        p.periodPresetBox->setFocus();
        for (const Qt::Key key : { Qt::Key_O, Qt::Key_Down, Qt::Key_End }) {
            QTest::keyClick(p.periodPresetBox, key);
            QTRY_VERIFY2(p.periodPresetBox->view()->isVisible(), "the list opened by a key in the closed box");
            QTest::keyClick(p.periodPresetBox->view(), Qt::Key_Escape);
            QTRY_VERIFY(!p.periodPresetBox->view()->isVisible());
            QCOMPARE(p.periodStartEdit->text(), QStringLiteral("01/03/08"));
            QCOMPARE(p.periodEndEdit->text(), QStringLiteral("31/03/08"));
        }

        p.periodEndEdit->setFocus();
        QTest::keyClick(p.periodEndEdit, Qt::Key_Return);
        QTRY_VERIFY(QApplication::focusWidget() == p.orderTypeBox
                    || QApplication::focusWidget() == p.orderTypeBox->lineEdit());

        const QRect box = p.periodPresetBox->geometry();
        for (int x = box.left(); x <= box.right(); x += 3)
            for (int y = box.top(); y <= box.bottom(); y += 3) {
                QWidget *hit = p.childAt(QPoint(x, y));
                QVERIFY2(hit == p.periodPresetBox || p.periodPresetBox->isAncestorOf(hit),
                         qPrintable(QStringLiteral("(%1, %2) of the presets is covered by %3")
                                        .arg(x - box.left())
                                        .arg(y - box.top())
                                        .arg(QString::fromLatin1(hit ? hit->metaObject()->className() : "nothing"))));
            }
        // A click on the arrow, through the window as the user's mouse gives it.
        const QPoint arrow = p.periodPresetBox->mapTo(&form(), QPoint(box.width() - 6, 5));
        QTest::mouseClick(form().windowHandle(), Qt::LeftButton, {}, arrow);
        QTRY_VERIFY2(p.periodPresetBox->view()->isVisible(), "the presets' list opened by a click on its arrow");
        QTest::keyClick(p.periodPresetBox->view(), Qt::Key_Escape);

        // The same stop on the commission panel.
        form().commissionSummaryAction->trigger();
        CommissionPanel &c = *form().commissionPanel;
        c.periodEndEdit->setFocus();
        QTest::keyClick(c.periodEndEdit, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(c.periodPresetBox));
    }
};

QTEST_MAIN(TestResultViews)
#include "tst_resultviews.moc"
