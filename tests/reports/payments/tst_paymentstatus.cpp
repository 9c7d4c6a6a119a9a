// The paid and the open reports against the fixture's suite, without widgets: a payment of each
// case under a method of its own, so that each method's line is that case's figures.
#include "SuiteSeed.h"
#include "TestSuite.h"

#include "data/MainDatabase.h"
#include "reports/payments/PaymentEvolution.h"
#include "reports/payments/PaymentStatusPayments.h"
#include "reports/payments/PaymentStatusReport.h"
#include "reports/payments/PaymentTotals.h"

#include <QTest>

using namespace valorama;
using namespace valorama::test;
using namespace Qt::StringLiterals;

namespace {

// The position from which the open report ages what is owed; march() passes it, and the case
// table's dues are set around it so that, for example, a due of 01/03 is exactly 30 days before it
// and one of 30/01 exactly 60 (1 + 28 + 31).
const QDate Position(2026, 3, 31);

// One payment of the seed, each under a method name of its own, so that a report line for that
// method holds only this payment's figures.
struct Case
{
    // Written to FORMAPAG and used as the data row's name, so every case needs a distinct text.
    const char *method;
    // Decimal text, cast to NUMERIC(15,2) on insert; seed() also uses it as the order's total,
    // which is what the paid report's sold figure adds up.
    const char *value;
    // An invalid date is bound as NULL through dateOrNull, which the open report treats as owed
    // but never overdue.
    QDate due;
    const char *paidValue; // nullptr: NULL
    // Invalid means NULL; the test expects a payment to count as paid only with both a paid value
    // and this date, so "pago sem data" and "data sem valor" both show 0.00 paid.
    QDate paidOn;
    // Inside March by default; "último dia" sets 31/03 to show the period's end is included, and
    // "fora do período" sets 01/04 to fall outside.
    QDate orderDay = QDate(2026, 3, 10);
    // Both reports read only "Pedido" orders, so "outro tipo" with another type is expected to be
    // absent.
    const char *orderType = "Pedido";
};

// Position 31/03/26; March's orders of type Pedido.
const QList<Case> &cases()
{
    // Each case's position in this list, counting from 1, becomes its order number at station 01,
    // so reordering the list renumbers those orders.
    static const QList<Case> all {
        { "pago", "100.00", QDate(2026, 3, 10), "100.00", QDate(2026, 3, 10) },
        { "não pago", "80.00", QDate(2026, 4, 15), nullptr, {} },
        { "pago em parte", "100.00", QDate(2026, 4, 10), "40.00", QDate(2026, 3, 20) },
        { "pago sem data", "50.00", QDate(2026, 4, 30), "50.00", {} },
        { "data sem valor", "30.00", QDate(2026, 3, 15), nullptr, QDate(2026, 3, 15) },
        { "pago depois da posição", "70.00", QDate(2026, 3, 25), "70.00", QDate(2026, 4, 5) },
        { "vencido ontem", "10.00", QDate(2026, 3, 30), nullptr, {} },
        { "vence hoje", "11.00", QDate(2026, 3, 31), nullptr, {} },
        { "30 dias", "12.00", QDate(2026, 3, 1), nullptr, {} },
        { "31 dias", "13.00", QDate(2026, 2, 28), nullptr, {} },
        { "60 dias", "14.00", QDate(2026, 1, 30), nullptr, {} },
        { "61 dias", "15.00", QDate(2026, 1, 29), nullptr, {} },
        { "90 dias", "16.00", QDate(2025, 12, 31), nullptr, {} },
        { "91 dias", "17.00", QDate(2025, 12, 30), nullptr, {} },
        { "sem vencimento", "18.00", {}, nullptr, {} },
        { "devolução", "-25.00", {}, nullptr, {} },
        { "outro tipo", "999.00", QDate(2026, 3, 1), nullptr, {}, QDate(2026, 3, 10), "Orçam" },
        { "último dia", "19.00", QDate(2026, 4, 30), nullptr, {}, QDate(2026, 3, 31) },
        { "pago no dia da posição", "9.00", QDate(2026, 3, 31), "9.00", QDate(2026, 3, 31) },
        { "fora do período", "500.00", QDate(2026, 3, 1), nullptr, {}, QDate(2026, 4, 1) },
    };
    return all;
}

// Turns an invalid QDate into an empty Value so the insert binds SQL NULL instead of an invalid
// date.
Value dateOrNull(const QDate &d)
{
    return d.isValid() ? Value { d } : Value {};
}

} // namespace

// Each test gets a fresh suite: init() builds and seeds it, then opens the modules over it;
// cleanup() drops the modules before the suite they were built on.
class TestPaymentStatus : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSuite> suite;
    // Built only after seeding; tests that alter PAGPEDID reset it first and build it again
    // afterwards.
    std::unique_ptr<SuiteModules> modules;
    // The station and store the reports run as; the tests expect the work rows in VALORPORFP under
    // ESTLOCAL '01' and StoreA's CNPJ.
    const Session station { u"ADMIN"_s, u"01"_s, StoreA };

    // Inserts one payment at station 01; a null paidValue becomes NULL VALORPAGO, and the text
    // amounts are cast to NUMERIC(15,2) by the server.
    void addStatusPayment(int order, const QString &method, int code, const QString &value, const QDate &due,
                          const char *paidValue, const QDate &paidOn)
    {
        suite->exec(u"insert into PAGPEDID (ESTACAO, NPEDIDO, FORMAPAG, CODPAGPED, VALOR, DATAVENC, VALORPAGO, "
                    "DATAPAGTO) values ('01', ?, ?, ?, CAST(? AS NUMERIC(15,2)), ?, CAST(? AS NUMERIC(15,2)), ?)"_s,
                    { qint64(order), method, qint64(code), value, dateOrNull(due),
                      paidValue ? Value { QString::fromUtf8(paidValue) } : Value {}, dateOrNull(paidOn) });
    }

    // Same insert as addStatusPayment but at station 02 and always under the BOLETO method, for
    // the drill-down payments of order 02.3.
    void addStatusPayment2(int order, int code, const QString &value, const QDate &due, const char *paidValue,
                           const QDate &paidOn)
    {
        suite->exec(u"insert into PAGPEDID (ESTACAO, NPEDIDO, FORMAPAG, CODPAGPED, VALOR, DATAVENC, VALORPAGO, "
                    "DATAPAGTO) values ('02', ?, 'BOLETO', ?, CAST(? AS NUMERIC(15,2)), ?, CAST(? AS NUMERIC(15,2)), ?)"_s,
                    { qint64(order), qint64(code), value, dateOrNull(due),
                      paidValue ? Value { QString::fromUtf8(paidValue) } : Value {}, dateOrNull(paidOn) });
    }

    // Every method's figures, one line each, by method.
    QStringList allFigures(const PaymentStatusResult &r) const
    {
        // Lines keep the order of r.methods, so comparing two of these lists also checks that the
        // methods come out in the same order.
        QStringList lines;
        for (const MethodStatus &m : r.methods)
            lines << m.method + u'=' + figures(&m) + u'|' + QString::number(m.orders);
        return lines;
    }

    // Builds one order per case at station 01, then the multi-order, multi-station and BOLETO
    // payments, then work rows the runs must leave alone or replace.
    void seed()
    {
        addStore(*suite, StoreA);
        int order = 0;
        for (const Case &c : cases()) {
            ++order;
            // The order's total equals its single payment's value, so the paid report's "vendidos"
            // is the sum of the included orders: 559.00 at station 01, plus 80.00 at 02 and 5.00
            // at 03, gives 644.00.
            addOrder(*suite, u"01"_s, order, c.orderDay, QString::fromUtf8(c.orderType), u"ANA"_s,
                     QString::fromUtf8(c.value), u"Cliente %1"_s.arg(order));
            addStatusPayment(order, QString::fromUtf8(c.method), 1, QString::fromUtf8(c.value), c.due, c.paidValue,
                             c.paidOn);
        }
        // Three payments of one method over two orders: two orders.
        addOrder(*suite, u"02"_s, 1, QDate(2026, 3, 3), u"Pedido"_s, u"BIA"_s, u"30.00"_s);
        addOrder(*suite, u"02"_s, 2, QDate(2026, 3, 4), u"Pedido"_s, u"BIA"_s, u"10.00"_s);
        suite->exec(u"insert into PAGPEDID (ESTACAO, NPEDIDO, FORMAPAG, CODPAGPED, VALOR, DATAVENC, VALORPAGO, "
                    "DATAPAGTO) values ('02', 1, 'dois pedidos', 1, 10, '2026-03-03', 10, '2026-03-03')"_s);
        suite->exec(u"insert into PAGPEDID (ESTACAO, NPEDIDO, FORMAPAG, CODPAGPED, VALOR, DATAVENC, VALORPAGO, "
                    "DATAPAGTO) values ('02', 1, 'dois pedidos', 2, 20, '2026-03-03', 20, '2026-03-04')"_s);
        suite->exec(u"insert into PAGPEDID (ESTACAO, NPEDIDO, FORMAPAG, CODPAGPED, VALOR, DATAVENC, VALORPAGO, "
                    "DATAPAGTO) values ('02', 2, 'dois pedidos', 1, 10, '2026-03-04', 10, '2026-03-05')"_s);
        // The same method at another station: its orders add up across stations.
        addOrder(*suite, u"03"_s, 7, QDate(2026, 3, 12), u"Pedido"_s, u"BIA"_s, u"5.00"_s);
        // Order 03.7 adds 5.00 more, bringing "dois pedidos" to 45.00 paid over three orders.
        suite->exec(u"insert into PAGPEDID (ESTACAO, NPEDIDO, FORMAPAG, CODPAGPED, VALOR, DATAVENC, VALORPAGO, "
                    "DATAPAGTO) values ('03', 7, 'dois pedidos', 1, 5, '2026-03-12', 5, '2026-03-12')"_s);
        // One method's payments in the three states of a drill-down, and one paid in full.
        addOrder(*suite, u"02"_s, 3, QDate(2026, 3, 5), u"Pedido"_s, u"CAIO"_s, u"40.00"_s, u"Dona Zica"_s);
        // Due 20/03 and unpaid: 11 days overdue at the position.
        addStatusPayment2(3, 1, u"5.00"_s, QDate(2026, 3, 20), nullptr, {});
        // No due date: owed but not overdue, shown with 0 days and listed last in the open
        // drill-down.
        addStatusPayment2(3, 2, u"6.00"_s, {}, nullptr, {});
        // Due 10/02 with 2.00 paid on 01/03: 5.00 still owed, 49 days overdue (18 days left in
        // February plus 31 in March).
        addStatusPayment2(3, 3, u"7.00"_s, QDate(2026, 2, 10), "2.00", QDate(2026, 3, 1));
        // Paid in full, so it appears only in the paid drill-down.
        addStatusPayment2(3, 4, u"22.00"_s, QDate(2026, 3, 5), "22.00", QDate(2026, 3, 5));
        // Work rows of another station and another store: never touched.
        suite->exec(u"insert into VALORPORFP (FORMAPAG, VALOR, CNPJ, ESTLOCAL) values ('DE OUTRA ESTAÇÃO', 1, ?, '02')"_s,
                    { StoreA });
        suite->exec(u"insert into VALORPORFP (FORMAPAG, VALOR, CNPJ, ESTLOCAL) values ('DE OUTRA LOJA', 2, ?, '01')"_s,
                    { StoreB });
        // StoreA at station 01: a successful run replaces it, while a refused run must leave it as
        // the only row.
        suite->exec(u"insert into VALORPORFP (FORMAPAG, VALOR, CNPJ, ESTLOCAL) values ('ANTIGA', 3, ?, '01')"_s,
                    { StoreA });
    }

    // March as the period, with the position at its last day; today is a later date, after the
    // 05/04 payment.
    PaymentRequest march() const
    {
        PaymentRequest r;
        r.store = StoreA;
        r.start = QDate(2026, 3, 1);
        r.end = QDate(2026, 3, 31);
        r.position = Position;
        r.today = QDate(2026, 4, 10);
        return r;
    }

    Outcome<PaymentStatusResult> run(PaymentStatusKind kind, const PaymentRequest &request)
    {
        // Runs one report kind over both databases as the fixture's station.
        return PaymentStatusReport::compute(modules->mainDb, modules->interfaceDb, station, request, kind);
    }

    // Returns a pointer into r.methods, or null when the method has no line; it must not outlive
    // the result it was taken from.
    static const MethodStatus *methodOf(const PaymentStatusResult &r, const QString &method)
    {
        for (const MethodStatus &m : r.methods)
            if (m.method == method)
                return &m;
        return nullptr;
    }

    // Joins value, paid, open, due and overdue, then each overdueBy bucket, with "|"; with the
    // four buckets this gives the nine fields of the expected data rows.
    static QString figures(const MethodStatus *m)
    {
        // A null method gives "(ausente)", so an absent line can be compared like any other.
        if (!m)
            return u"(ausente)"_s;
        QStringList f { m->value.format(u"0.00"_s), m->paid.format(u"0.00"_s), m->open.format(u"0.00"_s),
                        m->due.format(u"0.00"_s), m->overdue.format(u"0.00"_s) };
        for (const Decimal &d : m->overdueBy)
            f << d.format(u"0.00"_s);
        return f.join(u'|');
    }

private slots:
    void init()
    {
        // A fresh suite for every test, so writes made by one test, such as theComparison's extra
        // orders, never reach another.
        suite = std::make_unique<TestSuite>();
        VALORAMA_REQUIRE_SUITE(*suite);
        seed();
        // Opened after seeding, so the modules see the seeded tables.
        modules = std::make_unique<SuiteModules>(*suite);
    }

    void cleanup()
    {
        // Modules go first because they were built over *suite.
        modules.reset();
        suite.reset();
    }

    // Each case's line in both reports: value | paid | open | due | overdue | 1-30 | 31-60 |
    // 61-90 | +90, and whether the report shows the method.
    void eachCaseInBothReports_data()
    {
        // Rows are named after the method, and the paid and open lines are compared as joined
        // figure strings.
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("paidLine");
        QTest::addColumn<QString>("openLine");
        auto row = [](const char *method, const char *paid, const char *open) {
            QTest::newRow(method) << QString::fromUtf8(method) << QString::fromUtf8(paid) << QString::fromUtf8(open);
        };
        row("pago", "100.00|100.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00", "100.00|100.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00");
        row("não pago", "80.00|0.00|80.00|80.00|0.00|0.00|0.00|0.00|0.00", "80.00|0.00|80.00|80.00|0.00|0.00|0.00|0.00|0.00");
        row("pago em parte", "100.00|40.00|60.00|60.00|0.00|0.00|0.00|0.00|0.00",
            "100.00|40.00|60.00|60.00|0.00|0.00|0.00|0.00|0.00");
        row("pago sem data", "50.00|0.00|50.00|50.00|0.00|0.00|0.00|0.00|0.00",
            "50.00|0.00|50.00|50.00|0.00|0.00|0.00|0.00|0.00");
        // A pay date without a value is unpaid: due 15/03 makes it 16 days overdue at the
        // position, in the 1–30 bucket.
        row("data sem valor", "30.00|0.00|30.00|30.00|0.00|0.00|0.00|0.00|0.00",
            "30.00|0.00|30.00|0.00|30.00|30.00|0.00|0.00|0.00");
        // Paid on 05/04: paid for the paid report, owed (6 days overdue) as of 31/03.
        row("pago depois da posição", "70.00|70.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
            "70.00|0.00|70.00|0.00|70.00|70.00|0.00|0.00|0.00");
        // One day past due falls in the 1–30 bucket.
        row("vencido ontem", "10.00|0.00|10.00|10.00|0.00|0.00|0.00|0.00|0.00",
            "10.00|0.00|10.00|0.00|10.00|10.00|0.00|0.00|0.00");
        // Due on the position day is still due, not overdue.
        row("vence hoje", "11.00|0.00|11.00|11.00|0.00|0.00|0.00|0.00|0.00",
            "11.00|0.00|11.00|11.00|0.00|0.00|0.00|0.00|0.00");
        // 30 days is the top of the first bucket and 31 days the bottom of the second; the 60/61
        // and 90/91 pairs mark the next edges the same way.
        row("30 dias", "12.00|0.00|12.00|12.00|0.00|0.00|0.00|0.00|0.00", "12.00|0.00|12.00|0.00|12.00|12.00|0.00|0.00|0.00");
        row("31 dias", "13.00|0.00|13.00|13.00|0.00|0.00|0.00|0.00|0.00", "13.00|0.00|13.00|0.00|13.00|0.00|13.00|0.00|0.00");
        row("60 dias", "14.00|0.00|14.00|14.00|0.00|0.00|0.00|0.00|0.00", "14.00|0.00|14.00|0.00|14.00|0.00|14.00|0.00|0.00");
        row("61 dias", "15.00|0.00|15.00|15.00|0.00|0.00|0.00|0.00|0.00", "15.00|0.00|15.00|0.00|15.00|0.00|0.00|15.00|0.00");
        row("90 dias", "16.00|0.00|16.00|16.00|0.00|0.00|0.00|0.00|0.00", "16.00|0.00|16.00|0.00|16.00|0.00|0.00|16.00|0.00");
        row("91 dias", "17.00|0.00|17.00|17.00|0.00|0.00|0.00|0.00|0.00", "17.00|0.00|17.00|0.00|17.00|0.00|0.00|0.00|17.00");
        // With no due date, the amount stays in the due column and is never aged.
        row("sem vencimento", "18.00|0.00|18.00|18.00|0.00|0.00|0.00|0.00|0.00",
            "18.00|0.00|18.00|18.00|0.00|0.00|0.00|0.00|0.00");
        // A negative value is carried as is, lowering open and due instead of being dropped.
        row("devolução", "-25.00|0.00|-25.00|-25.00|0.00|0.00|0.00|0.00|0.00",
            "-25.00|0.00|-25.00|-25.00|0.00|0.00|0.00|0.00|0.00");
        row("outro tipo", "(ausente)", "(ausente)");
        // Ordered on 31/03, the period's last day, so the end date is included.
        row("último dia", "19.00|0.00|19.00|19.00|0.00|0.00|0.00|0.00|0.00", "19.00|0.00|19.00|19.00|0.00|0.00|0.00|0.00|0.00");
        row("fora do período", "(ausente)", "(ausente)");
        // Paid on the position day counts as paid in the open report as well.
        row("pago no dia da posição", "9.00|9.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
            "9.00|9.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00");
        // Four payments at two stations: 10 + 20 + 10 + 5 = 45.00 paid.
        row("dois pedidos", "45.00|45.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00", "45.00|45.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00");
    }

    void eachCaseInBothReports()
    {
        QFETCH(QString, method);
        QFETCH(QString, paidLine);
        QFETCH(QString, openLine);
        // The refusal's text and detail go into the failure message so a refused run shows why.
        const Outcome<PaymentStatusResult> paid = run(PaymentStatusKind::Paid, march());
        QVERIFY2(paid, qPrintable(paid ? QString() : paid.refusal().text + paid.refusal().detail));
        // Kept for the shown check below, which needs the paid line's figures.
        const MethodStatus *m = methodOf(paid.result(), method);
        // The paid report knows no position: only the due buckets of the open report use one.
        QString expectedPaid = paidLine;
        QCOMPARE(figures(m), expectedPaid);
        const Outcome<PaymentStatusResult> open = run(PaymentStatusKind::Open, march());
        QVERIFY(open);
        QCOMPARE(figures(methodOf(open.result(), method)), openLine);
        // Shown when something is paid, or owed.
        auto shown = [&method](const PaymentStatusResult &r) {
            for (const MethodStatus &row : r.rows)
                if (row.method == method)
                    return true;
            return false;
        };
        // Every method with a line is in methods, but the test expects rows, the shown lines, to
        // hold only those whose paid amount is not zero.
        QCOMPARE(shown(paid.result()), m && m->paid.units != 0);
        const MethodStatus *o = methodOf(open.result(), method);
        // For the open report the shown rows are those with something still owed.
        QCOMPARE(shown(open.result()), o && o->open.units != 0);
    }

    // The work rows of the store and station: one per method, every column; the other rows kept.
    void theWorkRowsAndTheLines()
    {
        const Outcome<PaymentStatusResult> open = run(PaymentStatusKind::Open, march());
        QVERIFY(open);
        QCOMPARE(suite->textRows(u"select PERIODO, TITULO, VALOR, VALORPAGO, VALORNAOPAGO, QDEPEDIDOS, VALORI, "
                                 "VALORPAGOI, VALORNAOPAGOI from VALORPORFP where FORMAPAG = 'pago em parte'"_s),
                 QStringList { u"Período de 01/03/26 a 31/03/26|Valor Total em Aberto por Forma de Pagamento "
                               "(Pedido)|100.00|40.00|60.00|1|100|40|60"_s });
        // The order count adds up across stations, while each payment is added only once.
        QCOMPARE(suite->textRows(u"select QDEPEDIDOS, VALORPAGO from VALORPORFP where FORMAPAG = 'dois pedidos'"_s),
                 QStringList { u"3|45.00"_s }); // two orders at station 02, one at 03
        // Exactly one work row per method line for this store and station.
        QCOMPARE(suite->textRows(u"select count(*) from VALORPORFP where CNPJ = ? and ESTLOCAL = '01'"_s, { StoreA }),
                 QStringList { QString::number(open->methods.size()) });
        // Rows of other stations and stores are not deleted.
        QCOMPARE(suite->textRows(u"select FORMAPAG from VALORPORFP where FORMAPAG starting with 'DE OUTRA' "
                                 "order by 1"_s),
                 (QStringList { u"DE OUTRA ESTAÇÃO"_s, u"DE OUTRA LOJA"_s }));
        // The run replaces this store's and station's earlier rows.
        QCOMPARE(suite->textRows(u"select count(*) from VALORPORFP where FORMAPAG = 'ANTIGA'"_s), QStringList { u"0"_s });
        // Once the run has returned, the work dataset is closed and no report is marked as
        // running.
        QVERIFY(!modules->mainDb.ValorFP.active());
        QVERIFY(!modules->mainDb.reportRunning);

        // Owed: 80+60+50+30+70+10+11+12+13+14+15+16+17+18-25+19 and BOLETO's 5+6+5 = 426.00, of which
        // overdue 30+70+10+12+13+14+15+16+17 = 197 and BOLETO's 5 (49 days) + 5 (11 days) = 207.00.
        QCOMPARE(open->totalLine(), u"Total em aberto: 426.00   Vencido: 207.00   Posição em 31/03/26"_s);
        // Nine columns: method, open, due, overdue, the four age buckets and a percent column.
        const ReportTable table = open->table();
        QCOMPARE(table.columns.size(), 9);
        QCOMPARE(table.columns[4].title, u" VENCIDO 1–30 (R$)"_s);
        QCOMPARE(table.rows.first().first().text, u"não pago"_s); // largest first
        // 426 owed minus 207 overdue gives 219 due; the buckets are 30+70+10+12 plus BOLETO's 5 at
        // 11 days = 127, 13+14 plus BOLETO's 5 at 49 days = 32, 15+16 = 31, and 17 beyond 90.
        QCOMPARE(table.totalRow, (QStringList { u"Total"_s, u"426.00"_s, u"219.00"_s, u"207.00"_s, u"127.00"_s,
                                                u"32.00"_s, u"31.00"_s, u"17.00"_s, u"100.0"_s }));

        // Runs again on the same data; the paid run overwrites the work rows the open run left.
        const Outcome<PaymentStatusResult> paid = run(PaymentStatusKind::Paid, march());
        QVERIFY(paid);
        // Sold: everything of the period's Pedido orders; paid 100+40+70+40 and BOLETO's 24.
        QCOMPARE(paid->totalLine(), u"Total pago: 288.00 de 644.00 vendidos (44.7%)"_s);
        // The paid table has only the method, the paid amount and the percent.
        QCOMPARE(paid->table().columns.size(), 3);
        QCOMPARE(paid->table().totalRow, (QStringList { u"Total"_s, u"288.00"_s, u"100.0"_s }));
        QStringList shown;
        for (const MethodStatus &m : paid->rows)
            shown << m.method;
        // Sorted by amount paid, largest first: 100, 70, 45, 40, 24, 9; methods with nothing paid
        // are not shown.
        QCOMPARE(shown, (QStringList { u"pago"_s, u"pago depois da posição"_s, u"dois pedidos"_s, u"pago em parte"_s,
                                       u"BOLETO"_s, u"pago no dia da posição"_s }));
        // The work rows now carry the paid report's title, so the last run decides what they hold.
        QCOMPARE(suite->textRows(u"select TITULO from VALORPORFP where FORMAPAG = 'pago'"_s),
                 QStringList { u"Valor Total Pago por Forma de Pagamento (Pedido)"_s });
    }

    // The payments behind a line: owed ones by due date (none last), received ones by the day.
    void theDrillDowns()
    {
        // The order type, period and store whose payments the drill-down lists.
        PaymentRun march { u"Pedido"_s, QDate(2026, 3, 1), QDate(2026, 3, 31), StoreA };
        // The last argument is the figure the line showed, 16.00 here; differs() reports whether
        // today's total has moved from it.
        const Outcome<PaymentStatusPayments> open = PaymentStatusPayments::compute(
            modules->mainDb.mainConnection, PaymentStatusKind::Open, u"BOLETO"_s, march, Position, Decimal { 1600, 2 });
        QVERIFY(open);
        const ReportTable t = open->table();
        QStringList lines;
        for (int row = 0; row < t.rows.size(); ++row) {
            QStringList cells;
            for (int column = 0; column < t.columns.size(); ++column)
                cells << t.text(row, column);
            lines << cells.join(u'|');
        }
        // Columns are due date, days overdue, station.order, client, seller, value, paid and open;
        // dues run oldest first, and the payment with no due date comes last with 0 days.
        QCOMPARE(lines, (QStringList { u"10/02/26|49|02.3|Dona Zica|CAIO|7.00|2.00|5.00"_s,
                                       u"20/03/26|11|02.3|Dona Zica|CAIO|5.00|0.00|5.00"_s,
                                       u"|0|02.3|Dona Zica|CAIO|6.00|0.00|6.00"_s }));
        // 5 + 5 + 6: the payment paid in full is not owed, so it is not listed.
        QCOMPARE(open->totalRow().last(), u"16.00"_s);
        QVERIFY(!open->differs());

        // The paid drill-down takes no position; the line's 45.00 is passed as the expected
        // figure.
        const Outcome<PaymentStatusPayments> paid = PaymentStatusPayments::compute(
            modules->mainDb.mainConnection, PaymentStatusKind::Paid, u"dois pedidos"_s, march, {}, Decimal { 4500, 2 });
        QVERIFY(paid);
        QStringList received;
        for (const StatusPayment &p : paid->payments)
            received << p.paidOn.toString(u"dd/MM"_s) + u' ' + p.order + u' ' + p.paid.format(u"0.00"_s);
        // Listed by pay day, one entry per payment, including the second payment of order 02.1.
        QCOMPARE(received, (QStringList { u"03/03 02.1 10.00"_s, u"04/03 02.1 20.00"_s, u"05/03 02.2 10.00"_s,
                                          u"12/03 03.7 5.00"_s }));
        QVERIFY(!paid->differs());
        // Received only: of BOLETO's four payments, the two paid.
        const Outcome<PaymentStatusPayments> boleto = PaymentStatusPayments::compute(
            modules->mainDb.mainConnection, PaymentStatusKind::Paid, u"BOLETO"_s, march, {}, Decimal { 2400, 2 });
        QVERIFY(boleto);
        QStringList boletoReceived;
        for (const StatusPayment &p : boleto->payments)
            boletoReceived << p.paidOn.toString(u"dd/MM"_s) + u' ' + p.paid.format(u"0.00"_s);
        QCOMPARE(boletoReceived, (QStringList { u"01/03 2.00"_s, u"05/03 22.00"_s }));
        // A payment changed since: the list is today's and says so.
        suite->exec(u"update PAGPEDID set VALORPAGO = 15 where ESTACAO = '02' and NPEDIDO = 2 and FORMAPAG = 'dois pedidos'"_s);
        const Outcome<PaymentStatusPayments> now = PaymentStatusPayments::compute(
            modules->mainDb.mainConnection, PaymentStatusKind::Paid, u"dois pedidos"_s, march, {}, Decimal { 4500, 2 });
        QVERIFY(now && now->differs());
        QVERIFY(now->differenceLine().contains(u"50.00"_s));
    }

    // The paid report's evolution: the amounts paid per day of the order.
    void thePaidEvolution()
    {
        const PaymentRun march { u"Pedido"_s, QDate(2026, 3, 1), QDate(2026, 3, 31), StoreA };
        // Measures the paid amount per order day for the listed methods over the period.
        const Outcome<PaymentEvolution> e = PaymentEvolution::compute(modules->mainDb.mainConnection, march,
                                                                      { u"dois pedidos"_s },
                                                                      PaymentEvolution::Measure::Paid);
        QVERIFY(e);
        // The first index counts days from 01/03, so 2 is 03/03, the day of order 02.1, and the
        // second index is the method's position in the list; amounts are in cents.
        QCOMPARE(e->cents[2][0], 3000); // the order of 03/03: 10 + 20
        // Order 02.2 was placed on 04/03, so its 10.00 is booked on that day even though it was
        // paid on 05/03.
        QCOMPARE(e->cents[3][0], 1000);
        // 100 + 40 + 70 + 9 on 10/03, BOLETO's 2 + 22 on 05/03, 45 of "dois pedidos".
        QCOMPARE(e->total(), 28800);
    }

    // Other suites type the three columns otherwise: the figures are the same.
    void theColumnsAsOtherSuitesTypeThem_data()
    {
        // Each row replaces one PAGPEDID column with a new type, filling it from the old column
        // through the conversion expression.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("conversion");
        // Adds ten hours, so the time of day must not shift the date that is read.
        QTest::newRow("DATAPAGTO timestamp") << u"DATAPAGTO"_s << u"TIMESTAMP"_s
                                             << u"DATEADD(10 HOUR TO CAST(OLD AS TIMESTAMP))"_s;
        // NULL dates become a blank text, which must still be read as no date.
        QTest::newRow("DATAPAGTO ISO text, blank when none")
            << u"DATAPAGTO"_s << u"VARCHAR(30)"_s << u"COALESCE(CAST(OLD AS VARCHAR(30)), '  ')"_s;
        // A due date held as text with a time part after it.
        QTest::newRow("DATAVENC text with its time")
            << u"DATAVENC"_s << u"VARCHAR(30)"_s << u"CAST(CAST(OLD AS TIMESTAMP) AS VARCHAR(30))"_s;
        // The seeded paid values are whole numbers, so the integer cast keeps every figure.
        QTest::newRow("VALORPAGO integer") << u"VALORPAGO"_s << u"INTEGER"_s << u"CAST(OLD AS INTEGER)"_s;
        QTest::newRow("VALORPAGO text") << u"VALORPAGO"_s << u"VARCHAR(20)"_s << u"CAST(OLD AS VARCHAR(20))"_s;
        // Plain assignment: the NUMERIC value is stored in the new double column.
        QTest::newRow("VALORPAGO double") << u"VALORPAGO"_s << u"DOUBLE PRECISION"_s << u"OLD"_s;
    }

    void theColumnsAsOtherSuitesTypeThem()
    {
        QFETCH(QString, column);
        QFETCH(QString, type);
        QFETCH(QString, conversion);
        // Taken before the change, so the same report on the old types is the expected answer.
        const Outcome<PaymentStatusResult> before = run(PaymentStatusKind::Open, march());
        QVERIFY(before);
        // The modules are dropped and the attachments closed first, so nothing holds the table
        // open while its columns change.
        modules.reset();
        suite->closeAttachments();
        // Renames the column to OLD, adds it again with the new type, copies the values through
        // the conversion, then drops OLD.
        suite->exec(u"alter table PAGPEDID alter %1 to OLD"_s.arg(column));
        suite->exec(u"alter table PAGPEDID add %1 %2"_s.arg(column, type));
        suite->exec(u"update PAGPEDID set %1 = %2"_s.arg(column, conversion));
        suite->exec(u"alter table PAGPEDID drop OLD"_s);
        // Reopened over the altered table before the second run.
        modules = std::make_unique<SuiteModules>(*suite);
        const Outcome<PaymentStatusResult> after = run(PaymentStatusKind::Open, march());
        QVERIFY2(after, qPrintable(after ? QString() : after.refusal().text + after.refusal().detail));
        // Every method's figures and order count must match, in the same order.
        QCOMPARE(allFigures(after.result()), allFigures(before.result()));
    }

    // A column missing, or holding what cannot be read: told naming it and the report; nothing
    // computed, the old rows kept; the reports that do not read it go on.
    void aColumnMissingOrUnreadable_data()
    {
        // One or more statements separated by "; ", applied in turn.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("openRefused");
        QTest::addColumn<bool>("paidRefused");
        QTest::addColumn<QString>("text");
        // Only the open report ages dues, so only it is refused; the paid report runs.
        QTest::newRow("DATAVENC missing")
            << u"alter table PAGPEDID drop DATAVENC"_s << true << false
            << u"A tabela PAGPEDID deste banco de dados não tem a coluna DATAVENC: o relatório \"Valor Total em "
               "Aberto por Forma de Pagamento\" não foi calculado."_s;
        // Text with a decimal comma cannot be read as an amount, so both reports are refused.
        QTest::newRow("VALORPAGO with a decimal comma")
            << u"alter table PAGPEDID alter VALORPAGO type VARCHAR(30); "
               "update PAGPEDID set VALORPAGO = '40,00' where FORMAPAG = 'pago em parte'"_s
            << true << true
            << u"A coluna VALORPAGO da tabela PAGPEDID tem, num pagamento do período, um conteúdo que não pode ser "
               "lido como um valor (número ou texto como 12.50): o relatório \"%1\" não foi calculado."_s;
        // A day/month/year text cannot be read as a date; both reports read the pay date, so both
        // are refused.
        QTest::newRow("DATAPAGTO as a Brazilian text date")
            << u"alter table PAGPEDID alter DATAPAGTO type VARCHAR(20); "
               "update PAGPEDID set DATAPAGTO = '05/03/2026' where FORMAPAG = 'pago em parte'"_s
            << true << true
            << u"A coluna DATAPAGTO da tabela PAGPEDID tem, num pagamento do período, um conteúdo que não pode ser "
               "lido como uma data (data, data e hora ou texto como 2026-03-31): o relatório \"%1\" não foi "
               "calculado."_s;
        QTest::newRow("DATAPAGTO in words")
            << u"alter table PAGPEDID alter DATAPAGTO type VARCHAR(20); "
               "update PAGPEDID set DATAPAGTO = 'ontem' where FORMAPAG = 'pago em parte'"_s
            << true << true
            << u"A coluna DATAPAGTO da tabela PAGPEDID tem, num pagamento do período, um conteúdo que não pode ser "
               "lido como uma data (data, data e hora ou texto como 2026-03-31): o relatório \"%1\" não foi "
               "calculado."_s;
    }

    void aColumnMissingOrUnreadable()
    {
        QFETCH(QString, change);
        QFETCH(bool, openRefused);
        QFETCH(bool, paidRefused);
        QFETCH(QString, text);
        modules.reset();
        suite->closeAttachments();
        // The split matches the "; " separator used in the data rows.
        for (const QString &statement : change.split(u"; "_s))
            suite->exec(statement);
        modules = std::make_unique<SuiteModules>(*suite);
        // Open runs first: a row where Open succeeds and Paid is refused would find ANTIGA already
        // replaced, and no data row has that combination.
        for (const PaymentStatusKind kind : { PaymentStatusKind::Open, PaymentStatusKind::Paid }) {
            const Outcome<PaymentStatusResult> outcome = run(kind, march());
            const bool refused = kind == PaymentStatusKind::Open ? openRefused : paidRefused;
            QCOMPARE(!outcome, refused);
            if (refused) {
                QCOMPARE(outcome.refusal().kind, Refusal::Kind::Failed);
                // Texts that name the report get the title of the kind being run put in place of
                // %1.
                QCOMPARE(outcome.refusal().text, text.contains(u"%1"_s)
                                                     ? text.arg(PaymentStatusResult::reportTitle(kind))
                                                     : text);
                // A refused run writes nothing: the old row is still the only one for this store
                // and station.
                QCOMPARE(suite->textRows(u"select FORMAPAG from VALORPORFP where ESTLOCAL = '01' and CNPJ = ?"_s,
                                         { StoreA }),
                         QStringList { u"ANTIGA"_s });
            }
            // Cleared whether the run succeeded or was refused.
            QVERIFY(!modules->mainDb.reportRunning);
        }
        // The totals read none of them.
        QVERIFY(PaymentTotals::compute(modules->mainDb, modules->interfaceDb, station, march()));
    }

    // Set against February: February's paid (or open) amounts per method.
    void theComparison()
    {
        // An order at station 03 dated 10/02, in February, with half of its 50.00 paid on 11/02.
        addOrder(*suite, u"03"_s, 1, QDate(2026, 2, 10), u"Pedido"_s, u"ANA"_s, u"50.00"_s);
        suite->exec(u"insert into PAGPEDID (ESTACAO, NPEDIDO, FORMAPAG, CODPAGPED, VALOR, VALORPAGO, DATAPAGTO) "
                    "values ('03', 1, 'pago', 1, 50, 25, '2026-02-11')"_s);
        PaymentRequest request = march();
        request.comparison = PeriodComparison::Kind::PreviousPeriod;
        const Outcome<PaymentStatusResult> paid = run(PaymentStatusKind::Paid, request);
        QVERIFY(paid);
        // February paid 25.00 for "pago".
        QCOMPARE(paid->comparison->earlier.first().format(u"0.00"_s), u"25.00"_s);
        // The first method line is "pago": 100 now against 25 then, (100 − 25) / 25 = +300.0%.
        QCOMPARE(paid->comparison->changes.first(), u"+300.0"_s);
        // 288 against 25: (288 − 25) / 25 = +1052.0%.
        QVERIFY(paid->totalLine().endsWith(u"   Comparado: 25.00 (+1052.0%)"_s));
        // February's PIX, paid in full, owes nothing: no line of the open report, then or now.
        suite->exec(u"insert into PAGPEDID (ESTACAO, NPEDIDO, FORMAPAG, CODPAGPED, VALOR, VALORPAGO, DATAPAGTO) "
                    "values ('03', 1, 'PIX', 2, 10, 10, '2026-02-11')"_s);
        const Outcome<PaymentStatusResult> open = run(PaymentStatusKind::Open, request);
        QVERIFY(open);
        // 426 owed now against February's 25 (the 50.00 order's unpaid half): (426 − 25) / 25 =
        // +1604.0%.
        QVERIFY(open->totalLine().endsWith(u"   Comparado: 25.00 (+1604.0%)"_s));
        QCOMPARE(open->comparison->trailingKeys, QStringList { u"pago"_s }); // owed then, not now
    }

    // A method with trailing blanks at one station and without at another is one method, as the
    // server groups it: one line, one work row, its orders added up.
    void aMethodWithTrailingBlanksAtAnotherStation()
    {
        // Two stations, each with one order and one PIX payment, one spelled with trailing blanks.
        addOrder(*suite, u"04"_s, 1, QDate(2026, 3, 6), u"Pedido"_s, u"ANA"_s, u"1.00"_s);
        addOrder(*suite, u"05"_s, 1, QDate(2026, 3, 7), u"Pedido"_s, u"ANA"_s, u"2.00"_s);
        suite->exec(u"insert into PAGPEDID (ESTACAO, NPEDIDO, FORMAPAG, CODPAGPED, VALOR, VALORPAGO, DATAPAGTO) "
                    "values ('04', 1, 'PIX', 1, 1, 1, '2026-03-06')"_s);
        suite->exec(u"insert into PAGPEDID (ESTACAO, NPEDIDO, FORMAPAG, CODPAGPED, VALOR, VALORPAGO, DATAPAGTO) "
                    "values ('05', 1, 'PIX  ', 1, 2, 2, '2026-03-07')"_s);
        // Only 1.00 + 2.00 = 3.00 and two orders are expected on the single PIX line.
        const Outcome<PaymentStatusResult> paid = run(PaymentStatusKind::Paid, march());
        QVERIFY(paid);
        int lines = 0;
        for (const MethodStatus &m : paid->methods)
            if (m.method.trimmed() == u"PIX"_s) {
                ++lines;
                QCOMPARE(figures(&m), u"3.00|3.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"_s);
                QCOMPARE(m.orders, 2);
            }
        QCOMPARE(lines, 1);
        // Also one work row, matched trimmed for the same reason.
        QCOMPARE(suite->textRows(u"select count(*) from VALORPORFP where TRIM(FORMAPAG) = 'PIX'"_s),
                 QStringList { u"1"_s });
    }

    // A position before the period: refused, not an empty report; nothing written.
    void aPositionBeforeThePeriod()
    {
        PaymentRequest request = march();
        // A year before the period's start.
        request.position = QDate(2025, 3, 9);
        const Outcome<PaymentStatusResult> open = run(PaymentStatusKind::Open, request);
        QVERIFY(!open);
        QCOMPARE(open.refusal().kind, Refusal::Kind::PositionBeforePeriod);
        // Both dates appear as dd/MM/yy in the refusal text.
        QCOMPARE(open.refusal().text, u"A posição (09/03/25) é anterior ao início do período (01/03/26)."_s);
        QCOMPARE(suite->textRows(u"select FORMAPAG from VALORPORFP where ESTLOCAL = '01' and CNPJ = ?"_s, { StoreA }),
                 QStringList { u"ANTIGA"_s });
        // The paid report ignores the position, so the same request succeeds.
        QVERIFY(run(PaymentStatusKind::Paid, request)); // the paid report has no position
    }

    // Seen from 15/03, the orders of the 16th on were not there yet.
    void aPositionInsideThePeriod()
    {
        PaymentRequest request = march();
        // With the position on 09/03, the test expects only the lines of station 02's orders of
        // 03/03 to 05/03; station 01's orders of the 10th on and station 03's of the 12th are left
        // out.
        request.position = QDate(2026, 3, 9);
        const Outcome<PaymentStatusResult> open = run(PaymentStatusKind::Open, request);
        QVERIFY(open);
        QStringList methods;
        for (const MethodStatus &m : open->methods)
            methods << m.method;
        QCOMPARE(methods, (QStringList { u"BOLETO"_s, u"dois pedidos"_s }));
        // The same run as the report's, for BOLETO's drill-down at the same position.
        const PaymentRun march { u"Pedido"_s, QDate(2026, 3, 1), QDate(2026, 3, 31), StoreA };
        // No expected figure is passed; only the total is checked.
        const Outcome<PaymentStatusPayments> boleto = PaymentStatusPayments::compute(
            modules->mainDb.mainConnection, PaymentStatusKind::Open, u"BOLETO"_s, march, request.position, {});
        QVERIFY(boleto);
        // The drill-down's total must equal the open amount of BOLETO's line, the first of the
        // two.
        QCOMPARE(boleto->total, open->methods.first().open);
    }
};

// Runs the tests without a GUI application object; no widgets are needed.
QTEST_GUILESS_MAIN(TestPaymentStatus)
#include "tst_paymentstatus.moc"
