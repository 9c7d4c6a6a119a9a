// Two workstations on one work table at once: the second waits for the first (its table
// reservation) and then replaces the rows whole, so the table never holds a mixture of two runs.
#include "SuiteSeed.h"
#include "TestSuite.h"
#include "WorkstationTest.h"

#include "core/SharedValues.h"
#include "data/FbAttachment.h"
#include "reports/commissions/CommissionCalculation.h"
#include "reports/payments/PaymentTotals.h"

#include <QTest>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace valorama;
using namespace valorama::test;

class TestReservations : public WorkstationTest
{
    Q_OBJECT

private slots:
    // Seeds the shared suite before each row: one store, two orders with one payment each, a
    // period row covering March, the main period and a rate of 2.5 for MP. With that rate, order
    // 01 (30, ANA) gives 30 × 2.5 / 100 = 0.75 and order 02 (12, BIA) gives 0.30, the commissions
    // the rows expect.
    void init()
    {
        startWorkstation();
        VALORAMA_REQUIRE_SUITE(*suite);
        addStore(*suite, StoreA);
        addOrder(*suite, QStringLiteral("01"), 1, QDate(2008, 3, 5), QStringLiteral("Pedido"), QStringLiteral("ANA"),
                 QStringLiteral("30"), QStringLiteral("José"));
        addPayment(*suite, QStringLiteral("01"), 1, QStringLiteral("PIX"), 1, QStringLiteral("30"));
        addOrder(*suite, QStringLiteral("02"), 2, QDate(2008, 3, 9), QStringLiteral("Pedido"), QStringLiteral("BIA"),
                 QStringLiteral("12"), QStringLiteral("Maria"));
        addPayment(*suite, QStringLiteral("02"), 2, QStringLiteral("DINHEIRO"), 1, QStringLiteral("12"));
        suite->exec(QStringLiteral("insert into PERIODO (DATAINICIAL, DATAFINAL) values (?, ?)"),
                    { QDate(2008, 3, 1), QDate(2008, 3, 31) }, true);
        setMainPeriod(*suite, QDate(2008, 3, 1), QDate(2008, 3, 31));
        setRate(*suite, QStringLiteral("MP"), 2.5);
    }

    void cleanup()
    {
        // Clears both observers before the workstation stops, so no observer is left holding
        // references to locals of the test that has just ended.
        FbAttachment::setReservationObserver({});
        FbAttachment::setStatementObserver({});
        stopWorkstation();
    }

    void theSecondWaitsForTheFirst_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("rows"); // the select of the table's rows
        QTest::addColumn<QStringList>("expected"); // one run, whole
        // Each row names the table both runs write, the query that reads it back, and the rows one
        // complete run leaves there.
        QTest::newRow("commission summary")
            << QStringLiteral("REL_COMISSOES")
            << QStringLiteral("select ATENDENTE, COMISSAO from REL_COMISSOES order by ATENDENTE")
            << QStringList { QStringLiteral("ANA|0.75"), QStringLiteral("BIA|0.30") };
        QTest::newRow("commission detail")
            << QStringLiteral("REL_COMISSDET")
            << QStringLiteral("select ATENDENTE, PEDIDO, CLIENTE, VALOR, COMISSAO from REL_COMISSDET")
            << QStringList { QStringLiteral("ANA|01.1|José|30.00|0.75") };
        // Both runs use station 01, so four rows here, instead of these two, would mean the second
        // run wrote beside the first.
        QTest::newRow("payment totals of one station, twice")
            << QStringLiteral("VALORPORFP")
            << QStringLiteral("select FORMAPAG, VALOR from VALORPORFP where ESTLOCAL = '01' order by FORMAPAG")
            << QStringList { QStringLiteral("DINHEIRO|12.00"), QStringLiteral("PIX|30.00") };
    }

    // Two workstations run the same calculation. The first is held right after it emptied the
    // table; the second must wait for it (it is told so) and not write beside its rows.
    void theSecondWaitsForTheFirst()
    {
        QFETCH(QString, table);
        QFETCH(QString, rows);
        QFETCH(QStringList, expected);
        // Empties the table first, so any rows found at the end come only from the two runs.
        suite->exec(QStringLiteral("delete from ") + table);

        // Each thread gets its own SuiteModules and SharedValues, so the two runs act as two
        // separate workstations. The table's name picks which calculation runs.
        auto calculate = [this, table](std::atomic<bool> &done, std::string &failure) {
            try {
                SuiteModules workstation(*suite);
                SharedValues station;
                station.StoreCnpj = StoreA;
                station.StationCode = QStringLiteral("01");
                if (table == QLatin1String("REL_COMISSOES"))
                    CommissionCalculation(workstation.mainDb).calculateSummary();
                else if (table == QLatin1String("REL_COMISSDET"))
                    CommissionCalculation(workstation.mainDb).calculateDetail(QStringLiteral("ANA"));
                else
                    computeStoredTotals(workstation.mainDb, workstation.interfaceDb, station);
            } catch (const std::exception &e) {
                // The message is kept for the main thread, which reports it after the join.
                failure = e.what();
            }
            // Set on success and on failure alike, so the waits below also end when a run throws.
            done = true;
        };

        std::mutex gate;
        std::condition_variable opened;
        bool open = false;
        std::atomic<bool> emptied { false };
        std::atomic<bool> held { false };
        std::atomic<bool> secondWaits { false };
        // Only the first thread sets this flag to true, so the observers below can tell its
        // statements apart from those of the second thread and the main thread.
        static thread_local bool isFirst = false; // set by the first workstation's own thread
        const QString deletion = QStringLiteral("delete from ") + table;
        FbAttachment::setStatementObserver([&](const QString &sql) {
            if (!isFirst)
                return;
            // The flag is checked before this statement is tested as the deletion, so the delete
            // itself goes through. The first statement after it then blocks until letGo opens the
            // gate, leaving the table emptied but not yet refilled.
            if (emptied && !held) { // the first, mid-calculation: holds here until let go
                held = true;
                std::unique_lock lock(gate);
                opened.wait(lock, [&] { return open; });
            }
            if (sql.startsWith(deletion, Qt::CaseInsensitive))
                emptied = true;
        });
        // Records that the second workstation asked for a reservation covering the table under
        // test.
        FbAttachment::setReservationObserver([&](const QStringList &tables) {
            if (!isFirst && tables.contains(table))
                secondWaits = true;
        });
        // The flag is set under the mutex before notify_all, so the held thread's wait predicate
        // cannot miss it.
        const auto letGo = [&] {
            {
                std::lock_guard lock(gate);
                open = true;
            }
            opened.notify_all();
        };

        std::atomic<bool> firstDone { false };
        std::atomic<bool> secondDone { false };
        std::string firstFailure;
        std::string secondFailure;
        std::thread first([&] {
            isFirst = true;
            calculate(firstDone, firstFailure);
        });
        // Waits until the first run is held or has finished. On a timeout, the gate is opened
        // before the join so the join cannot hang.
        if (!QTest::qWaitFor([&] { return held || firstDone; }, 60000)) {
            letGo();
            first.join();
            QFAIL("the first workstation emptying the table");
        }
        // The second run starts only once the first holds the emptied table.
        std::thread second([&] { calculate(secondDone, secondFailure); });
        const bool answered = QTest::qWaitFor([&] { return secondWaits || secondDone; }, 60000);
        // Taken before letGo. Here secondDone is still false, so a true result means the second
        // run stopped at the reservation while the first was held.
        const bool waitedForTheFirst = secondWaits && !secondDone;
        letGo();
        first.join();
        second.join();
        // Detached before the locals captured by the observer go out of scope.
        FbAttachment::setStatementObserver({});
        // If the first run finished without ever being held, its failure message, if any, explains
        // why.
        QVERIFY2(held, firstFailure.c_str());
        QVERIFY2(answered, "the second workstation neither waited for the table nor finished");
        QVERIFY2(waitedForTheFirst,
                 qPrintable(QStringLiteral("the second workstation went on while the first held ") + table));
        QVERIFY2(firstFailure.empty(), firstFailure.c_str());
        QVERIFY2(secondFailure.empty(), secondFailure.c_str());
        // After both runs, the table must hold exactly one run's rows, with no duplicates and no
        // mixture.
        QCOMPARE(suite->textRows(rows), expected);
    }
};

QTEST_GUILESS_MAIN(TestReservations)
#include "tst_reservations.moc"
