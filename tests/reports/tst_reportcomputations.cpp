// The computations against the fixture's suite, as the window and the command run them: no
// widget, no window system (the test links the reports library and the fixture's suites alone).
#include "SuiteSeed.h"
#include "TestSuite.h"

#include "data/DatabaseError.h"
#include "data/StoreCheck.h"
#include "reports/commissions/CommissionReport.h"
#include "reports/payments/PaymentTotals.h"

#include <QTest>

using namespace valorama;
using namespace valorama::test;
using namespace Qt::StringLiterals;

// Each slot runs against a fresh suite: QTest calls init before and cleanup after every test
// function, so no test sees another's rows or flags.
class TestReportComputations : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSuite> suite;
    // Built over the suite only after it is seeded; it holds the main and interface databases the
    // computations take.
    std::unique_ptr<SuiteModules> modules;
    // The session the payment computation runs as: user ADMIN at station 01 of StoreA, the station
    // whose stored period the first test reads back.
    const Session station { u"ADMIN"_s, u"01"_s, StoreA };

    // The whole of March 2026 for StoreA; each test changes the store, the end or the comparison
    // on its own copy.
    PaymentRequest march() const
    {
        PaymentRequest r;
        r.store = StoreA;
        r.start = QDate(2026, 3, 1);
        r.end = QDate(2026, 3, 31);
        return r;
    }

    // An empty attendant asks for the summary; any other text asks for that attendant's detail.
    CommissionRequest commissionsOfMarch(const QString &attendant = {}) const
    {
        CommissionRequest r;
        r.start = QDate(2026, 3, 1);
        r.end = QDate(2026, 3, 31);
        r.attendant = attendant;
        return r;
    }

private slots:
    // Seeds one March order of 100.00 by Ana Paula, paid 60.00 PIX and 40.00 DINHEIRO, and one
    // February order of 50.00 by BIA, paid PIX. March then totals 100.00 and the month before
    // 50.00, and the rate of 2.5 on the March order gives the 2.50 the commission tests expect.
    void init()
    {
        suite = std::make_unique<TestSuite>();
        VALORAMA_REQUIRE_SUITE(*suite);
        addStore(*suite, StoreA);
        setRate(*suite, u"MP"_s, 2.5);
        addOrder(*suite, u"01"_s, 1, QDate(2026, 3, 2), u"Pedido"_s, u"Ana Paula"_s, u"100.00"_s);
        addPayment(*suite, u"01"_s, 1, u"PIX"_s, 1, u"60.00"_s);
        addPayment(*suite, u"01"_s, 1, u"DINHEIRO"_s, 2, u"40.00"_s);
        addOrder(*suite, u"01"_s, 2, QDate(2026, 2, 10), u"Pedido"_s, u"BIA"_s, u"50.00"_s);
        addPayment(*suite, u"01"_s, 2, u"PIX"_s, 1, u"50.00"_s);
        // Created after the rows exist; the period-change test builds it again once it has added
        // its trigger.
        modules = std::make_unique<SuiteModules>(*suite);
    }

    // The modules go first, while the suite they were built over still exists.
    void cleanup()
    {
        modules.reset();
        suite.reset();
    }

    // The result is the work rows written, and the period the station's stored one.
    void paymentTotalsAreTheWorkRows()
    {
        PaymentRequest request = march();
        // March compared with the period before it, which holds only the February order.
        request.comparison = PeriodComparison::Kind::PreviousPeriod;
        const Outcome<PaymentResult> outcome
            = PaymentTotals::compute(modules->mainDb, modules->interfaceDb, station, request);
        QVERIFY(outcome);
        // The work table holds one row per method for the store and station: 60.00 PIX above 40.00
        // DINHEIRO.
        QCOMPARE(suite->textRows(u"select FORMAPAG, VALOR from VALORPORFP where CNPJ = ? and ESTLOCAL = '01' "
                                 "order by VALOR desc"_s,
                                 { StoreA }),
                 (QStringList { u"PIX|60.00"_s, u"DINHEIRO|40.00"_s }));
        QCOMPARE(outcome->rows.size(), 2);
        QCOMPARE(outcome->rows[0].method, u"PIX"_s);
        QCOMPARE(outcome->run.store, StoreA);
        // The total of 100.00 is 100.0 % of itself; against the earlier 50.00 the change is
        // (100.00 − 50.00) / 50.00 = +100.0 %.
        QCOMPARE(outcome->totalRow(), (QStringList { u"Total"_s, u"100.00"_s, u"100.0"_s, u"50.00"_s, u"+100.0"_s }));
        // The station's period is written back as dd/MM/yy text, 01/03/26 to 31/03/26.
        QCOMPARE(suite->textRows(u"select DATAINICIAL, DATAFINAL from PERIODO"_s, {}, true),
                 QStringList { u"01/03/26|31/03/26"_s });
        // The busy flag is released once the run ends, so the next run is not refused as Busy.
        QVERIFY(!modules->mainDb.reportRunning);
    }

    void paymentRefusals_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        // Each row gives the refusal's kind as an int and the exact text the user reads.
        QTest::newRow("store not registered")
            << u"00000000000000"_s << QDate(2026, 3, 31) << false << int(Refusal::Kind::StoreNotRegistered)
            << storeMissingMessage(u"(5)"_s, u"00000000000000"_s);
        QTest::newRow("a date missing") << StoreA << QDate() << false << int(Refusal::Kind::EmptyPeriod)
                                        << PaymentTotals::emptyPeriodMessage();
        QTest::newRow("a run under way") << StoreA << QDate(2026, 3, 31) << true << int(Refusal::Kind::Busy)
                                         << u"Um relatório já está sendo calculado."_s;
    }

    // A refusal computes nothing: the old rows stay.
    void paymentRefusals()
    {
        QFETCH(QString, store);
        QFETCH(QDate, end);
        QFETCH(bool, busy);
        QFETCH(int, kind);
        QFETCH(QString, text);
        // A row under the tested store plays an earlier run's result; the check below reads every
        // row of the table to show the refusal wrote nothing.
        suite->exec(u"insert into VALORPORFP (FORMAPAG, VALOR, CNPJ, ESTLOCAL) values ('ANTIGO', 1, ?, '01')"_s,
                    { store });
        PaymentRequest request = march();
        request.store = store;
        request.end = end;
        // Set before the call, as if another run held the flag.
        modules->mainDb.reportRunning = busy;
        const Outcome<PaymentResult> outcome
            = PaymentTotals::compute(modules->mainDb, modules->interfaceDb, station, request);
        QVERIFY(!outcome);
        QCOMPARE(int(outcome.refusal().kind), kind);
        QCOMPARE(outcome.refusal().text, text);
        QCOMPARE(suite->textRows(u"select FORMAPAG from VALORPORFP"_s), QStringList { u"ANTIGO"_s });
        QCOMPARE(modules->mainDb.reportRunning, busy); // released by the run that took it, not this one
    }

    void commissionSummaryAndAttendantDetail()
    {
        // No attendant: the summary over March, where only Ana Paula's order falls.
        const Outcome<CommissionResult> summary = CommissionReport::compute(modules->mainDb, commissionsOfMarch());
        QVERIFY(summary);
        QVERIFY(!summary->detailed);
        QCOMPARE(summary->summaryTotalRow(), (QStringList { u"Total"_s, u"2.50"_s }));
        QCOMPARE(suite->textRows(u"select DATAINICIAL, DATAFINAL from PERIODO"_s),
                 QStringList { u"01/03/26|31/03/26"_s });
        // The name as typed in a command line: any case, any spaces; the detail names it as kept.
        const Outcome<CommissionResult> detail
            = CommissionReport::compute(modules->mainDb, commissionsOfMarch(u"  ana   PAULA "_s));
        QVERIFY(detail);
        QVERIFY(detail->detailed);
        QCOMPARE(detail->title(), u"Detalhamento da comissão de Ana Paula"_s);
        QCOMPARE(detail->details.size(), 1);
        QCOMPARE(detail->detailTotalRow().last(), u"2.50"_s);
        // The detail's order reads 01.1, the station and number the order was seeded with.
        QCOMPARE(suite->textRows(u"select ATENDENTE, PEDIDO from REL_COMISSDET"_s),
                 QStringList { u"Ana Paula|01.1"_s });
        // An attendant of other periods has a detail without orders; a name never seen is refused.
        const Outcome<CommissionResult> holiday = CommissionReport::compute(modules->mainDb, commissionsOfMarch(u"bia"_s));
        // BIA's only order is in February, so she is found by name but has no March orders; her
        // name comes back as stored, in capitals.
        QVERIFY(holiday);
        QCOMPARE(holiday->attendant, u"BIA"_s);
        QVERIFY(holiday->details.isEmpty());
        const Outcome<CommissionResult> unknown
            = CommissionReport::compute(modules->mainDb, commissionsOfMarch(u"NINGUEM"_s));
        QVERIFY(!unknown);
        QCOMPARE(unknown.refusal().kind, Refusal::Kind::UnknownAttendant);
        QCOMPARE(unknown.refusal().text, u"O atendente \"NINGUEM\" não tem pedidos no banco de dados."_s);
    }

    // Another workstation stores its own period while this one computes: the rows are not the
    // period asked for, and the computation says so.
    void commissionPeriodChangedMeanwhile()
    {
        // The trigger rewrites the stored period as soon as commission rows are inserted, as a
        // second workstation storing its own period would.
        suite->exec(u"create trigger OTHER_STATION for REL_COMISSOES after insert as "
                    "begin update PERIODO set DATAINICIAL = '2025-01-01'; end"_s);
        // The modules are built again after the attachments close, so the computation runs over
        // connections opened after the trigger exists.
        suite->closeAttachments();
        modules = std::make_unique<SuiteModules>(*suite);
        const Outcome<CommissionResult> outcome = CommissionReport::compute(modules->mainDb, commissionsOfMarch());
        // The period changed after the rows were written, so the result is refused instead of
        // shown as March's.
        QVERIFY(!outcome);
        QCOMPARE(outcome.refusal().kind, Refusal::Kind::PeriodChanged);
        QCOMPARE(outcome.refusal().text, CommissionReport::periodChangedMessage());
    }
};

// Runs the tests under a QCoreApplication, with no GUI application object.
QTEST_GUILESS_MAIN(TestReportComputations)
#include "tst_reportcomputations.moc"
