// Figures for the data layer and the reports against the fixture server (scripts/fixture.sh).
// valorama-bench [insumos|payments|status|sales|refresh|detail|all] [--full]
#include "SuiteSeed.h"
#include "TestSuite.h"

#include "app/ActivationRefresh.h"
#include "core/PeriodComparison.h"
#include "core/SharedValues.h"
#include "data/BulkWriteScope.h"
#include "data/InterfaceDatabase.h"
#include "data/MainDatabase.h"
#include "platform/Messages.h"
#include "reports/commissions/CommissionCalculation.h"
#include "reports/payments/PaymentEvolution.h"
#include "reports/payments/PaymentOrders.h"
#include "reports/payments/PaymentStatusPayments.h"
#include "reports/payments/PaymentStatusReport.h"
#include "reports/payments/PaymentTotals.h"
#include "reports/sales/OrderCountReport.h"
#include "reports/sales/SalesDetailReport.h"
#include "reports/sales/SalesGroupings.h"
#include "reports/sales/SalesSummaryReport.h"
#include "app/ReportTableModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace valorama;
using namespace valorama::test;

namespace {

using Modules = SuiteModules;

// Runs the suite's generator with the given options. On failure it prints the suite's error to
// stderr and returns false, and each caller then returns at once, skipping the rest of its
// figures.
bool generate(TestSuite &suite, const QStringList &extra)
{
    if (suite.generate(extra))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(suite.error()));
    return false;
}

// The large suite: 500,000 orders (about 1,000,000 payments) over 2026, as loaded after its indexes
// were made (index statistics stale).
bool generateYearSuite(TestSuite &suite)
{
    // The payments, status and sales benches each build their suite with these same options, so
    // their figures come from suites of the same size and shape.
    return generate(suite, { QStringLiteral("--orders"), QStringLiteral("500000"), QStringLiteral("--components"),
                             QStringLiteral("100"), QStringLiteral("--today"), QStringLiteral("2026-12-31"),
                             QStringLiteral("--statistics"), QStringLiteral("stale") });
}

// Times n append+post calls on INSUMOS, in seconds. The table is emptied first and opened before
// the clock starts, so neither step is counted. With bulk, every post goes into one
// BulkWriteScope, and its commit is taken before the clock is read, so the commit is part of the
// figure.
double insumos(TestSuite &suite, int n, bool bulk)
{
    Modules m(suite);
    m.mainDb.ExecuteDirect(QStringLiteral("Delete from INSUMOS"));
    ClientDataSet &ins = m.mainDb.Insumos;
    ins.open();
    QElapsedTimer t;
    t.start();
    // Held by pointer so that the scope exists only in the bulk run; it lives until the function
    // returns, after the time is taken.
    std::unique_ptr<BulkWriteScope> scope;
    if (bulk)
        scope = std::make_unique<BulkWriteScope>(m.mainDb.mainConnection);
    for (int i = 0; i < n; ++i) {
        ins.append();
        // The DCB is i padded with zeros to six digits, e.g. 42 becomes "000042", so each of up to
        // 20,000 rows gets a distinct key.
        ins.fieldByName(QStringLiteral("DCB")).setAsString(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
        ins.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("Componente de teste %1").arg(i));
        ins.fieldByName(QStringLiteral("TIPORECEITA")).setAsString(QStringLiteral("B1"));
        ins.fieldByName(QStringLiteral("LISTA")).setAsString(QStringLiteral("C1"));
        ins.fieldByName(QStringLiteral("FATCORR")).setAsString(QStringLiteral("1.25"));
        ins.post();
    }
    if (scope)
        scope->commit();
    // Nanoseconds over 1e9 give seconds, e.g. 1,500,000,000 ns is 1.5 s.
    return double(t.nsecsElapsed()) / 1e9;
}

// For 1,000, 5,000 and 20,000 rows, times the per-post and the bulk fill, each on a fresh suite.
// The per-post run for 20,000 rows runs only with --full. The ratio column is per-post over bulk,
// e.g. 3.0 s against 0.5 s prints 6.0.
void benchInsumos(bool full)
{
    std::printf("INSUMOS append+post (seconds)\n%8s %12s %12s %8s\n", "rows", "per-post", "bulk", "ratio");
    for (int n : { 1000, 5000, 20000 }) {
        // -1 marks a per-post run that was skipped; the check before printing turns it into
        // "(--full)" and "-".
        double literal = -1;
        if (n <= 5000 || full) {
            // Each run gets its own TestSuite, so the two timings do not share a suite.
            TestSuite s;
            literal = insumos(s, n, false);
        }
        TestSuite s;
        const double bulk = insumos(s, n, true);
        if (literal >= 0)
            std::printf("%8d %12.3f %12.3f %8.1f\n", n, literal, bulk, literal / bulk);
        else
            std::printf("%8d %12s %12.3f %8s\n", n, "(--full)", bulk, "-");
    }
}

// Best of five runs of f, in seconds.
template<class F> double best(F f)
{
    // Starting at 1e9 makes the first run the best so far; the minimum of the five then keeps a
    // slow run from counting.
    double b = 1e9;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer t;
        t.start();
        f();
        b = qMin(b, double(t.nsecsElapsed()) / 1e9);
    }
    return b;
}

// Times a single call of f, in seconds; the Samples lists collect these one run at a time.
double seconds(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e9;
}

// Nine runs of each, taken in turns so that a slow spell of the machine falls on all of them.
struct Samples
{
    QList<double> runs;
    // Requires at least one run: on an empty list min_element returns end, which is then
    // dereferenced.
    double best() const { return *std::min_element(runs.begin(), runs.end()); }
    // Sorts a copy, so runs keep the order they were taken in. It returns the element at size/2:
    // for nine runs that is index 4, the fifth. For an even count it is the upper of the two
    // middle runs, e.g. index 2 of four.
    double median() const
    {
        QList<double> sorted = runs;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

struct PeriodFigures
{
    // reference, statement and button get one run in every round. compared and evolution are
    // filled only when paymentFigures is asked for the comparison; otherwise they stay empty and
    // must not be asked for best or median.
    Samples reference, statement, button;
    Samples compared; // the run button set against the earlier period given
    Samples evolution; // the period day by day (by week over a year), as the view reads it
};

// The reference statement, the program's statement and the run button over one period; the
// button again with the comparison's earlier period read first, and the evolution.
PeriodFigures paymentFigures(TestSuite &s, Modules &m, const QDate &start, const QDate &end,
                             bool withComparison = false)
{
    // PERIODO is left holding the single period being measured before any timing starts.
    s.exec(QStringLiteral("delete from PERIODO"), {}, true);
    s.exec(QStringLiteral("insert into PERIODO (DATAINICIAL, DATAFINAL) values (?, ?)"), { start, end }, true);
    // The order type and the period bounds, bound to both the reference statement and the
    // program's statement.
    const QList<Value> params { QStringLiteral("Pedido"), start, end };
    // Times one run of the given statement on the main connection with these parameters; its
    // result is discarded.
    auto statement = [&](const QString &sql) {
        return seconds([&] {
            m.mainDb.mainConnection.query(sql, params);
        });
    };
    // The run button's work, with or without the days before as the comparison.
    auto run = [&](bool compared) {
        PaymentRequest request;
        request.store = StoreA;
        request.start = start;
        request.end = end;
        request.comparison = compared ? PeriodComparison::Kind::PreviousPeriod : PeriodComparison::Kind::None;
        // The totals are computed for StoreA at workstation "01", with the comparison turned on
        // only for the compared figures.
        PaymentTotals::compute(m.mainDb, m.interfaceDb, Session { {}, QStringLiteral("01"), StoreA }, request);
        // Opening ValorFP runs inside the timed lambda, so it is part of every button and compared
        // figure.
        m.mainDb.ValorFP.open();
    };
    auto button = [&] { return seconds([&] { run(false); }); };
    auto compared = [&] { return seconds([&] { run(true); }); };
    auto evolution = [&] {
        return seconds([&] {
            PaymentEvolution::read(m.mainDb.mainConnection, PaymentRun { QStringLiteral("Pedido"), start, end }, {});
        });
    };
    PeriodFigures f;
    // In each round the measures run in a fixed order: reference, statement, button and then, with
    // the comparison, compared and evolution.
    for (int round = 0; round < 9; ++round) {
        f.reference.runs << statement(PaymentTotals::referenceTotalsStatement());
        f.statement.runs << statement(PaymentTotals::totalsStatement());
        f.button.runs << button();
        if (withComparison) {
            f.compared.runs << compared();
            f.evolution.runs << evolution();
        }
    }
    return f;
}

void printPlan(TestSuite &s, const char *what, const QString &sql)
{
    // The label is padded to 22 characters so the plans line up; the plan text is whatever the
    // suite reports for the statement.
    std::printf("    %-22s %s\n", what, qPrintable(s.plan(sql)));
}

// The suite as loaded (index statistics stale) and as restored (computed), with 1,000,000
// payments over a year; then the month alone as the history grows at the same pace of sales.
void benchPayments()
{
    const QDate monthStart(2026, 6, 1), monthEnd(2026, 6, 30), yearStart(2026, 1, 1), yearEnd(2026, 12, 31);
    std::printf("Payment totals, orders of type Pedido (seconds: best of 9 runs taken in turns, median in brackets)\n");
    {
        TestSuite s;
        QElapsedTimer g;
        g.start();
        // A failed generation returns from the whole bench, skipping the growing-history and
        // own-work parts below as well.
        if (!generateYearSuite(s))
            return;
        // The count comes back as a qint64 in row 0, column 0; any other type there makes std::get
        // throw.
        const qint64 payments = std::get<qint64>(s.query(QStringLiteral("select count(*) from PAGPEDID")).rows[0][0]);
        // g counts milliseconds, so dividing by 1000 gives seconds, e.g. 84,300 ms prints 84.3.
        std::printf("500,000 orders over a year, %lld payments (generated in %.1f s)\n", payments,
                    double(g.elapsed()) / 1000);
        // The first pass runs on the stale statistics the generator left. Statistics are
        // recomputed once, before the second pass, so both passes time the same data.
        for (const bool computed : { false, true }) {
            if (computed)
                s.recomputeIndexStatistics();
            std::printf("  statistics %s\n", computed ? "computed (as restored)" : "stale (loaded after the indexes)");
            // The rate only feeds the commission statements whose plans are printed here.
            const double rate = 2.5;
            printPlan(s, "reference totals", PaymentTotals::referenceTotalsStatement());
            printPlan(s, "totals", PaymentTotals::totalsStatement());
            printPlan(s, "commission summary", CommissionCalculation::summaryStatement(rate));
            printPlan(s, "commission detail", CommissionCalculation::detailStatement(rate));
            printPlan(s, "orders of a method", PaymentOrders::statement());
            printPlan(s, "evolution", PaymentEvolution::statement());
            Modules m(s);
            for (const bool year : { false, true }) {
                // The month against the month before; the year (the suite's only one) as its
                // second half against the first, so that both periods hold a full share of sales.
                const QDate start = year ? yearStart : monthStart;
                const QDate end = year ? yearEnd : monthEnd;
                // For the year, the compared run covers July to December. For the month it is the
                // same period as f, which is why f is reused below.
                const QDate comparedStart = year ? QDate(2026, 7, 1) : monthStart;
                // Passing true fills compared and evolution, which are printed for both periods.
                const PeriodFigures f = paymentFigures(s, m, start, end, true);
                std::printf("    %s reference %.3f (%.3f)  statement %.3f (%.3f)  run button %.3f (%.3f)  "
                            "(button/statement %.2f)\n",
                            year ? "year: " : "month:", f.reference.best(), f.reference.median(), f.statement.best(),
                            f.statement.median(), f.button.best(), f.button.median(),
                            f.button.best() / f.statement.best());
                // For the month, f already holds the comparison runs; only the year needs a second
                // gathering over its second half.
                const PeriodFigures c = year ? paymentFigures(s, m, comparedStart, end, true) : f;
                // Compared over plain button; e.g. 0.200 and 0.440 give 2.20, just within the
                // target.
                std::printf("      %s run button %.3f (%.3f), with the comparison %.3f (%.3f): %.2fx (target <= 2.2)\n",
                            year ? "second half against the first:" : "against the month before:", c.button.best(),
                            c.button.median(), c.compared.best(), c.compared.median(),
                            c.compared.best() / c.button.best());
                // The ratio is printed for both periods, but the target shown is a ratio for the
                // year and an absolute time for the month.
                std::printf("      evolution %.3f (%.3f): %.2fx its statement (target %s)\n", f.evolution.best(),
                            f.evolution.median(), f.evolution.best() / f.statement.best(),
                            year ? "<= 1.5x" : "<= 0.3 s");
            }
            {
                // The orders behind the month's largest total, as the orders view reads them.
                const QList<Value> totalsParams { QStringLiteral("Pedido"), monthStart, monthEnd };
                // Each row holds the method in column 0 and its total in column 1; rows whose
                // total is not a Decimal are skipped by get_if.
                const ResultTable totals = s.query(PaymentTotals::totalsStatement(), totalsParams);
                QString largest;
                // A row replaces the current largest only when its units are strictly greater, so
                // on a tie the earlier row stays.
                Decimal most;
                for (const Row &r : totals.rows)
                    if (const auto *d = std::get_if<Decimal>(&r[1]); d && d->units > most.units) {
                        most = *d;
                        largest = std::get<QString>(r[0]);
                    }
                // The same order type and month, plus the method found above to filter the orders.
                const QList<Value> params { QStringLiteral("Pedido"), monthStart, monthEnd, largest };
                int lines = 0;
                // lines keeps the row count from the last of the five runs.
                const double bare = best([&] { lines = int(s.query(PaymentOrders::statement(), params).rows.size()); });
                SqlDataSet command;
                command.connection = &m.mainDb.mainConnection;
                ClientDataSet view(QStringLiteral("PedidosDaForma"), &command);
                // Each round closes the view, sets the command again and reopens it, so every
                // round reads the rows anew.
                const double opened = best([&] {
                    view.close();
                    command.setCommandText(PaymentOrders::statement(), params);
                    view.open();
                });
                std::printf("    orders view, month, %s (%d lines): statement %.3f  view %.3f  (target < 1 s)\n",
                            qPrintable(largest), lines, bare, opened);
            }
            // The commission figures are for June: the month is set as the suite's main period
            // before the calculation is built.
            setMainPeriod(s, monthStart, monthEnd);
            // One calculation object serves both the summary and the detail timings, each best of
            // five.
            CommissionCalculation calc(m.mainDb);
            std::printf("    commissions, month: summary %.3f  detail of one attendant %.3f\n",
                        best([&] { calc.calculateSummary(); }),
                        best([&] { calc.calculateDetail(QStringLiteral("ANA PAULA")); }));
        }
    }
    std::printf("One month as the history grows (the same sales a day; statistics computed)\n");
    // Orders grow with the days, 125,000 per 365 days, so each history keeps about 342 orders a
    // day. The statistics option is left out here, as the heading printed above calls them
    // computed.
    for (int years : { 1, 2, 4 }) {
        TestSuite s;
        if (!generate(s,
                      { QStringLiteral("--orders"), QString::number(125000 * years), QStringLiteral("--days"),
                        QString::number(365 * years), QStringLiteral("--components"), QStringLiteral("100"),
                        QStringLiteral("--today"), QStringLiteral("2026-12-31") }))
            return;
        const qint64 payments = std::get<qint64>(s.query(QStringLiteral("select count(*) from PAGPEDID")).rows[0][0]);
        Modules m(s);
        // Without the comparison only reference, statement and button are filled, and only those
        // are printed.
        const PeriodFigures f = paymentFigures(s, m, monthStart, monthEnd);
        std::printf("  %d year(s), %8lld payments: reference %.3f  statement %.3f  run button %.3f\n", years, payments,
                    f.reference.best(), f.statement.best(), f.button.best());
    }
    {
        // What the button adds to its statement (store check, period, delete, inserts, commit),
        // where the statement itself takes a few milliseconds: on the large suite the two differ
        // by less than the machine's drift from one run to the next.
        TestSuite s;
        // A small suite of 3,000 orders and 10 components, where the statement takes so little
        // time that the button's own steps show.
        if (!generate(s,
                      { QStringLiteral("--orders"), QStringLiteral("3000"), QStringLiteral("--components"),
                        QStringLiteral("10"), QStringLiteral("--today"), QStringLiteral("2026-12-31") }))
            return;
        Modules m(s);
        const PeriodFigures f = paymentFigures(s, m, monthStart, monthEnd);
        std::printf("The run button's own work (3,000 orders, one month): statement %.4f (%.4f)  run button %.4f "
                    "(%.4f)\n",
                    f.statement.best(), f.statement.median(), f.button.best(), f.button.median());
    }
}

// The paid and open reports on the 1,000,000-payment suite (its payments fall due and are paid
// as the demo generator makes them): each one's statement alone and the run button, over a
// month and the year; and the open report's drill-down of the year's largest method, read and
// put in its grid's model.
void benchStatus()
{
    // One large suite serves both statistics passes and both report kinds.
    TestSuite s;
    QElapsedTimer g;
    g.start();
    if (!generateYearSuite(s))
        return;
    const qint64 payments = std::get<qint64>(s.query(QStringLiteral("select count(*) from PAGPEDID")).rows[0][0]);
    // Paid payments are those with DATAPAGTO set. The share printed is 100 × paid / payments, e.g.
    // 600,000 of 1,000,000 prints 60%.
    const qint64 paid
        = std::get<qint64>(s.query(QStringLiteral("select count(*) from PAGPEDID where DATAPAGTO is not null")).rows[0][0]);
    std::printf("Paid and open reports: %lld payments, %.0f%% paid (generated in %.1f s); seconds, best of 9 runs "
                "taken in turns (median in brackets)\n",
                payments, 100.0 * double(paid) / double(payments), double(g.elapsed()) / 1000);
    // The last day of the year, used as the position for every statement and request below.
    const QDate position(2026, 12, 31);
    for (const bool computed : { false, true }) {
        if (computed)
            s.recomputeIndexStatistics();
        std::printf("  statistics %s\n", computed ? "computed (as restored)" : "stale (loaded after the indexes)");
        for (const PaymentStatusKind kind : { PaymentStatusKind::Paid, PaymentStatusKind::Open })
            printPlan(s, kind == PaymentStatusKind::Paid ? "paid" : "open", PaymentStatusReport::methodsStatement(kind));
        printPlan(s, "open drill-down", PaymentStatusPayments::statement(PaymentStatusKind::Open));
        Modules m(s);
        for (const bool year : { false, true }) {
            const QDate start = year ? QDate(2026, 1, 1) : QDate(2026, 6, 1);
            const QDate end = year ? QDate(2026, 12, 31) : QDate(2026, 6, 30);
            // The totals' own statement over the same payments: what reading them costs at all.
            Samples totals;
            // Nine runs of the payment totals statement over the same period, printed as a
            // baseline beside the paid and open figures.
            for (int round = 0; round < 9; ++round)
                totals.runs << seconds([&] {
                    m.mainDb.mainConnection.query(PaymentTotals::totalsStatement(),
                                                  { QStringLiteral("Pedido"), start, end });
                });
            std::printf("    %s totals statement %.3f (%.3f)\n", year ? "year: " : "month:", totals.best(),
                        totals.median());
            for (const PaymentStatusKind kind : { PaymentStatusKind::Paid, PaymentStatusKind::Open }) {
                // Unlike the payments bench, this run carries StoreA as well; it feeds only the
                // methods statement's parameters.
                const PaymentRun run { QStringLiteral("Pedido"), start, end, StoreA };
                PaymentRequest request;
                request.store = StoreA;
                request.start = start;
                request.end = end;
                request.position = position;
                Samples statement, button;
                // The statement and the button take turns within each round, as in paymentFigures.
                for (int round = 0; round < 9; ++round) {
                    statement.runs << seconds([&] {
                        m.mainDb.mainConnection.query(PaymentStatusReport::methodsStatement(kind),
                                                      PaymentStatusReport::methodsParameters(kind, run, position));
                    });
                    button.runs << seconds([&] {
                        PaymentStatusReport::compute(m.mainDb, m.interfaceDb, Session { {}, QStringLiteral("01"), StoreA },
                                                     request, kind);
                    });
                }
                std::printf("    %s %s statement %.3f (%.3f)  run button %.3f (%.3f)  (button/statement %.2f; "
                            "target <= 0.3 s a month)\n",
                            year ? "year: " : "month:", kind == PaymentStatusKind::Paid ? "paid" : "open",
                            statement.best(), statement.median(), button.best(), button.median(),
                            button.best() / statement.best());
            }
        }
        // The year's largest open method, listed as the drill-down lists it.
        const PaymentRun yearRun { QStringLiteral("Pedido"), QDate(2026, 1, 1), QDate(2026, 12, 31), StoreA };
        // Reads the open methods over the whole year with the same statement and parameters the
        // report uses.
        const QList<MethodStatus> methods = PaymentStatusReport::methodsOf(
            s.query(PaymentStatusReport::methodsStatement(PaymentStatusKind::Open),
                    PaymentStatusReport::methodsParameters(PaymentStatusKind::Open, yearRun, position)));
        // Strictly greater, so the first of equal totals is kept.
        MethodStatus largest;
        for (const MethodStatus &method : methods)
            if (method.open.units > largest.open.units)
                largest = method;
        int lines = 0;
        // Each round computes the drill-down and puts it in a fresh model; lines keeps the row
        // count of the last round.
        const double shown = best([&] {
            const Outcome<PaymentStatusPayments> p = PaymentStatusPayments::compute(
                m.mainDb.mainConnection, PaymentStatusKind::Open, largest.method, yearRun, position, largest.open);
            ReportTableModel model;
            model.setTable(p->table());
            lines = model.rowCount();
        });
        std::printf("    open drill-down, year, %s (%d payments): read and in its grid %.3f (target < 1 s)\n",
                    qPrintable(largest.method), lines, shown);
    }
}

// A suite with no orders and 50,000 components, 30,000 of them with a DCB. Each of three rounds
// runs the store check, the INSUMOS refill and the store list in that order, and the fastest round
// is printed.
void benchRefresh()
{
    TestSuite s;
    if (!generate(s,
                  { QStringLiteral("--orders"), QStringLiteral("0"), QStringLiteral("--components"),
                    QStringLiteral("50000"), QStringLiteral("--dcb-components"), QStringLiteral("30000") }))
        return;
    Modules m(s);
    SharedValues v;
    ActivationRefresh refresh(m.mainDb, m.interfaceDb, v);
    double best = 1e9;
    int written = 0;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer t;
        t.start();
        refresh.checkStore();
        // written keeps the last round's count; components with an empty DCB are skipped by the
        // refill.
        written = refresh.refillInsumos();
        // storeList needs somewhere to put the selected index; the value is not used here.
        int selected;
        refresh.storeList(&selected);
        best = qMin(best, double(t.nsecsElapsed()) / 1e9);
    }
    std::printf("Activation refresh, 50,000 components: %d INSUMOS rows in %.3f s (target < 2)\n", written, best);
}

void benchDetail()
{
    TestSuite s;
    // The rate and a whole-year main period are set before the orders go in and before the
    // calculation is built.
    setRate(s, QStringLiteral("MP"), 2.5);
    setMainPeriod(s, QDate(2026, 1, 1), QDate(2026, 12, 31));
    // Builds one EXECUTE BLOCK of 200 inserts taken by BENCH. Order i falls on 2026-01-01 plus i %
    // 365 days and costs 10 + i % 500 plus 0.25; e.g. i = 400 gives 2026-02-05 and 410.25.
    auto att = [&](int from) {
        QString block = QStringLiteral("EXECUTE BLOCK AS BEGIN\n");
        for (int i = from; i < from + 200; ++i)
            block
                += QStringLiteral(
                       "INSERT INTO PEDIDOS (ESTACAO, NPEDIDO, DATAPEDIDO, TIPOPEDIDO, RECEBIDOPOR, PRECOFINAL, NOME) "
                       "VALUES ('01', %1, DATE '2026-01-01' + %2, 'Pedido', 'BENCH', %3.25, 'Cliente %1');\n")
                       .arg(i)
                       .arg(i % 365)
                       .arg(10 + i % 500);
        s.exec(block + QStringLiteral("END"));
    };
    // 100 blocks of 200 give 20,000 orders, each block sent as a single statement.
    for (int from = 0; from < 20000; from += 200)
        att(from);
    Modules m(s);
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer t;
        t.start();
        // A new calculation is built every round, so its construction is part of the timing.
        CommissionCalculation(m.mainDb).calculateDetail(QStringLiteral("BENCH"));
        best = qMin(best, double(t.nsecsElapsed()) / 1e9);
    }
    // The order count printed is the ComissDet record count left by the last round.
    std::printf("Commission detail of an attendant with %d orders: %.3f s (target < 2)\n",
                m.mainDb.ComissDet.recordCount(), best);
}


// The quantity and sales reports over the large suite's 500,000 orders: each report's own
// statement and the run button, a month and the year; then the orders of the year's largest
// line of the summary, read and put in a grid.
void benchSales()
{
    // One large suite serves both statistics passes, both periods and every grouping.
    TestSuite s;
    if (!generateYearSuite(s))
        return;
    const qint64 orders = std::get<qint64>(s.query(QStringLiteral("select count(*) from PEDIDOS")).rows[0][0]);
    const qint64 doctors
        = std::get<qint64>(s.query(QStringLiteral("select count(distinct MEDICO) from PEDIDOS")).rows[0][0]);
    // The counts come from PEDIDOS directly, before any statistics are recomputed.
    std::printf("Quantity and sales reports: %lld orders, %lld doctors; seconds, best of 7 runs taken in turns "
                "(median in brackets)\n",
                orders, doctors);
    for (const bool computed : { false, true }) {
        if (computed)
            s.recomputeIndexStatistics();
        std::printf("  statistics %s\n", computed ? "computed (as restored)" : "stale (loaded after the indexes)");
        printPlan(s, "order count", OrderCountReport::statement());
        printPlan(s, "summary", SalesSummaryReport::statement(SalesGrouping::Doctor));
        printPlan(s, "group's orders", SalesDetailReport::statement(SalesGrouping::Attendant));
        Modules m(s);
        // One session, for StoreA at workstation "01", is used by every summary run and by the
        // drill-down.
        const Session session { {}, QStringLiteral("01"), StoreA };
        for (const bool year : { false, true }) {
            PaymentRequest request;
            request.store = StoreA;
            request.start = year ? QDate(2026, 1, 1) : QDate(2026, 6, 1);
            request.end = year ? QDate(2026, 12, 31) : QDate(2026, 6, 30);
            // The order type and the period bounds, bound to every report statement timed for this
            // period.
            const QList<Value> parameters { QStringLiteral("Pedido"), request.start, request.end };
            // Seven rounds alternate the bare statement and the button, then print both with their
            // ratio. what must stay valid only until the printf inside the call.
            auto measure = [&](const char *what, const QString &sql, const std::function<void()> &button) {
                Samples statement, run;
                for (int round = 0; round < 7; ++round) {
                    statement.runs << seconds([&] { m.mainDb.mainConnection.query(sql, parameters); });
                    run.runs << seconds(button);
                }
                std::printf("    %s %-22s statement %.3f (%.3f)  run button %.3f (%.3f)  (button/statement %.2f; "
                            "target <= 0.3 s a month)\n",
                            year ? "year: " : "month:", what, statement.best(), statement.median(), run.best(),
                            run.median(), run.best() / statement.best());
            };
            measure("order count", OrderCountReport::statement(),
                    [&] { OrderCountReport::compute(m.mainDb, m.interfaceDb, request); });
            // One measure per grouping; the qPrintable temporary lives until measure returns,
            // which is as long as what is used.
            for (const SalesGrouping g : SalesGroupings::all())
                measure(qPrintable(QStringLiteral("by ") + SalesGroupings::commandWord(g)),
                        SalesSummaryReport::statement(g), [&] {
                            SalesSummaryReport::compute(m.mainDb, m.interfaceDb, session,
                                                        SalesRequest { request, g, std::nullopt });
                        });
        }
        // The year's largest line by attendant, its orders listed as the drill-down lists them.
        PaymentRequest yearRequest;
        yearRequest.store = StoreA;
        yearRequest.start = QDate(2026, 1, 1);
        yearRequest.end = QDate(2026, 12, 31);
        // The year's summary by attendant, whose groups are searched below for the most orders.
        const Outcome<SalesSummaryResult> summary = SalesSummaryReport::compute(
            m.mainDb, m.interfaceDb, session, SalesRequest { yearRequest, SalesGrouping::Attendant, std::nullopt });
        // A group replaces the current largest only with strictly more orders, so on a tie the
        // first group stays.
        SalesGroup largest;
        for (const SalesGroup &g : summary->groups)
            if (g.figures.orders > largest.figures.orders)
                largest = g;
        // The drill-down is filtered by the line's text as the summary shows it, which for the
        // unnamed group is its unnamed text.
        const QString line = SalesSummaryResult::lineText(SalesGrouping::Attendant, largest);
        int lines = 0;
        const double shown = best([&] {
            const Outcome<SalesDetailResult> d = SalesDetailReport::compute(
                m.mainDb, m.interfaceDb, SalesRequest { yearRequest, SalesGrouping::Attendant, line });
            ReportTableModel model;
            model.setTable(d->table());
            lines = model.rowCount();
        });
        // The statement timed alone gets 1 as its last parameter for the unnamed line and 0
        // otherwise, alongside the same period and line text as the drill-down.
        const bool unnamed = line == SalesGroupings::unnamedText(SalesGrouping::Attendant);
        const double statementOnly = best([&] {
            m.mainDb.mainConnection.query(SalesDetailReport::statement(SalesGrouping::Attendant),
                                          { QStringLiteral("Pedido"), yearRequest.start, yearRequest.end, line,
                                            qint64(unnamed ? 1 : 0) });
        });
        std::printf("    year's largest line (%s): %d orders read and in a grid in %.3f s (target < 1); its "
                    "statement alone %.3f\n",
                    qPrintable(line), lines, shown, statementOnly);
        // The largest named attendant's, too.
        SalesGroup named;
        for (const SalesGroup &g : summary->groups)
            if (!g.name.isEmpty() && g.figures.orders > named.figures.orders)
                named = g;
        int namedLines = 0;
        const double namedShown = best([&] {
            const Outcome<SalesDetailResult> d = SalesDetailReport::compute(
                m.mainDb, m.interfaceDb, SalesRequest { yearRequest, SalesGrouping::Attendant, named.name });
            ReportTableModel model;
            model.setTable(d->table());
            namedLines = model.rowCount();
        });
        std::printf("    year's largest attendant (%s): %d orders read and in a grid in %.3f s\n",
                    qPrintable(named.name), namedLines, namedShown);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Every message goes to standard output instead of being shown, and the sink returns true.
    Messages::setSink([](Messages::Kind, const QString &text) {
        std::printf("message: %s\n", qPrintable(text));
        return true;
    });
    const QStringList args = app.arguments();
    // The first argument names the bench unless it starts with '-'. With no name, as in
    // "valorama-bench --full", all runs.
    const QString what = args.size() > 1 && !args[1].startsWith(QLatin1Char('-')) ? args[1] : QStringLiteral("all");
    const bool full = args.contains(QStringLiteral("--full"));
    // A suite is opened once up front, and if it reports an error the program exits with 1 before
    // any bench runs.
    TestSuite probe;
    if (!probe.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(probe.error()));
        return 1;
    }
    if (what == QLatin1String("insumos") || what == QLatin1String("all"))
        benchInsumos(full);
    // "bulk" runs only when named, never under all; a name matching nothing runs no bench and
    // still returns 0.
    if (what == QLatin1String("bulk")) {
        TestSuite s;
        std::printf("bulk 20000: %.3f s\n", insumos(s, 20000, true));
    }
    if (what == QLatin1String("refresh") || what == QLatin1String("all"))
        benchRefresh();
    if (what == QLatin1String("detail") || what == QLatin1String("all"))
        benchDetail();
    if (what == QLatin1String("payments") || what == QLatin1String("all"))
        benchPayments();
    if (what == QLatin1String("status") || what == QLatin1String("all"))
        benchStatus();
    if (what == QLatin1String("sales") || what == QLatin1String("all"))
        benchSales();
    return 0;
}
