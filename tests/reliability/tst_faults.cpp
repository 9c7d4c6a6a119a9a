/*
 * Stops, kills and restarts a database server of the test's own while the workstation computes
 * reports, waits on rows another attachment holds, or answers keys and clicks in the main window.
 * Each test checks that the failure shows as the single lost-connection sentence without the
 * password, that work rows from before the failure survive, and that the same data modules compute
 * again once the server is back. The fixture helper drives a shell script with this test's
 * directory and port and counts every stop or kill. initTestCase starts the server and exports the
 * same environment for every suite created later. WhenWaiting times a fault to the moment the
 * workstation reports waiting on a reserved work table, so the crash lands mid-wait.
 */
#include "AppFixture.h"
#include "SuiteSeed.h"
#include "TestSuite.h"
#include "WorkstationTest.h"

#include "app/MainWindow.h"
#include "auth/LoginPanel.h"
#include "core/PeriodPresets.h"
#include "core/SharedValues.h"
#include "data/DatabaseError.h"
#include "data/FbClientLibrary.h"
#include "data/InterfaceDatabase.h"
#include "data/MainDatabase.h"
#include "platform/DBEdit.h"
#include "platform/DBGrid.h"
#include "platform/ErrorReporting.h"
#include "platform/Messages.h"
#include "platform/PeriodPresetBox.h"
#include "reports/commissions/CommissionCalculation.h"
#include "app/commissions/CommissionPanel.h"
#include "app/payments/ChartPanel.h"
#include "app/payments/EvolutionPanel.h"
#include "app/payments/ParameterPanel.h"
#include "app/payments/PaymentOrdersPanel.h"
#include "app/payments/PaymentStatusPanel.h"
#include "app/payments/PaymentStatusPaymentsPanel.h"
#include "reports/payments/PaymentStatusReport.h"
#include "reports/payments/PaymentTotals.h"
#include "reports/sales/SalesSummaryReport.h"
#include "app/sales/SalesPanel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

using namespace valorama;
using namespace valorama::test;

// A Firebird server of this test's own, which it stops, crashes and starts again.
class TestFaults : public WorkstationTest
{
    Q_OBJECT

    QString m_mainFixture;
    // Directory of this test's server, a faults subdirectory of the shared fixture directory;
    // given to every script call and exported for the rest of the process in initTestCase.
    QString m_dir;
    // Counts stop and kill requests, whatever the script's exit code, and is printed once the case
    // ends.
    int m_faults = 0;
    // The quantity and sales reports among the window's runs (after the paid and open reports').
    static constexpr int OrderCountRun = 10;
    // The run dispatch in aFailedRunKeepsWhatWasTyped checks these two before falling back to
    // PaymentStatusKind. Its final check treats any value of at least OrderCountRun as a run that
    // ends on the sales panel.
    static constexpr int SalesSummaryRun = 11;

    // Runs the fixture script with one command (start, stop or kill), passing this test's
    // directory and port through the environment, and waits up to two minutes. Success means only
    // a zero exit code. A stop or kill is counted before its result is known, so a failed one
    // still counts.
    bool fixture(const QString &command)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VALORAMA_FIXTURE_DIR"), m_dir);
        env.insert(QStringLiteral("VALORAMA_FIXTURE_PORT"), QStringLiteral("3058"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("bash"), { QStringLiteral(VALORAMA_SOURCE_DIR "/scripts/fixture.sh"), command });
        p.waitForFinished(120000);
        if (command == QLatin1String("kill") || command == QLatin1String("stop"))
            ++m_faults;
        return p.exitCode() == 0;
    }

    // Seeds one order at station 01 of store A with one PIX payment of 30, the main period, an MP
    // rate of 2.5, and old work rows: an 'ANTIGO' VALORPORFP row of 1 and an 'ANTIGO'
    // REL_COMISSOES row. These old rows let the crash tests tell an aborted run (old rows still
    // there) from a completed one (rows replaced).
    void seedPayments(TestSuite &suite)
    {
        addStore(suite, StoreA);
        addOrder(suite, QStringLiteral("01"), 1, QDate(2008, 3, 5), QStringLiteral("Pedido"), QStringLiteral("ANA"),
                 QStringLiteral("30"));
        addPayment(suite, QStringLiteral("01"), 1, QStringLiteral("PIX"), 1, QStringLiteral("30"));
        suite.exec(QStringLiteral("insert into PERIODO (DATAINICIAL, DATAFINAL) values (?, ?)"),
                   { QDate(2008, 3, 1), QDate(2008, 3, 31) }, true);
        suite.exec(
            QStringLiteral("insert into VALORPORFP (FORMAPAG, VALOR, CNPJ, ESTLOCAL) values ('ANTIGO', 1, ?, '01')"),
            { StoreA });
        // The main period and the seeded PERIODO row cover the same month, the one every request
        // below asks for.
        setMainPeriod(suite, QDate(2008, 3, 1), QDate(2008, 3, 31));
        setRate(suite, QStringLiteral("MP"), 2.5);
        // The old commission row that serverCrashDuringCommissionCalculation expects to find again
        // after its crash.
        suite.exec(QStringLiteral("insert into REL_COMISSOES values ('ANTIGO', 1)"));
    }

    // This workstation at station 01 of store A, over a seeded suite.
    bool startStation01()
    {
        startWorkstation();
        // A failed start is reported by the caller through suite->error(); nothing is seeded then.
        if (!suite->ok())
            return false;
        seedPayments(*suite);
        // The station identity must match the '01' of the seeded rows, because the reports write
        // and read work rows for this store and station.
        values.StoreCnpj = StoreA;
        values.StationCode = QStringLiteral("01");
        return true;
    }

    // Another workstation's attachment to the suite's main database.
    static std::unique_ptr<FbAttachment> otherWorkstation(TestSuite &suite)
    {
        // Attaches as SYSDBA to the same main database path through the server address, outside
        // the workstation's data modules, so its transactions compete with theirs for the same
        // rows.
        AttachmentParams p;
        p.database = suite.serverAddress() + QLatin1Char(':') + suite.mainPath();
        p.user = QStringLiteral("SYSDBA");
        p.password = QStringLiteral("q7Rv2wLpZ");
        // The caller owns the attachment and keeps it for the scope of the test block that holds
        // rows with it.
        return std::make_unique<FbAttachment>(FbClientLibrary::master(SuiteLocations::defaultClientLibraryName()), p);
    }

    // Runs an action on a thread of its own as soon as this workstation finds a work table
    // reserved by another and starts waiting for it: the fault comes during the wait, whatever
    // the machine's speed.
    class WhenWaiting
    {
    public:
        explicit WhenWaiting(std::function<void()> action)
        {
            // The observer is installed before the worker starts so no reservation report can be
            // missed. It only raises the flag under the mutex and wakes the worker.
            FbAttachment::setReservationObserver([this](const QStringList &) {
                {
                    std::lock_guard lock(m_mutex);
                    m_waiting = true;
                }
                m_changed.notify_all();
            });
            // The worker waits at most 60 seconds for the flag and then runs the action either
            // way. A computation that never waits still gets its fault afterwards, and finish
            // reports that through the flag.
            m_worker = std::thread([this, action = std::move(action)] {
                std::unique_lock lock(m_mutex);
                m_changed.wait_for(lock, std::chrono::seconds(60), [this] { return m_waiting; });
                // The lock is released before the action, so a reservation reported while the
                // action runs can still take the mutex.
                lock.unlock();
                action();
            });
        }
        // Joining here keeps the worker from outliving the this it captured; destroying a joinable
        // std::thread would terminate the program.
        ~WhenWaiting() { finish(); }
        // Waits for the action; false when the workstation never waited.
        bool finish()
        {
            // The joinable check lets finish run twice, once from the test and once from the
            // destructor.
            if (m_worker.joinable())
                m_worker.join();
            // The observer is cleared only after the join, so it no longer refers to this object
            // once finish returns.
            FbAttachment::setReservationObserver({});
            std::lock_guard lock(m_mutex);
            return m_waiting;
        }

    private:
        std::mutex m_mutex;
        std::condition_variable m_changed;
        bool m_waiting = false;
        std::thread m_worker;
    };

private slots:
    void initTestCase()
    {
        // The server lives in its own faults subdirectory of the shared fixture directory.
        m_mainFixture = TestSuite::fixtureDir();
        m_dir = m_mainFixture + QStringLiteral("/faults");
        QVERIFY(fixture(QStringLiteral("start")));
        // Exported after the start, so suites and app fixtures created later in this process see
        // the same directory and port the script was given.
        qputenv("VALORAMA_FIXTURE_DIR", m_dir.toLocal8Bit());
        qputenv("VALORAMA_FIXTURE_PORT", "3058");
    }

    void cleanup()
    {
        // The workstation is stopped before the server is started again. A start on a server
        // already running must also exit with zero, or every passing test would fail here.
        stopWorkstation();
        QVERIFY(fixture(QStringLiteral("start"))); // a test that failed with its server down leaves it for the next
    }

    void cleanupTestCase()
    {
        // This stop counts as well, so the printed number includes this final shutdown.
        fixture(QStringLiteral("stop"));
        qDebug("faults injected and survived: %d", m_faults);
    }

    void serverUnreachableAtStart()
    {
        // The suite is required before anything else; its attachments are then closed so none
        // stays open while the server is down.
        AppFixture app(true, false);
        VALORAMA_REQUIRE_SUITE(app.suite);
        app.suite.closeAttachments();
        QVERIFY(fixture(QStringLiteral("stop")));
        // The application starts only after the server is gone, so its first activation meets an
        // unreachable server.
        app.start();
        app.form->show();
        app.form->activateWindow();
        // QTRY because the message may arrive after the event loop turns, not during show().
        QTRY_VERIFY(!app.messages.texts.isEmpty());
        // Login is withheld and the report menu disabled, but quit stays enabled, so the user is
        // never stuck.
        QVERIFY(!app.form->loginPanel->isVisible());
        QVERIFY(!app.form->reportMenuAction->isEnabled());
        QVERIFY(app.form->quitAction->isEnabled());
        for (const QString &m : std::as_const(app.messages.texts))
            QVERIFY2(!m.contains(QStringLiteral("q7Rv2wLpZ")), qPrintable(m)); // the password never shows
        QVERIFY2(app.messages.texts.first().startsWith(connectionLostSentence()),
                 qPrintable(app.messages.texts.first()));
        // The server comes back; the next activation succeeds.
        QVERIFY(fixture(QStringLiteral("start")));
        app.messages.clear();
        // Called directly to stand for the window being activated again, which retries the
        // attachment now that the server is up.
        app.form->onActivated();
        QVERIFY(app.form->loginPanel->isVisible());
        QVERIFY(app.login(QStringLiteral("ADMIN"), QStringLiteral("1234")));
        app.form->quitAction->trigger();
        QVERIFY(!app.form->isVisible());
    }

    void serverCrashDuringPaymentComputation()
    {
        QVERIFY2(startStation01(), qPrintable(suite->error()));
        // A first run attaches the data modules, so the crash hits a warm attachment rather than
        // the attach step, and it leaves PIX 30.00 as the last complete result.
        QVERIFY(computeTotals()); // attached and warm
        // Another workstation holds the rows; we wait for it; then the server dies.
        {
            auto holder = otherWorkstation(*suite); // mid-run on this store's rows
            auto tx = holder->begin(TransactionOptions { false, { QStringLiteral("VALORPORFP") } });
            // The update changes nothing but holds the store's rows in the other transaction, so
            // computeTotals has to wait for them.
            holder->run(*tx, QStringLiteral("update VALORPORFP set VALOR = VALOR where ESTLOCAL = '01'"));
            // Armed only after the rows are held; the kill fires once the workstation reports
            // waiting on them.
            WhenWaiting crash([this] { fixture(QStringLiteral("kill")); });
            const Outcome<PaymentResult> outcome = computeTotals();
            // Joins the killing thread, and fails the test if the workstation never waited, which
            // would mean the fault did not come mid-wait.
            QVERIFY2(crash.finish(), "the computation waiting for the other workstation");
            // Refused as a lost server, in the user's words and the server's, without the password.
            QVERIFY(!outcome);
            QCOMPARE(outcome.refusal().kind, Refusal::Kind::ServerLost);
            QCOMPARE(outcome.refusal().text, connectionLostSentence());
            QVERIFY(!outcome.refusal().detail.contains(QStringLiteral("q7Rv2wLpZ")));
            // The running flag must be cleared on the failure path too, not only when a run
            // completes.
            QVERIFY(!mainDb->reportRunning);
        }
        // The suite's attachments to the dead server are closed before the restart.
        suite->closeAttachments();
        QVERIFY(fixture(QStringLiteral("start")));
        // Nothing half-written: the rows are those of the last complete run.
        QCOMPARE(suite->textRows(QStringLiteral("select FORMAPAG, VALOR from VALORPORFP where ESTLOCAL = '01'")),
                 QStringList { QStringLiteral("PIX|30.00") });
        // The same data modules attach again by themselves.
        QVERIFY(computeTotals());
        // One row, the single PIX method of the seeded payment.
        QCOMPARE(mainDb->ValorFP.recordCount(), 1);
        QVERIFY(messages.isEmpty());
    }

    // The paid and open reports the same: the lost server told, the old work rows kept.
    void serverCrashDuringPaymentStatus_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("paid") << int(PaymentStatusKind::Paid);
        QTest::newRow("open") << int(PaymentStatusKind::Open);
    }

    void serverCrashDuringPaymentStatus()
    {
        QFETCH(int, kind);
        // Started here as well as in cleanup, for the first data row, where cleanup has not run
        // yet.
        QVERIFY(fixture(QStringLiteral("start")));
        QVERIFY2(startStation01(), qPrintable(suite->error()));
        PaymentRequest request;
        request.store = StoreA;
        request.start = QDate(2008, 3, 1);
        request.end = QDate(2008, 3, 31);
        // The position date is the last day of the period.
        request.position = QDate(2008, 3, 31);
        const Session station { QStringLiteral("ADMIN"), QStringLiteral("01"), StoreA };
        {
            auto holder = otherWorkstation(*suite);
            auto tx = holder->begin(TransactionOptions { false, { QStringLiteral("VALORPORFP") } });
            holder->run(*tx, QStringLiteral("update VALORPORFP set VALOR = VALOR where ESTLOCAL = '01'"));
            WhenWaiting crash([this] { fixture(QStringLiteral("kill")); });
            const Outcome<PaymentStatusResult> outcome
                = PaymentStatusReport::compute(*mainDb, *interfaceDb, station, request, PaymentStatusKind(kind));
            QVERIFY2(crash.finish(), "the computation waiting for the other workstation");
            QVERIFY(!outcome);
            QCOMPARE(outcome.refusal().kind, Refusal::Kind::ServerLost);
            QCOMPARE(outcome.refusal().text, connectionLostSentence());
            QVERIFY(!mainDb->reportRunning);
        }
        suite->closeAttachments();
        QVERIFY(fixture(QStringLiteral("start")));
        // With no warm run before the crash, the rows that survive are the seeded 'ANTIGO' ones,
        // not a computed PIX row.
        QCOMPARE(suite->textRows(QStringLiteral("select FORMAPAG, VALOR from VALORPORFP where ESTLOCAL = '01'")),
                 QStringList { QStringLiteral("ANTIGO|1.00") });
        // The same modules attach again and compute.
        QVERIFY(PaymentStatusReport::compute(*mainDb, *interfaceDb, station, request, PaymentStatusKind(kind)));
    }

    // The sales summary by seller writes the station's work rows under the same reservation: the
    // lost server told, the old rows kept, the same modules computing once it is back.
    void serverCrashDuringSalesSummary()
    {
        QVERIFY(fixture(QStringLiteral("start")));
        QVERIFY2(startStation01(), qPrintable(suite->error()));
        SalesRequest request;
        request.orders.store = StoreA;
        request.orders.start = QDate(2008, 3, 1);
        request.orders.end = QDate(2008, 3, 31);
        // Grouped by seller; the single seeded order gives one group.
        request.grouping = SalesGrouping::Seller;
        const Session station { QStringLiteral("ADMIN"), QStringLiteral("01"), StoreA };
        {
            auto holder = otherWorkstation(*suite);
            // VALORPORFP is held again because the summary writes its work rows under the same
            // reservation as the payment reports.
            auto tx = holder->begin(TransactionOptions { false, { QStringLiteral("VALORPORFP") } });
            holder->run(*tx, QStringLiteral("update VALORPORFP set VALOR = VALOR where ESTLOCAL = '01'"));
            WhenWaiting crash([this] { fixture(QStringLiteral("kill")); });
            const Outcome<SalesSummaryResult> outcome
                = SalesSummaryReport::compute(*mainDb, *interfaceDb, station, request);
            QVERIFY2(crash.finish(), "the computation waiting for the other workstation");
            QVERIFY(!outcome);
            QCOMPARE(outcome.refusal().kind, Refusal::Kind::ServerLost);
            QCOMPARE(outcome.refusal().text, connectionLostSentence());
            QVERIFY(!mainDb->reportRunning);
        }
        suite->closeAttachments();
        QVERIFY(fixture(QStringLiteral("start")));
        QCOMPARE(suite->textRows(QStringLiteral("select FORMAPAG, VALOR from VALORPORFP where ESTLOCAL = '01'")),
                 QStringList { QStringLiteral("ANTIGO|1.00") });
        // With the server back, the summary of the seeded order has at least one group.
        const Outcome<SalesSummaryResult> again = SalesSummaryReport::compute(*mainDb, *interfaceDb, station, request);
        QVERIFY(again);
        QVERIFY(!again->groups.isEmpty());
    }

    // A line's orders asked for by Enter while the server is away: the one sentence, the summary
    // as it was, no empty list over it; with the server back the same key lists them.
    void theSalesLinesOrdersWithTheServerAway()
    {
        QVERIFY(fixture(QStringLiteral("start")));
        // Unlike startStation01, the app fixture gets only an order, with no payment or rate.
        AppFixture app;
        VALORAMA_REQUIRE_SUITE(app.suite);
        addOrder(app.suite, QStringLiteral("01"), 1, QDate(2008, 3, 5), QStringLiteral("Pedido"), QStringLiteral("ANA"),
                 QStringLiteral("30"));
        QVERIFY(app.showAndActivate());
        QVERIFY(app.login(QStringLiteral("ADMIN"), QStringLiteral("1234")));
        ParameterPanel &p = *app.form->parameterPanel;
        app.form->salesSummaryAction->trigger();
        // Each period edit is selected and its cursor sent home so the six digits replace its
        // contents. The edit supplies the slashes, so 010308 shows as 01/03/08.
        for (DBEdit *edit : { p.periodStartEdit, p.periodEndEdit }) {
            edit->setFocus();
            edit->selectAll();
            edit->home(false);
            QTest::keyClicks(edit, edit == p.periodStartEdit ? QStringLiteral("010308") : QStringLiteral("310308"));
        }
        QTest::mouseClick(p.runButton, Qt::LeftButton);
        SalesPanel &sales = *app.form->salesPanel;
        QTRY_VERIFY2(sales.isVisible(), "the sales of March");
        // One row: the single seller of the seeded order.
        QCOMPARE(sales.grid->model()->rowCount(), 1);
        // The suite lets go of the server before it stops, so only the application's own
        // connections meet the fault.
        app.suite.closeAttachments();
        QVERIFY(fixture(QStringLiteral("stop")));
        app.messages.clear();
        // Enter on the summary grid asks for the current line's orders.
        QTest::keyClick(sales.grid, Qt::Key_Return);
        // Exactly one message: the failed lookup must not show a second one or an empty orders
        // list.
        QCOMPARE(app.messages.texts.size(), 1);
        QVERIFY2(app.messages.last().startsWith(connectionLostSentence()), qPrintable(app.messages.last()));
        QVERIFY(!sales.ordersView->isVisible());
        QVERIFY(sales.isVisible());
        QCOMPARE(sales.grid->model()->rowCount(), 1);
        // The running flag is checked through the window's databases, the ones the panel used.
        QVERIFY(!app.form->databases().main.reportRunning);
        QVERIFY(fixture(QStringLiteral("start")));
        app.messages.clear();
        // The same key, with nothing else reset, lists the orders once the server is up.
        QTest::keyClick(sales.grid, Qt::Key_Return);
        QTRY_VERIFY2(sales.ordersView->isVisible(), "ANA's orders once the server is back");
        QVERIFY2(app.messages.texts.isEmpty(), qPrintable(app.messages.texts.join(QLatin1Char('|'))));
    }

    // "Comissões / Detalhado" with the server away while the period is typed: the one sentence
    // when the dates are complete, what was typed kept; once it is back, Enter on "Detalhar" reads
    // the attendants again and details the first.
    void theCommissionDetailWithTheServerAway()
    {
        QVERIFY(fixture(QStringLiteral("start")));
        AppFixture app;
        VALORAMA_REQUIRE_SUITE(app.suite);
        addOrder(app.suite, QStringLiteral("01"), 1, QDate(2008, 3, 5), QStringLiteral("Pedido"), QStringLiteral("ANA"),
                 QStringLiteral("30"));
        setRate(app.suite, QStringLiteral("MP"), 2.5);
        QVERIFY(app.showAndActivate());
        QVERIFY(app.login(QStringLiteral("ADMIN"), QStringLiteral("1234")));
        app.form->commissionDetailAction->trigger();
        CommissionPanel &panel = *app.form->commissionPanel;
        // The attendant box is shown as soon as the detail panel opens, before any period is
        // typed.
        QVERIFY(panel.attendantBox->isVisible());
        app.suite.closeAttachments();
        QVERIFY(fixture(QStringLiteral("stop")));
        app.messages.clear();
        // Typed with the server already down; completing both dates makes the panel read the
        // attendants, which fails.
        for (DBEdit *edit : { panel.periodStartEdit, panel.periodEndEdit }) {
            edit->setFocus();
            edit->selectAll();
            edit->home(false);
            QTest::keyClicks(edit, edit == panel.periodStartEdit ? QStringLiteral("010308") : QStringLiteral("310308"));
        }
        // One message for the two edits, although both were completed while the server was away.
        QCOMPARE(app.messages.texts.size(), 1);
        QVERIFY2(app.messages.last().startsWith(connectionLostSentence()), qPrintable(app.messages.last()));
        // No attendants were read, so the box stays empty instead of keeping stale names.
        QCOMPARE(panel.attendantBox->count(), 0);
        // The typed digits stay, formatted as day/month/year.
        QCOMPARE(panel.periodStartEdit->text(), QStringLiteral("01/03/08"));
        QCOMPARE(panel.periodEndEdit->text(), QStringLiteral("31/03/08"));
        QVERIFY(fixture(QStringLiteral("start")));
        app.messages.clear();
        panel.detailButton->setFocus();
        // Enter on the detail button reads the attendants again and details the first one.
        QTest::keyClick(panel.detailButton, Qt::Key_Return);
        QVERIFY2(app.messages.texts.isEmpty(), qPrintable(app.messages.texts.join(QLatin1Char('|'))));
        QCOMPARE(panel.attendantBox->currentText(), QStringLiteral("ANA"));
        QVERIFY(panel.detailPanel->isVisible());
        QCOMPARE(panel.detailTitle->text(), QStringLiteral("Detalhamento da comissão de ANA"));
    }

    void serverCrashDuringCommissionCalculation()
    {
        QVERIFY2(startStation01(), qPrintable(suite->error()));
        {
            auto holder = otherWorkstation(*suite);
            // The holder takes the commission table instead, the one the calculation rewrites.
            auto tx = holder->begin(TransactionOptions { false, { QStringLiteral("REL_COMISSOES") } });
            // Deleting all rows in the other transaction holds every row until it ends.
            holder->run(*tx, QStringLiteral("delete from REL_COMISSOES")); // another workstation mid-calculation
            WhenWaiting crash([this] { fixture(QStringLiteral("kill")); });
            // Unlike the report computations, which return a refusal, the calculation signals the
            // lost server by throwing DatabaseError.
            QVERIFY_THROWS_EXCEPTION(DatabaseError, CommissionCalculation(*mainDb).calculateSummary());
            QVERIFY2(crash.finish(), "the calculation waiting for the other workstation");
        }
        suite->closeAttachments();
        QVERIFY(fixture(QStringLiteral("start")));
        // Only the seeded 'ANTIGO' row: the aborted calculation left the table as it was.
        QCOMPARE(suite->textRows(QStringLiteral("select ATENDENTE from REL_COMISSOES")),
                 QStringList { QStringLiteral("ANTIGO") });
        CommissionCalculation(*mainDb).calculateSummary();
        // 0.75 is 2.5 percent of the single order of 30.
        QCOMPARE(suite->textRows(QStringLiteral("select ATENDENTE, COMISSAO from REL_COMISSOES")),
                 QStringList { QStringLiteral("ANA|0.75") });
    }

    void lockHeldByAnotherWorkstationWaitsThenCompletes()
    {
        QVERIFY2(startStation01(), qPrintable(suite->error()));
        auto holder = otherWorkstation(*suite);
        auto tx = holder->begin(TransactionOptions { false, { QStringLiteral("VALORPORFP") } });
        // The other workstation sets the value to 5 and holds the row until it commits.
        holder->run(*tx, QStringLiteral("update VALORPORFP set VALOR = 5 where ESTLOCAL = '01'"));
        // The release is the holder's commit instead of a crash. It is declared after tx, so its
        // destructor joins the worker before tx is destroyed.
        WhenWaiting release([&] { tx->commit(); });
        try {
            QVERIFY(computeTotals());
        } catch (const DatabaseError &e) {
            // On an exception the worker is joined first, so the commit has happened before the
            // test fails and leaves.
            release.finish();
            QFAIL(qPrintable(QStringLiteral("%1 (%2)").arg(e.message()).arg(e.code())));
        }
        QVERIFY2(release.finish(), "the computation waiting for the other workstation");
        // The committed 5 is gone: the computation ran after the commit and wrote its own total,
        // 30.00.
        QCOMPARE(suite->textRows(QStringLiteral("select FORMAPAG, VALOR from VALORPORFP where ESTLOCAL = '01'")),
                 QStringList { QStringLiteral("PIX|30.00") });
    }

    // The server goes away between typing and running: the run fails with a message that says
    // so in Portuguese, everything typed stays, and the first run after the server is back
    // computes with it.
    // While it is still away, nothing traps the user: Tab, the Enter walk, the presets and the
    // run button answer as usual, and "Cancelar" (or "Sair") closes the panel without a word.
    void aFailedRunKeepsWhatWasTyped_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("commissions");
        QTest::addColumn<bool>("closePanel");
        QTest::addColumn<int>("statusReport"); // -1: the totals; else the paid or the open report
        // Each row picks the fault, the panel (commissions or a parameter-panel run), whether the
        // panel is closed while the server is away, and which run the parameter panel makes.
        QTest::newRow("server stopped, payment report") << QStringLiteral("stop") << false << false << -1;
        QTest::newRow("server crashed, payment report") << QStringLiteral("kill") << false << false << -1;
        QTest::newRow("server stopped, commissions") << QStringLiteral("stop") << true << false << -1;
        QTest::newRow("server crashed, commissions") << QStringLiteral("kill") << true << false << -1;
        QTest::newRow("server stopped, payment report closed") << QStringLiteral("stop") << false << true << -1;
        QTest::newRow("server stopped, commissions closed") << QStringLiteral("stop") << true << true << -1;
        // The status rows pass a PaymentStatusKind as int; the last two pass the sales run
        // constants.
        QTest::newRow("server stopped, paid report") << QStringLiteral("stop") << false << false
                                                     << int(PaymentStatusKind::Paid);
        QTest::newRow("server crashed, open report") << QStringLiteral("kill") << false << false
                                                     << int(PaymentStatusKind::Open);
        QTest::newRow("server stopped, order count") << QStringLiteral("stop") << false << false << OrderCountRun;
        QTest::newRow("server crashed, sales summary") << QStringLiteral("kill") << false << false << SalesSummaryRun;
    }

    void aFailedRunKeepsWhatWasTyped()
    {
        QFETCH(QString, fault);
        QFETCH(bool, commissions);
        QFETCH(bool, closePanel);
        QFETCH(int, statusReport);
        QVERIFY(fixture(QStringLiteral("start")));
        AppFixture app;
        VALORAMA_REQUIRE_SUITE(app.suite);
        addOrder(app.suite, QStringLiteral("01"), 1, QDate(2008, 3, 5), QStringLiteral("Pedido"), QStringLiteral("ANA"),
                 QStringLiteral("30"));
        addPayment(app.suite, QStringLiteral("01"), 1, QStringLiteral("PIX"), 1, QStringLiteral("30"));
        setRate(app.suite, QStringLiteral("MP"), 2.5);
        QVERIFY(app.showAndActivate());
        QVERIFY(app.login(QStringLiteral("ADMIN"), QStringLiteral("1234")));
        // Selects, goes home and types the digits so they replace the edit's contents, the same
        // way as in the other tests.
        auto type = [](QLineEdit *edit, const QString &digits) {
            edit->setFocus();
            edit->selectAll();
            edit->home(false);
            QTest::keyClicks(edit, digits);
        };
        DBEdit *start = nullptr;
        DBEdit *end = nullptr;
        QPushButton *run = nullptr;
        QPushButton *close = nullptr;
        PeriodPresetBox *presets = nullptr;
        QWidget *panel = nullptr;
        ParameterPanel &p = *app.form->parameterPanel;
        // Both branches fill the same handles, so the rest of the test runs unchanged on either
        // panel.
        if (commissions) {
            app.form->commissionSummaryAction->trigger();
            start = app.form->commissionPanel->periodStartEdit;
            end = app.form->commissionPanel->periodEndEdit;
            run = app.form->commissionPanel->calculateButton;
            close = app.form->commissionPanel->exitButton;
            presets = app.form->commissionPanel->periodPresetBox;
            panel = app.form->commissionPanel;
        } else {
            // The trigger decides which run the shared parameter panel makes when its run button
            // is pressed.
            if (statusReport < 0)
                app.form->paymentTotalsAction->trigger();
            else if (statusReport == OrderCountRun)
                app.form->orderCountAction->trigger();
            else if (statusReport == SalesSummaryRun)
                app.form->salesSummaryAction->trigger();
            else if (PaymentStatusKind(statusReport) == PaymentStatusKind::Paid)
                app.form->paidTotalsAction->trigger();
            else
                app.form->unpaidTotalsAction->trigger();
            start = p.periodStartEdit;
            end = p.periodEndEdit;
            run = p.runButton;
            close = p.cancelButton;
            presets = p.periodPresetBox;
            panel = &p;
            // Fields other than the dates are filled too, so their survival after the failed run
            // can be checked.
            p.orderTypeBox->setEditText(QStringLiteral("Pedido"));
            p.linesPerPageBox->setEditText(QStringLiteral("30"));
            p.titleLeftMarginEdit->setText(QStringLiteral("3"));
        }
        type(start, QStringLiteral("010308"));
        type(end, QStringLiteral("310308"));
        // The texts are taken as the edits show them after formatting, and compared later instead
        // of the raw digits.
        const QString typedStart = start->text();
        const QString typedEnd = end->text();

        app.suite.closeAttachments();
        // The row's stop or kill, done while the panel is open and filled.
        QVERIFY(fixture(fault));
        app.messages.clear();
        // The run with the server away must answer with exactly one message.
        run->click();
        QCOMPARE(app.messages.texts.size(), 1);
        QVERIFY2(app.messages.last().startsWith(connectionLostSentence()), qPrintable(app.messages.last()));
        // The message names the server's host and port, taken from the fixture's environment.
        QVERIFY(app.messages.last().contains(QStringLiteral("127.0.0.1/3058")));
        QVERIFY(!app.messages.last().contains(QStringLiteral("q7Rv2wLpZ")));
        // The panel stays up with all its values, so the user can run again without retyping.
        QVERIFY(start->isVisible());
        QCOMPARE(start->text(), typedStart);
        QCOMPARE(end->text(), typedEnd);
        if (!commissions) {
            QCOMPARE(p.storeBox->currentText(), StoreA);
            QCOMPARE(p.orderTypeBox->currentText(), QStringLiteral("Pedido"));
            QCOMPARE(p.linesPerPageBox->currentText(), QStringLiteral("30"));
            QCOMPARE(p.titleLeftMarginEdit->text(), QStringLiteral("3"));
        }

        app.messages.clear();
        start->setFocus();
        // Tab order: start, end, then the presets box; Backtab goes back to the end edit.
        QTest::keyClick(start, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(end));
        QTest::keyClick(end, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(presets));
        QTest::keyClick(presets, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(end));
        if (!commissions) { // the Enter walk of the payment report's boxes
            // Enter moves to the order type box, or to its line edit, which takes the focus when
            // the box is editable.
            QTest::keyClick(end, Qt::Key_Return);
            QTRY_VERIFY(QApplication::focusWidget() == p.orderTypeBox
                        || QApplication::focusWidget() == p.orderTypeBox->lineEdit());
        }
        // The presets by mouse: last month from 15/04/08 is the period typed.
        presets->today = [] { return QDate(2008, 4, 15); };
        start->setFocus();
        QTest::mouseClick(presets, Qt::LeftButton);
        QTRY_VERIFY2(presets->view()->isVisible(), "the presets' list opened by a click");
        // Home, then Down as many times as the preset's index in the list of names, lands on the
        // last-month entry.
        QTest::keyClick(presets->view(), Qt::Key_Home);
        for (int i = 0; i < int(PeriodPresets::names().indexOf(QStringLiteral("Mês passado"))); ++i)
            QTest::keyClick(presets->view(), Qt::Key_Down);
        QTest::keyClick(presets->view(), Qt::Key_Return);
        QCOMPARE(start->text(), typedStart);
        QCOMPARE(end->text(), typedEnd);
        // Choosing a preset needs no server, so it must bring no message.
        QVERIFY2(app.messages.texts.isEmpty(), qPrintable(app.messages.texts.join(QLatin1Char('|'))));
        // The run button again: the same one message, and the texts stay.
        QTest::mouseClick(run, Qt::LeftButton);
        QCOMPARE(app.messages.texts.size(), 1);
        QVERIFY2(app.messages.last().startsWith(connectionLostSentence()), qPrintable(app.messages.last()));
        QCOMPARE(start->text(), typedStart);
        if (closePanel) {
            app.messages.clear();
            // Closing with the server away must close quietly.
            QTest::mouseClick(close, Qt::LeftButton);
            QVERIFY(!panel->isVisible());
            QVERIFY2(app.messages.texts.isEmpty(), qPrintable(app.messages.texts.join(QLatin1Char('|'))));
            // Back again: the panel opens on the stored period, and a run with a new one works.
            QVERIFY(fixture(QStringLiteral("start")));
            // Closed rows use only the totals or commissions, so only those two are reopened.
            if (commissions)
                app.form->commissionSummaryAction->trigger();
            else
                app.form->paymentTotalsAction->trigger();
            QVERIFY(panel->isVisible());
            // The period is typed again; the reopened panel shows its stored period.
            type(start, QStringLiteral("010308"));
            type(end, QStringLiteral("310308"));
        }

        QVERIFY(fixture(QStringLiteral("start")));
        app.messages.clear();
        // The first run with the server back must succeed without any message.
        run->click();
        QVERIFY2(app.messages.texts.isEmpty(), qPrintable(app.messages.texts.join(QLatin1Char('|'))));
        if (commissions) {
            // The run stored the typed period.
            QCOMPARE(app.suite.textRows(QStringLiteral("select DATAINICIAL, DATAFINAL from PERIODO")),
                     QStringList { QStringLiteral("01/03/08|31/03/08") });
            QCOMPARE(app.suite.textRows(QStringLiteral("select ATENDENTE, COMISSAO from REL_COMISSOES")),
                     QStringList { QStringLiteral("ANA|0.75") });
        } else {
            QCOMPARE(app.suite.textRows(QStringLiteral("select DATAINICIAL, DATAFINAL from PERIODO"), {}, true),
                     QStringList { QStringLiteral("01/03/08|31/03/08") });
            // Both sales runs end on the sales panel, whose total line starts with the single
            // order's count.
            if (statusReport >= OrderCountRun) {
                QVERIFY(app.form->salesPanel->isVisible());
                QVERIFY(app.form->salesPanel->totalLabel->text().startsWith(QStringLiteral("Pedidos: 1 ")));
            } else {
                // The totals end on the chart panel, the paid and open reports on the status
                // panel; either way the work rows hold the fresh PIX 30.00.
                QVERIFY(statusReport < 0 ? app.form->chartPanel->isVisible() : app.form->statusPanel->isVisible());
                QCOMPARE(app.suite.textRows(QStringLiteral("select FORMAPAG, VALOR from VALORPORFP")),
                         QStringList { QStringLiteral("PIX|30.00") });
            }
        }
    }

    // A double click on a method while the server is away: the one sentence, the result panel as
    // it was, no empty list over it; with the server back the same double click lists the orders.
    // The payment report of March run as a user does: the menu, the period typed, the run button.
    static void runMarch(AppFixture &app)
    {
        // Runs the payment totals over the month by the menu action, the typed period and a mouse
        // click on the run button.
        ParameterPanel &p = *app.form->parameterPanel;
        app.form->paymentTotalsAction->trigger();
        for (DBEdit *edit : { p.periodStartEdit, p.periodEndEdit }) {
            edit->setFocus();
            edit->selectAll();
            edit->home(false);
            QTest::keyClicks(edit, edit == p.periodStartEdit ? QStringLiteral("010308") : QStringLiteral("310308"));
        }
        QTest::mouseClick(p.runButton, Qt::LeftButton);
    }

    // PIX 30.00 in March, and 20.00 in February.
    static bool openMarch(AppFixture &app)
    {
        // Precondition: the suite must be up before anything is seeded.
        if (!app.suite.ok())
            return false;
        addOrder(app.suite, QStringLiteral("01"), 1, QDate(2008, 3, 5), QStringLiteral("Pedido"), QStringLiteral("ANA"),
                 QStringLiteral("30"));
        addPayment(app.suite, QStringLiteral("01"), 1, QStringLiteral("PIX"), 1, QStringLiteral("30"));
        // A second order a month earlier gives the previous-period comparison its 20.00.
        addOrder(app.suite, QStringLiteral("01"), 2, QDate(2008, 2, 5), QStringLiteral("Pedido"), QStringLiteral("ANA"),
                 QStringLiteral("20"));
        addPayment(app.suite, QStringLiteral("01"), 2, QStringLiteral("PIX"), 1, QStringLiteral("20"));
        if (!app.showAndActivate() || !app.login(QStringLiteral("ADMIN"), QStringLiteral("1234")))
            return false;
        runMarch(app);
        // The chart panel being shown is taken as the sign that the run succeeded.
        return app.form->chartPanel->isVisible();
    }

    // The open report's payments asked for by Enter while the server is away: the one sentence,
    // the result as it was; with the server back the same key lists them.
    void theOpenPaymentsWithTheServerAway()
    {
        QVERIFY(fixture(QStringLiteral("start")));
        AppFixture app;
        VALORAMA_REQUIRE_SUITE(app.suite);
        addOrder(app.suite, QStringLiteral("01"), 1, QDate(2008, 3, 5), QStringLiteral("Pedido"), QStringLiteral("ANA"),
                 QStringLiteral("30"));
        // A BOLETO payment, which the open report lists.
        addPayment(app.suite, QStringLiteral("01"), 1, QStringLiteral("BOLETO"), 1, QStringLiteral("30"));
        QVERIFY(app.showAndActivate());
        QVERIFY(app.login(QStringLiteral("ADMIN"), QStringLiteral("1234")));
        ParameterPanel &p = *app.form->parameterPanel;
        app.form->unpaidTotalsAction->trigger();
        // The position edit is typed too. Only the start edit gets 010308, so both the end and the
        // position show the last day of the month.
        for (QLineEdit *edit : { static_cast<QLineEdit *>(p.periodStartEdit), static_cast<QLineEdit *>(p.periodEndEdit),
                                 p.positionEdit }) {
            edit->setFocus();
            edit->selectAll();
            edit->home(false);
            QTest::keyClicks(edit, edit == p.periodStartEdit ? QStringLiteral("010308") : QStringLiteral("310308"));
        }
        QTest::keyClick(p.positionEdit, Qt::Key_Return); // on to the run button, which Space presses
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p.runButton));
        // Space on the focused run button runs the report, as a keyboard user would.
        QTest::keyClick(p.runButton, Qt::Key_Space);
        PaymentStatusPanel &status = *app.form->statusPanel;
        QTRY_VERIFY2(status.isVisible(), "the open amounts of March");
        QCOMPARE(status.grid->model()->rowCount(), 1);
        app.suite.closeAttachments();
        QVERIFY(fixture(QStringLiteral("stop")));
        app.messages.clear();
        status.grid->setFocus();
        // Enter on the status grid asks for the payments of the current method.
        QTest::keyClick(status.grid, Qt::Key_Return);
        QCOMPARE(app.messages.texts.size(), 1);
        QVERIFY2(app.messages.last().startsWith(connectionLostSentence()), qPrintable(app.messages.last()));
        // The payments view stays closed, and the status grid keeps its row.
        QVERIFY(!status.paymentsView->isVisible());
        QVERIFY(status.isVisible());
        QCOMPARE(status.grid->model()->rowCount(), 1);
        QVERIFY(fixture(QStringLiteral("start")));
        app.messages.clear();
        QTest::keyClick(status.grid, Qt::Key_Return);
        QTRY_VERIFY2(status.paymentsView->isVisible(), "the payments of BOLETO once the server is back");
        QVERIFY2(app.messages.texts.isEmpty(), qPrintable(app.messages.texts.join(QLatin1Char('|'))));
    }

    void theOrdersViewWithTheServerAway()
    {
        AppFixture app;
        VALORAMA_REQUIRE_SUITE(app.suite);
        QVERIFY(openMarch(app));
        ChartPanel &chart = *app.form->chartPanel;
        // The cell's centre is taken while the grid is still filled, before the server stops.
        const QPoint pix = chart.totalsGrid->visualRect(chart.totalsGrid->model()->index(0, 0)).center();
        app.suite.closeAttachments();
        QVERIFY(fixture(QStringLiteral("stop")));
        app.messages.clear();
        // A click selects the row first; the double click then asks for its orders.
        QTest::mouseClick(chart.totalsGrid->viewport(), Qt::LeftButton, {}, pix);
        QTest::mouseDClick(chart.totalsGrid->viewport(), Qt::LeftButton, {}, pix);
        QCOMPARE(app.messages.texts.size(), 1);
        QVERIFY2(app.messages.last().startsWith(connectionLostSentence()), qPrintable(app.messages.last()));
        QVERIFY(!chart.ordersPanel->isVisible());
        QVERIFY(chart.isVisible());
        QVERIFY(fixture(QStringLiteral("start")));
        app.messages.clear();
        QTest::mouseClick(chart.totalsGrid->viewport(), Qt::LeftButton, {}, pix);
        QTest::mouseDClick(chart.totalsGrid->viewport(), Qt::LeftButton, {}, pix);
        QTRY_VERIFY2(chart.ordersPanel->isVisible(), "the orders of PIX once the server is back");
        QVERIFY2(app.messages.texts.isEmpty(), qPrintable(app.messages.texts.join(QLatin1Char('|'))));
        // One order behind the PIX line in the month.
        QCOMPARE(chart.ordersPanel->Pedidos.recordCount(), 1);
        // Escape, sent to whatever holds the focus, closes the orders panel.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!chart.ordersPanel->isVisible());
    }

    // The server goes away while the user goes on by keyboard: "Ver evolução" says so once and
    // opens nothing; on the parameter panel already open, the comparison picked with the arrow
    // keys and the run pressed with Enter and Space say so and leave the grid as it was, with no
    // comparison column; on the commission panel alike. With the server back the same keys give
    // the comparison, and the grid's pop-up menu (a right click, then the keys) the evolution, which Tab keeps
    // and Escape closes.
    void theEvolutionAndAComparisonWithTheServerAway()
    {
        AppFixture app;
        VALORAMA_REQUIRE_SUITE(app.suite);
        QVERIFY(openMarch(app));
        ParameterPanel &p = *app.form->parameterPanel;
        ChartPanel &chart = *app.form->chartPanel;
        CommissionPanel &c = *app.form->commissionPanel;
        // The suite lets go first, so only the application's own connections are cut.
        auto serverAway = [&] {
            app.suite.closeAttachments();
            return fixture(QStringLiteral("stop"));
        };
        QVERIFY(serverAway());
        app.messages.clear();
        chart.evolutionButton->setFocus();
        // Space on the evolution button; with no server it shows one message and opens nothing.
        QTest::keyClick(chart.evolutionButton, Qt::Key_Space);
        QCOMPARE(app.messages.texts.size(), 1);
        QVERIFY2(app.messages.last().startsWith(connectionLostSentence()), qPrintable(app.messages.last()));
        QVERIFY(!chart.evolutionView->isVisible());

        // From the order type, Tab to "Comparar com", Down, Enter to the run button, Space.
        auto compareAndRun = [&] {
            p.orderTypeBox->lineEdit()->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(p.comparisonBox, Qt::Key_Home);
            QTest::keyClick(p.comparisonBox, Qt::Key_Down);
            QTest::keyClick(p.comparisonBox, Qt::Key_Return);
            // Space goes to whatever Enter focused, which the walk makes the run button.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        };
        QVERIFY(fixture(QStringLiteral("start")));
        app.form->paymentTotalsAction->trigger();
        QVERIFY(p.isVisible());
        QVERIFY(serverAway());
        app.messages.clear();
        compareAndRun();
        // The choice of comparison survives the failed run.
        QCOMPARE(p.comparisonBox->currentText(), QStringLiteral("Período anterior"));
        QVERIFY(!app.messages.texts.isEmpty());
        QVERIFY2(app.messages.last().startsWith(connectionLostSentence()), qPrintable(app.messages.last()));
        // Three columns: the failed comparison run added nothing over the old rows.
        QCOMPARE(chart.totalsGrid->model()->columnCount(), 3); // no comparison column over the old rows
        QCOMPARE(chart.comparisonTitle->text(), QString());

        QVERIFY(fixture(QStringLiteral("start")));
        // Cancel closes the parameter panel before the commission panel opens.
        QTest::mouseClick(p.cancelButton, Qt::LeftButton);
        app.form->commissionSummaryAction->trigger();
        QVERIFY(c.isVisible());
        for (DBEdit *edit : { c.periodStartEdit, c.periodEndEdit }) {
            edit->setFocus();
            edit->selectAll();
            edit->home(false);
            QTest::keyClicks(edit, edit == c.periodStartEdit ? QStringLiteral("010308") : QStringLiteral("310308"));
        }
        // Tab from the presets reaches the comparison box, Down picks the first comparison, and
        // Tab goes on to the calculate button.
        c.periodPresetBox->setFocus();
        QTest::keyClick(c.periodPresetBox, Qt::Key_Tab);
        QTest::keyClick(c.comparisonBox, Qt::Key_Down);
        QTest::keyClick(c.comparisonBox, Qt::Key_Tab);
        QTest::keyClick(c.calculateButton, Qt::Key_Space); // with the server: compared
        // Four columns with the comparison.
        QCOMPARE(c.summaryGrid->model()->columnCount(), 4);
        QVERIFY(serverAway());
        app.messages.clear();
        // Calculating with the server away drops the old comparison together with the old rows.
        QTest::keyClick(c.calculateButton, Qt::Key_Space); // the old comparison goes with its rows
        QVERIFY(!app.messages.texts.isEmpty());
        // Two columns: no comparison column is left over a failed calculation.
        QCOMPARE(c.summaryGrid->model()->columnCount(), 2);
        QCOMPARE(c.comparisonTitle->text(), QString());

        QVERIFY(fixture(QStringLiteral("start")));
        QTest::mouseClick(c.exitButton, Qt::LeftButton);
        app.form->paymentTotalsAction->trigger();
        app.messages.clear();
        compareAndRun();
        QTRY_VERIFY(chart.isVisible());
        QVERIFY2(app.messages.texts.isEmpty(), qPrintable(app.messages.texts.join(QLatin1Char('|'))));
        // Column 3 is the comparison: the previous period's 20.00 from the second order.
        QCOMPARE(chart.totalsGrid->model()->index(0, 3).data().toString(), QStringLiteral("20.00"));
        // A right click on the grid, as the window system gives it.
        const QPoint pix = chart.totalsGrid->visualRect(chart.totalsGrid->model()->index(0, 0)).center();
        QWidget *cells = chart.totalsGrid->viewport();
        // QTest's right click only presses and releases. The context menu event is sent
        // separately, as the window system would send it.
        QTest::mouseClick(cells, Qt::RightButton, {}, pix); // the press, which takes the focus
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, pix, cells->mapToGlobal(pix));
        QApplication::sendEvent(cells, &rightClick);
        QTRY_VERIFY(chart.totalsGridMenu->isVisible());
        // Down moves through the menu until the evolution entry is active.
        while (chart.totalsGridMenu->activeAction() != chart.evolutionAction)
            QTest::keyClick(chart.totalsGridMenu, Qt::Key_Down);
        QTest::keyClick(chart.totalsGridMenu, Qt::Key_Return);
        QTRY_VERIFY(chart.evolutionView->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Tab keeps the focus inside the evolution view.
        QVERIFY(chart.evolutionView->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!chart.evolutionView->isVisible());
        // Escape returns the focus to the grid the menu came from.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(chart.totalsGrid)); // back where the menu was
    }

    // The server killed under a warm attachment: the next statement says the connection is
    // lost (the program's sentence, and a new attachment next time), not a raw network error.
    void aStatementAfterTheServerDied()
    {
        QVERIFY2(startStation01(), qPrintable(suite->error()));
        // A first query proves the main connection is warm before the kill.
        QCOMPARE(mainDb->mainConnection.query(QStringLiteral("select count(*) from RDB$DATABASE")).rows.size(), 1);
        QVERIFY(fixture(QStringLiteral("kill")));
        try {
            // The next statement on the same connection must throw rather than return.
            mainDb->mainConnection.query(QStringLiteral("select count(*) from RDB$DATABASE"));
            QFAIL("a statement on a dead server must fail");
        } catch (const DatabaseError &e) {
            // The error must be classed as a lost connection, whatever code the client library
            // reports.
            QVERIFY2(e.isConnectionLost(), qPrintable(QStringLiteral("%1 (%2)").arg(e.message()).arg(e.code())));
            // The raw code is logged for information only; the test does not depend on it.
            qInfo("lost with code %ld", e.code());
        }
    }

    void wrongPasswordIsReportedWithoutIt()
    {
        // A suite of its own, separate from the station's, since this test makes no work rows.
        TestSuite suite;
        VALORAMA_REQUIRE_SUITE(suite);
        MainDatabase mainDb;
        mainDb.pointAtServer(suite.serverAddress(), suite.locations());
        // Only the password is replaced, so the refusal comes from the login alone.
        mainDb.mainConnection.setParam(QStringLiteral("Password"), QStringLiteral("senha-errada-123"));
        try {
            // Opening the dataset is what attaches, so the refusal shows up here.
            mainDb.Usuarios.open();
            QFAIL("the login must be refused");
        } catch (const DatabaseError &e) {
            // Neither the message nor the place it names carries the wrong password, yet the
            // message still says the password was the problem.
            QVERIFY(!e.message().contains(QStringLiteral("senha-errada-123")));
            QVERIFY(!e.where().contains(QStringLiteral("senha-errada-123")));
            QVERIFY(e.message().contains(QStringLiteral("password"), Qt::CaseInsensitive));
        }
    }
};

// Creates the application object the widget tests need and runs each private slot in order, with
// init, cleanup and the data functions around them.
QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
