#include "AppFixture.h"
#include "reports/commissions/CommissionReport.h"
#include "SuiteSeed.h"
#include "TestSuite.h"
#include "WorkstationTest.h"

#include "app/MainWindow.h"
#include "data/MainDatabase.h"
#include "platform/DBEdit.h"
#include "platform/DBGrid.h"
#include "reports/commissions/CommissionCalculation.h"
#include "app/commissions/CommissionPanel.h"

#include <QAction>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QComboBox>
#include <QTest>

#include <algorithm>

using namespace valorama;
using namespace valorama::test;

namespace {

__extension__ using Wide = __int128; // price times rate over many orders, exactly

void seedOrders(TestSuite &suite)
{
    addOrder(suite, QStringLiteral("01"), 1234, QDate(2008, 3, 1), QStringLiteral("Pedido"), QStringLiteral("ANA"),
             QStringLiteral("100.00"), QStringLiteral("José"));
    addOrder(suite, QStringLiteral("02"), 7, QDate(2008, 3, 31), QStringLiteral("Pedido"), QStringLiteral("ANA"),
             QStringLiteral("50.00"), QStringLiteral("Maria"));
    addOrder(suite, QStringLiteral("01"), 2, QDate(2008, 3, 10), QStringLiteral("Orçam"), QStringLiteral("BIA"),
             QStringLiteral("100"));
    addOrder(suite, QStringLiteral("01"), 3, QDate(2008, 3, 10), QStringLiteral("Pedido"), QString(),
             QStringLiteral("100"));
    addOrder(suite, QStringLiteral("01"), 4, QDate(2008, 3, 10), QStringLiteral("Pedido"), QStringLiteral(""),
             QStringLiteral("100"));
    addOrder(suite, QStringLiteral("01"), 5, QDate(2008, 4, 1), QStringLiteral("Pedido"), QStringLiteral("CARLOS"),
             QStringLiteral("100"));
    addOrder(suite, QStringLiteral("01"), 6, QDate(2008, 3, 15), QStringLiteral("Pedido"), QStringLiteral("D'ÁVILA"),
             QStringLiteral("10.00"));
}

} // namespace

class TestCommissions : public WorkstationTest
{
    Q_OBJECT

    QStringList summary()
    {
        CommissionCalculation(*mainDb).calculateSummary();
        return suite->textRows(QStringLiteral("select ATENDENTE, COMISSAO from REL_COMISSOES order by ATENDENTE"));
    }

private slots:
    void init()
    {
        startWorkstation();
        VALORAMA_REQUIRE_SUITE(*suite);
        seedOrders(*suite);
        setMainPeriod(*suite, QDate(2008, 3, 1), QDate(2008, 3, 31));
    }

    void cleanup() { stopWorkstation(); }

    void knownAnswers()
    {
        setRate(*suite, QStringLiteral("MP"), 2.5);
        setRate(*suite, QStringLiteral("REV"), 9);
        QCOMPARE(summary(), (QStringList { QStringLiteral("ANA|3.75"), QStringLiteral("D'ÁVILA|0.25") }));
        QCOMPARE(summary(),
                 (QStringList { QStringLiteral("ANA|3.75"), QStringLiteral("D'ÁVILA|0.25") })); // again, the same rows
        QCOMPARE(mainDb->Comiss.recordCount(), 2);
        QVERIFY(CommissionCalculation::summaryStatement(2.5).contains(QStringLiteral("precofinal*2.5/100")));
        QVERIFY(CommissionCalculation::summaryStatement(3).contains(QStringLiteral("precofinal*3/100")));
    }

    void rateOfThreeAndMissingRate()
    {
        setRate(*suite, QStringLiteral("MP"), 3);
        QCOMPARE(summary(), (QStringList { QStringLiteral("ANA|4.50"), QStringLiteral("D'ÁVILA|0.30") }));
        suite->exec(QStringLiteral("delete from COMISSAO"));
        QCOMPARE(summary(), (QStringList { QStringLiteral("ANA|0.00"), QStringLiteral("D'ÁVILA|0.00") }));
    }

    void periodRows()
    {
        setRate(*suite, QStringLiteral("MP"), 2.5);
        suite->exec(QStringLiteral("insert into PERIODO (DATAINICIAL, DATAFINAL) values (?, ?)"),
                    { QDate(2008, 3, 1), QDate(2008, 3, 31) });
        QCOMPARE(summary(),
                 (QStringList { QStringLiteral("ANA|7.50"), QStringLiteral("D'ÁVILA|0.50") })); // each order twice
        suite->exec(QStringLiteral("delete from PERIODO"));
        QVERIFY(summary().isEmpty());
        setMainPeriod(*suite, QDate(2008, 3, 31), QDate(2008, 3, 1));
        QVERIFY(summary().isEmpty());
    }

    // Commissions that fall on half a cent and below, over many orders, against the arithmetic
    // written out here in whole numbers: each order's price times the rate over 100 at the scale
    // of price times rate, the remainder dropped as the server drops it; the sum of an
    // attendant's terms kept to the cent half away from zero. The detail's orders add up to
    // exactly that, each within one cent of its own term.
    void fractionalCents_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::newRow("2.5 %: thousandths of a real") << QStringLiteral("2.5");
        QTest::newRow("3.33 %") << QStringLiteral("3.33");
        QTest::newRow("1.125 %") << QStringLiteral("1.125");
        QTest::newRow("whole 2 %: exact halves") << QStringLiteral("2");
    }

    void fractionalCents()
    {
        QFETCH(QString, rate);
        const Decimal r = *Decimal::parse(rate, int(rate.section(QLatin1Char('.'), 1).size()));
        setRate(*suite, QStringLiteral("MP"), rate.toDouble());
        setMainPeriod(*suite, QDate(2009, 5, 1), QDate(2009, 5, 31));
        const QStringList attendants { QStringLiteral("ANA"), QStringLiteral("BIA"), QStringLiteral("CAIO") };
        QMap<QString, Wide> sums; // at the scale of price times rate
        QMap<QString, Wide> anaTerms; // by order
        Wide scale = 1; // units of a term in a cent
        for (int i = 0; i < r.places; ++i)
            scale *= 10;
        auto toCents = [&](Wide units) { // half away from zero
            const Wide half = scale / 2;
            const Wide cents = units >= 0 ? (units + half) / scale : -((-units + half) / scale);
            return Decimal { qint64(cents), 2 }.toString();
        };
        for (int i = 1; i <= 60; ++i) {
            // Prices from 0.01 up, ending in every cent; refunds among them, one of -0.20 whose
            // commission at 2.5 % is minus half a cent.
            const qint64 cents = i == 18 ? -20 : (i == 17 ? -1 : 1) * (i * 37 % 1000 + i);
            const QString attendant = attendants[i % 3];
            addOrder(*suite, QStringLiteral("05"), 9000 + i, QDate(2009, 5, 1 + i % 31), QStringLiteral("Pedido"),
                     attendant, Decimal { cents, 2 }.toString());
            const Wide term = Wide(cents) * r.units / 100; // truncated toward zero
            sums[attendant] += term;
            if (attendant == QLatin1String("ANA"))
                anaTerms[QStringLiteral("05.%1").arg(9000 + i)] = term;
        }
        QStringList expected;
        for (const QString &a : attendants)
            expected << a + QLatin1Char('|') + toCents(sums[a]);
        QCOMPARE(summary(), expected);
        CommissionCalculation(*mainDb).calculateDetail(QStringLiteral("ANA"));
        const QStringList detail = suite->textRows(QStringLiteral("select PEDIDO, COMISSAO from REL_COMISSDET"));
        QCOMPARE(detail.size(), anaTerms.size());
        qint64 total = 0;
        for (const QString &line : detail) {
            const QString order = line.section(QLatin1Char('|'), 0, 0);
            const qint64 cents = Decimal::parse(line.section(QLatin1Char('|'), 1), 2)->units;
            QVERIFY2(anaTerms.contains(order), qPrintable(line));
            const Wide difference = Wide(cents) * scale - anaTerms[order];
            QVERIFY2(difference > -scale && difference < scale, qPrintable(line));
            total += cents;
        }
        const Decimal detailTotal { total, 2 };
        QCOMPARE(detailTotal.toString(), toCents(sums[QStringLiteral("ANA")]));
    }

    void detailByDate()
    {
        setRate(*suite, QStringLiteral("MP"), 2.5);
        CommissionCalculation(*mainDb).calculateDetail(QStringLiteral("ANA"));
        QCOMPARE(suite->textRows(QStringLiteral(
                     "select ATENDENTE, DATA, PEDIDO, CLIENTE, VALOR, COMISSAO from REL_COMISSDET order by DATA")),
                 (QStringList { QStringLiteral("ANA|01/03/08|01.1234|José|100.00|2.50"),
                                QStringLiteral("ANA|31/03/08|02.7|Maria|50.00|1.25") }));
        mainDb->ComissDet.first(); // by date
        QCOMPARE(mainDb->ComissDet.fieldByName(QStringLiteral("PEDIDO")).asString(), QStringLiteral("01.1234"));
        QCOMPARE(mainDb->ComissDet.fieldByName(QStringLiteral("VALOR")).displayText(), QStringLiteral("100.00"));
        // A name with a quote is detailed like any other.
        CommissionCalculation(*mainDb).calculateDetail(QStringLiteral("D'ÁVILA"));
        QCOMPARE(suite->textRows(QStringLiteral("select PEDIDO, COMISSAO from REL_COMISSDET")),
                 QStringList { QStringLiteral("01.6|0.25") });
        CommissionCalculation(*mainDb).calculateDetail(QStringLiteral("x' or '1'='1"));
        QVERIFY(suite->textRows(QStringLiteral("select PEDIDO from REL_COMISSDET")).isEmpty());
    }

    void windowFlow()
    {
        modules.reset();
        setRate(*suite, QStringLiteral("MP"), 2.5);
        suite->closeAttachments();
        AppFixture app(true, false);
        VALORAMA_REQUIRE_SUITE(app.suite);
        seedOrders(app.suite);
        setRate(app.suite, QStringLiteral("MP"), 2.5);
        app.start();
        QVERIFY(app.showAndActivate());
        QVERIFY(app.login(QStringLiteral("ADMIN"), QStringLiteral("1234")));
        app.messages.clear();
        MainWindow &form = *app.form;
        form.commissionSummaryAction->trigger();
        CommissionPanel &panel = *form.commissionPanel;
        QVERIFY(panel.isVisible());
        QCOMPARE(panel.geometry(), QRect(8, 8, 929, 543));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(panel.periodStartEdit));
        QTRY_COMPARE(panel.periodStartEdit->cursorPosition(), 0); // an empty masked box takes its first digit first
        QTest::keyClicks(panel.periodStartEdit, QStringLiteral("010308"));
        QTest::keyClick(panel.periodStartEdit, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(panel.periodEndEdit));
        QTRY_COMPARE(panel.periodEndEdit->cursorPosition(), 0);
        QTest::keyClicks(panel.periodEndEdit, QStringLiteral("310308"));
        panel.calculateButton->click();
        QVERIFY2(app.messages.texts.isEmpty(), qPrintable(app.messages.texts.join(QLatin1Char('|'))));
        const DataSetTableModel &model = *panel.summaryGrid->dataModel();
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("COMISSÃO (R$)"));
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("ANA"));
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("3.75"));
        QCOMPARE(app.suite.query(QStringLiteral("select count(*) from PERIODO")).rows[0][0], Value { qint64(1) });

        panel.summaryGrid->setCurrentIndex(model.index(0, 1)); // the user picks ANA's row
        panel.detailCommissionAction->trigger();
        QVERIFY(panel.detailPanel->isVisible());
        QCOMPARE(panel.detailTitle->text(), QStringLiteral("Detalhamento da comissão de ANA"));
        const DataSetTableModel &detail = *panel.detailGrid->dataModel();
        QCOMPARE(detail.rowCount(), 2);
        QCOMPARE(detail.index(0, 2).data().toString(), QStringLiteral("01.1234"));
        QCOMPARE(detail.index(0, 1).data().toString(), QStringLiteral("01/03/08"));
        QCOMPARE(detail.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Valor Pedido (R$)"));
        // The total lines of the listings and files: the detail's commissions add up to ANA's.
        QCOMPARE(panel.detailTotalRow(),
                 (QStringList { QStringLiteral("Total"), QString(), QString(), QString(), QStringLiteral("150.00"),
                                QStringLiteral("3.75") }));
        QCOMPARE(panel.summaryTotalRow(), (QStringList { QStringLiteral("Total"), QStringLiteral("4.00") }));
        panel.closeDetailButton->click();
        QVERIFY(!panel.detailPanel->isVisible());

        // Ctrl+Delete, confirmed, deletes the summary row at once.
        panel.summaryGrid->setFocus();
        panel.summaryGrid->setCurrentIndex(model.index(1, 0));
        QTest::keyClick(panel.summaryGrid, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(app.messages.texts, QStringList { QStringLiteral("Delete record?") });
        QCOMPARE(app.suite.textRows(QStringLiteral("select ATENDENTE from REL_COMISSOES")),
                 QStringList { QStringLiteral("ANA") });
        panel.exitButton->click();
        QVERIFY(!panel.isVisible());
    }

    // The period typed is stored before the calculation: when the server refuses it, the user is
    // told in the server's words and nothing is computed over the period stored before. When
    // another workstation stores its own while this one calculates, the window says so too.
    void periodTheServerRefusesOrAnotherStationChanges()
    {
        modules.reset();
        suite->closeAttachments();
        AppFixture app(true, false);
        VALORAMA_REQUIRE_SUITE(app.suite);
        seedOrders(app.suite);
        setRate(app.suite, QStringLiteral("MP"), 2.5);
        setMainPeriod(app.suite, QDate(2008, 1, 1), QDate(2008, 1, 31)); // no orders: nothing to list
        addOrder(app.suite, QStringLiteral("01"), 99, QDate(2008, 2, 10), QStringLiteral("Pedido"), QStringLiteral("ANA"),
                 QStringLiteral("10"));
        app.suite.exec(QStringLiteral("create exception PERIODO_FECHADO 'período fechado pela contabilidade'"));
        app.suite.exec(QStringLiteral("create trigger FECHADO for PERIODO before update as "
                                      "begin if (new.DATAINICIAL = '2008-03-01') then exception PERIODO_FECHADO; end"));
        // Another workstation storing its period whenever this one calculates February.
        app.suite.exec(QStringLiteral("create trigger OUTRA_ESTACAO for REL_COMISSOES after insert as begin "
                                      "update PERIODO set DATAINICIAL = '2007-01-01' where DATAINICIAL = '2008-02-01'; "
                                      "end"));
        app.start();
        QVERIFY(app.showAndActivate());
        QVERIFY(app.login(QStringLiteral("ADMIN"), QStringLiteral("1234")));
        app.messages.clear();
        app.form->commissionSummaryAction->trigger();
        CommissionPanel &panel = *app.form->commissionPanel;
        // "Calcular comissões" pressed from the keyboard: Tab from "Comparar com", then Space.
        auto calculate = [&panel] {
            panel.comparisonBox->setFocus();
            QTRY_VERIFY(QApplication::focusWidget() == panel.comparisonBox);
            QTest::keyClick(panel.comparisonBox, Qt::Key_Tab);
            QTRY_VERIFY(QApplication::focusWidget() == panel.calculateButton);
            QTest::keyClick(panel.calculateButton, Qt::Key_Space);
        };
        panel.periodStartEdit->setTypedText(QStringLiteral("01/03/08"));
        panel.periodEndEdit->setTypedText(QStringLiteral("31/03/08"));
        calculate();
        QCOMPARE(app.messages.texts.size(), 1);
        QVERIFY2(app.messages.last().contains(QStringLiteral("período fechado pela contabilidade")),
                 qPrintable(app.messages.last()));
        QCOMPARE(app.suite.textRows(QStringLiteral("select ATENDENTE from REL_COMISSOES")), QStringList {});
        QCOMPARE(app.suite.textRows(QStringLiteral("select DATAINICIAL from PERIODO")),
                 QStringList { QStringLiteral("01/01/08") });
        QCOMPARE(panel.periodStartEdit->text(), QStringLiteral("01/03/08")); // what was typed stays

        app.messages.clear();
        panel.periodStartEdit->setTypedText(QStringLiteral("01/02/08"));
        panel.periodEndEdit->setTypedText(QStringLiteral("29/02/08"));
        calculate();
        QCOMPARE(app.messages.texts, QStringList { CommissionReport::periodChangedMessage() });
        QVERIFY(!app.databases->main.Comiss.active()); // the rows shown would be the other station's period

        // The row under the boxes is the other station's now: a period typed over it is refused
        // once, in the suite's words, and stored at the next press.
        app.messages.clear();
        panel.periodStartEdit->setTypedText(QStringLiteral("02/03/08"));
        panel.periodEndEdit->setTypedText(QStringLiteral("31/03/08"));
        calculate();
        QCOMPARE(app.messages.texts.size(), 1);
        QVERIFY2(app.messages.last().contains(QStringLiteral("alterado por outro usuário")),
                 qPrintable(app.messages.last()));
        app.messages.clear();
        calculate();
        QVERIFY2(app.messages.texts.isEmpty(), qPrintable(app.messages.texts.join(QLatin1Char('|'))));

        // Between two calculations another station stores its own period: the next one, the
        // boxes untouched, computes the period they show.
        app.suite.exec(QStringLiteral("update PERIODO set DATAINICIAL = '2008-01-01', DATAFINAL = '2008-01-31'"));
        calculate();
        QVERIFY2(app.messages.texts.isEmpty(), qPrintable(app.messages.texts.join(QLatin1Char('|'))));
        QCOMPARE(app.suite.textRows(QStringLiteral("select DATAINICIAL, DATAFINAL from PERIODO")),
                 QStringList { QStringLiteral("02/03/08|31/03/08") });
        QCOMPARE(app.suite.textRows(QStringLiteral("select ATENDENTE from REL_COMISSOES order by ATENDENTE")),
                 (QStringList { QStringLiteral("ANA"), QStringLiteral("D'ÁVILA") }));
    }
};

QTEST_MAIN(TestCommissions)
#include "tst_commissions.moc"
