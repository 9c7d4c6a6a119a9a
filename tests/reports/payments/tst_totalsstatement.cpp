// The totals statement the program runs returns exactly the rows of the suite's reference
// statement, and starts from the orders of the period whatever the index statistics say.
#include "SuiteSeed.h"
#include "TestSuite.h"

#include "reports/payments/PaymentOrders.h"
#include "reports/payments/PaymentTotals.h"

#include <QTest>

using namespace valorama;
using namespace valorama::test;

// Builds one suite in initTestCase and shares it across every row of sameRowsAsTheReference, so
// anything a row changes, such as the index statistics, carries into the rows after it.
// planStartsFromThePeriod builds its own suites instead, so each row controls its own statistics
// and size.
class TestTotalsStatement : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSuite> suite;

private slots:
    void initTestCase()
    {
        // Made once for the whole class. Recomputing statistics in one data row leaves them
        // computed for every later row.
        suite = std::make_unique<TestSuite>();
        VALORAMA_REQUIRE_SUITE(*suite);
        // A generated year of orders (1 to 3 payments each, methods repeated within an order,
        // every order type), loaded after the indexes were made: statistics stale.
        QVERIFY2(suite->generate({ QStringLiteral("--orders"), QStringLiteral("3000"), QStringLiteral("--components"),
                                   QStringLiteral("10"), QStringLiteral("--today"), QStringLiteral("2026-06-30"),
                                   QStringLiteral("--statistics"), QStringLiteral("stale") }),
                 qPrintable(suite->error()));
        // The bounds of the "a month" rows. The orders below sit on these days or one day beyond
        // them.
        const QDate first(2026, 3, 1), last(2026, 3, 31);
        // Orders without payments, on the period's first and last day.
        addOrder(*suite, QStringLiteral("09"), 1, first, QStringLiteral("Pedido"), QStringLiteral("ANA"),
                 QStringLiteral("10.00"));
        addOrder(*suite, QStringLiteral("09"), 2, last, QStringLiteral("Pedido"), QStringLiteral("ANA"),
                 QStringLiteral("10.00"));
        // Paid orders on both bounds and just outside them; two methods on one order; an empty
        // method; an accented one; another type.
        addOrder(*suite, QStringLiteral("09"), 3, first, QStringLiteral("Pedido"), QStringLiteral("ANA"),
                 QStringLiteral("30.00"));
        // Two payments on one order, 10.01 + 19.99 = 30.00, the order's price. Both methods must
        // come out of the totals.
        addPayment(*suite, QStringLiteral("09"), 3, QStringLiteral("PIX"), 1, QStringLiteral("10.01"));
        addPayment(*suite, QStringLiteral("09"), 3, QStringLiteral("CARTÃO DE CRÉDITO"), 2, QStringLiteral("19.99"));
        addOrder(*suite, QStringLiteral("09"), 4, last, QStringLiteral("Pedido"), QStringLiteral("ANA"),
                 QStringLiteral("5.50"));
        // The reference decides how an empty method shows. The test only needs the totals
        // statement to treat it the same way.
        addPayment(*suite, QStringLiteral("09"), 4, QStringLiteral(""), 1, QStringLiteral("5.50"));
        // first.addDays(-1) is 2026-02-28 and last.addDays(1) is 2026-04-01. They fall outside "a
        // month" but inside "a year".
        addOrder(*suite, QStringLiteral("09"), 5, first.addDays(-1), QStringLiteral("Pedido"), QStringLiteral("ANA"),
                 QStringLiteral("7"));
        addPayment(*suite, QStringLiteral("09"), 5, QStringLiteral("PIX"), 1, QStringLiteral("7.00"));
        addOrder(*suite, QStringLiteral("09"), 6, last.addDays(1), QStringLiteral("Pedido"), QStringLiteral("ANA"),
                 QStringLiteral("8"));
        addPayment(*suite, QStringLiteral("09"), 6, QStringLiteral("PIX"), 1, QStringLiteral("8.00"));
        // Only the "quotes" row, which asks for type "Orçam", may count this order.
        addOrder(*suite, QStringLiteral("09"), 7, first, QStringLiteral("Orçam"), QStringLiteral("ANA"),
                 QStringLiteral("9.00"));
        addPayment(*suite, QStringLiteral("09"), 7, QStringLiteral("PIX"), 1, QStringLiteral("9.00"));
        // A payment whose order does not exist.
        addPayment(*suite, QStringLiteral("09"), 99, QStringLiteral("PIX"), 1, QStringLiteral("99.00"));
    }

    // Each case is listed twice, first with stale statistics and then with computed ones.
    void sameRowsAsTheReference_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<bool>("computedStatistics");
        // false comes first, so every stale row runs before recomputeIndexStatistics. Statistics
        // never go back to stale on the shared suite.
        for (bool computed : { false, true }) {
            const char *stats = computed ? "computed" : "stale";
            auto row = [&](const char *name, const QString &type, QDate s, QDate e) {
                // Row names read, for example, "a month, stale".
                QTest::addRow("%s, %s", name, stats) << type << s << e << computed;
            };
            row("a month", QStringLiteral("Pedido"), QDate(2026, 3, 1), QDate(2026, 3, 31));
            // start equals end. Only orders 09.2 and 09.4 of the edge rows fall on 2026-03-31.
            row("one day", QStringLiteral("Pedido"), QDate(2026, 3, 31), QDate(2026, 3, 31));
            // Twelve months ending on the generated --today date of 2026-06-30.
            row("a year", QStringLiteral("Pedido"), QDate(2025, 7, 1), QDate(2026, 6, 30));
            row("quotes", QStringLiteral("Orçam"), QDate(2026, 1, 1), QDate(2026, 3, 31));
            row("own use", QStringLiteral("Próprio"), QDate(2026, 1, 1), QDate(2026, 6, 30));
            // No order carries this type. Whatever the reference returns, both statements must
            // agree.
            row("no such type", QStringLiteral("Nenhum"), QDate(2026, 1, 1), QDate(2026, 6, 30));
            // A reversed period. Both statements must give the same rows, whatever they are.
            row("start after end", QStringLiteral("Pedido"), QDate(2026, 3, 31), QDate(2026, 3, 1));
            // Years before the generated orders.
            row("before the history", QStringLiteral("Pedido"), QDate(2020, 1, 1), QDate(2020, 12, 31));
        }
    }

    void sameRowsAsTheReference()
    {
        QFETCH(QString, type);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(bool, computedStatistics);
        // Recomputation persists on the shared suite. That is why the data function lists the
        // stale rows first.
        if (computedStatistics)
            suite->recomputeIndexStatistics();
        // The same positional parameters, type then start then end, are bound to both statements.
        const QList<Value> params { type, start, end };
        const QStringList expected = suite->textRows(PaymentTotals::referenceTotalsStatement(), params);
        // QCOMPARE on lists compares order too, so the totals must come back sorted like the
        // reference.
        QCOMPARE(suite->textRows(PaymentTotals::totalsStatement(), params), expected);
        // Only the "a month" rows of type Pedido, once per statistics setting.
        if (type == QLatin1String("Pedido") && start == QDate(2026, 3, 1)) {
            // The edge rows took part: both bounds, both methods of order 09.3, the empty method.
            QVERIFY(expected.size() >= 7);
            // A leading '|' means the first column is empty. That is the row of order 09.4's empty
            // method, which sorts first.
            QVERIFY(expected.first().startsWith(QLatin1Char('|')));
        }
    }

    void planStartsFromThePeriod_data()
    {
        QTest::addColumn<QString>("statistics");
        QTest::addColumn<bool>("grownSince");
        // Generated after the indexes, with statistics never gathered for the loaded rows.
        QTest::newRow("loaded after the indexes (stale)") << QStringLiteral("stale") << false;
        QTest::newRow("as restored (computed)") << QStringLiteral("computed") << false;
        // Computed when the suite held one day of a few orders, then a year of sales added.
        QTest::newRow("computed long ago") << QStringLiteral("computed") << true;
    }

    void planStartsFromThePeriod()
    {
        QFETCH(QString, statistics);
        QFETCH(bool, grownSince);
        // A suite of its own, so the row's statistics and size do not touch the shared suite.
        TestSuite fresh;
        VALORAMA_REQUIRE_SUITE(fresh);
        QVERIFY2(
            fresh.generate({ QStringLiteral("--orders"), grownSince ? QStringLiteral("50") : QStringLiteral("3000"),
                             QStringLiteral("--days"), grownSince ? QStringLiteral("1") : QStringLiteral("365"),
                             QStringLiteral("--components"), QStringLiteral("10"), QStringLiteral("--today"),
                             QStringLiteral("2026-06-30"), QStringLiteral("--statistics"), statistics }),
            qPrintable(fresh.error()));
        // After statistics were computed on 50 orders of one day, the block adds rows the
        // statistics never saw. Stations run '20' to '27' from MOD(I, 8), and numbers start at
        // 100000, past the generated ones. Dates go back MOD(I, 365) days from 2026-06-29: I = 0
        // gives 2026-06-29, and I = 364 gives 2025-06-30. Each order's two payments, 4 + 6, add up
        // to its price of 10.
        if (grownSince) {
            // 6,000 orders over the year before, 8 stations, two payments each; statistics left as they were.
            fresh.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE E VARCHAR(2); BEGIN "
                                      "WHILE (I < 6000) DO BEGIN "
                                      "E = '2' || MOD(I, 8); "
                                      "INSERT INTO PEDIDOS (ESTACAO, NPEDIDO, DATAPEDIDO, TIPOPEDIDO, PRECOFINAL) "
                                      "VALUES (:E, 100000 + :I, DATE '2026-06-29' - MOD(:I, 365), 'Pedido', 10); "
                                      "INSERT INTO PAGPEDID (ESTACAO, NPEDIDO, FORMAPAG, VALOR, CODPAGPED) "
                                      "VALUES (:E, 100000 + :I, 'PIX', 4, 1); "
                                      "INSERT INTO PAGPEDID (ESTACAO, NPEDIDO, FORMAPAG, VALOR, CODPAGPED) "
                                      "VALUES (:E, 100000 + :I, 'DINHEIRO', 6, 2); "
                                      "I = I + 1; END END"));
        }
        // The totals and the orders behind a total.
        for (const QString &statement : { PaymentTotals::totalsStatement(), PaymentOrders::statement() }) {
            // The optimizer's plan text for the statement, as the fresh suite would run it.
            const QString plan = fresh.plan(statement);
            // The plan must read PEDIDOS first through its date index, then reach PAGPEDID through
            // its primary key.
            QVERIFY2(plan.contains(
                         QLatin1String("JOIN (PEDIDOS INDEX (IDX_PEDIDOS_DATAPEDIDO), PAGPEDID INDEX (PK_PAGPEDID))")),
                     qPrintable(plan));
            // In a Firebird plan, NATURAL marks a table read in full with no index. No part of
            // either statement may do that.
            QVERIFY2(!plan.contains(QLatin1String("NATURAL")), qPrintable(plan));
        }
    }
};

// Runs the tests without a GUI application. The moc include is needed because Q_OBJECT is declared
// in this .cpp file.
QTEST_GUILESS_MAIN(TestTotalsStatement)
#include "tst_totalsstatement.moc"
