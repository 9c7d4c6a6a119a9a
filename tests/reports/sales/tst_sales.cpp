// The quantity and sales reports against the fixture's suite, without widgets: a few orders of
// March 2026, each an edge of its own (no seller, a doctor with and without CRM, names with
// trailing blanks and accents, a refund, another order type, the period's first and last days,
// a day without orders).
#include "SuiteSeed.h"
#include "TestSuite.h"

#include "data/MainDatabase.h"
#include "reports/payments/PaymentTotals.h"
#include "reports/sales/OrderCountReport.h"
#include "reports/sales/SalesDetailReport.h"
#include "reports/sales/SalesGroupings.h"
#include "reports/sales/SalesSummaryReport.h"

#include <QTest>

using namespace valorama;
using namespace valorama::test;
using namespace Qt::StringLiterals;

namespace {

// One PEDIDOS row to insert. Numbers are kept as text and cast in the insert, and each nullable
// field becomes SQL NULL when nullptr.
struct Sale
{
    // Station and number together form the order number the detail shows, for example "01.3".
    const char *station;
    int number;
    QDate date;
    const char *type; // nullptr never: every order has one
    const char *attendant; // nullptr: NULL
    // An empty string and NULL both end up on the unnamed line of the seller summary.
    const char *seller;
    const char *doctor;
    const char *crm;
    const char *agreement;
    // Cast to INTEGER on insert. A NULL count adds nothing to the formulas, as order 01.5 shows.
    const char *formulas;
    // gross, discount and value are cast to NUMERIC(15,2). A negative value, as in 01.4, is a
    // refund.
    const char *gross;
    const char *discount;
    const char *value;
};

// Built once on first call and shared, by reference, with every test's seed.
const QList<Sale> &sales()
{
    static const QList<Sale> all {
        { "01", 1, QDate(2026, 3, 1), "Pedido", "ANA", "RAFAEL", "DR. JOÃO", "CRM/SP 123", nullptr, "2", "110.00", "10.00", "100.00" },
        { "01", 2, QDate(2026, 3, 1), "Pedido", "ANA", nullptr, "DR. JOÃO", nullptr, "UNIMED", "1", "50.00", "0", "50.00" },
        { "01", 3, QDate(2026, 3, 2), "Pedido", "ANA ", "RAFAEL  ", "DRA. CÉLIA", "", "", "3", "30.00", "0", "30.00" },
        // A refund.
        { "01", 4, QDate(2026, 3, 2), "Pedido", "BIA", "SIMONE", nullptr, nullptr, "UNIMED ", "1", "-20.00", "0", "-20.00" },
        // Case as stored: another name; nothing but the value filled.
        { "01", 5, QDate(2026, 3, 10), "Pedido", "Bia", "", "  ", nullptr, nullptr, nullptr, nullptr, nullptr, "15.00" },
        // The period's last day.
        { "01", 6, QDate(2026, 3, 31), "Pedido", "CAIO", "SIMONE", "DRA. CÉLIA", "CRM/RJ 9", "BRADESCO SAÚDE", "2", "200.00", "25.50", "174.50" },
        { "01", 7, QDate(2026, 3, 15), "Orçam", "ANA", "RAFAEL", "DR. JOÃO", nullptr, nullptr, "9", "999.00", "0", "999.00" },
        { "01", 8, QDate(2026, 4, 1), "Pedido", "ANA", "RAFAEL", "DR. JOÃO", nullptr, nullptr, "9", "888.00", "0", "888.00" },
        // February: the earlier period of a comparison.
        { "01", 9, QDate(2026, 2, 28), "Pedido", "ANA", "RAFAEL", "DR. JOÃO", nullptr, nullptr, "1", "9.00", "0", "9.00" },
        // No attendant.
        { "02", 1, QDate(2026, 3, 20), "Pedido", nullptr, nullptr, nullptr, nullptr, nullptr, "1", "5.00", "0", "5.00" },
        { "02", 2, QDate(2026, 3, 21), "Pedido", "CAIO", nullptr, "DR. SEM CRM", nullptr, nullptr, "1", "7.00", "0", "7.00" },
    };
    return all;
}

// nullptr gives an empty Value, which the insert binds as NULL. Any other text is read as UTF-8,
// keeping accents such as "JOÃO".
Value textOrNull(const char *text)
{
    return text ? Value { QString::fromUtf8(text) } : Value {};
}

// A table's rows, each as its cells' texts joined, the first columns only.
QStringList rowsOf(const ReportTable &t, int columns)
{
    // A row shorter than the column count keeps only the cells it has, so no empty cells are
    // padded on.
    QStringList rows;
    for (const auto &row : t.rows) {
        QStringList cells;
        for (int c = 0; c < columns && c < row.size(); ++c)
            cells << row[c].text;
        // A row with cells "ANA", "3" becomes "ANA|3".
        rows << cells.join(u'|');
    }
    return rows;
}

} // namespace

class TestSales : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSuite> suite;
    // Holds the databases the reports read. It must be rebuilt whenever the suite's tables are
    // altered, as alter does.
    std::unique_ptr<SuiteModules> modules;
    // Station "01" is the ESTLOCAL under which the summaries write their work rows.
    const Session station { u"ADMIN"_s, u"01"_s, StoreA };

    // Registers StoreA only, so StoreB stays unregistered for the refusals test.
    void seed()
    {
        addStore(*suite, StoreA);
        for (const Sale &s : sales())
            suite->exec(u"insert into PEDIDOS (ESTACAO, NPEDIDO, NOME, DATAPEDIDO, TIPOPEDIDO, RECEBIDOPOR, VENDEDOR, "
                        "MEDICO, CRM, CONVENIO, QDEFORMULAS, PRECOTOTAL, DESCONTO, PRECOFINAL) values (?, ?, ?, ?, ?, "
                        "?, ?, ?, ?, ?, CAST(? AS INTEGER), CAST(? AS NUMERIC(15,2)), CAST(? AS NUMERIC(15,2)), "
                        "CAST(? AS NUMERIC(15,2)))"_s,
                        { QString::fromUtf8(s.station), qint64(s.number),
                          u"Cliente %1.%2"_s.arg(QString::fromUtf8(s.station)).arg(s.number), s.date,
                          QString::fromUtf8(s.type), textOrNull(s.attendant), textOrNull(s.seller),
                          textOrNull(s.doctor), textOrNull(s.crm), textOrNull(s.agreement), textOrNull(s.formulas),
                          textOrNull(s.gross), textOrNull(s.discount), textOrNull(s.value) });
        // A work row of station '02'. No report run from station '01' may change it.
        suite->exec(u"insert into VALORPORFP (FORMAPAG, VALOR, CNPJ, ESTLOCAL) values ('DE OUTRA ESTAÇÃO', 1, ?, '02')"_s,
                    { StoreA });
        // An older work row of station '01'. The seller and doctor summaries replace it, while the
        // others leave it.
        suite->exec(u"insert into VALORPORFP (FORMAPAG, VALOR, CNPJ, ESTLOCAL) values ('ANTIGA', 3, ?, '01')"_s,
                    { StoreA });
    }

    // March 2026 for StoreA, with today falling after the period.
    static PaymentRequest march()
    {
        PaymentRequest r;
        r.store = StoreA;
        r.start = QDate(2026, 3, 1);
        r.end = QDate(2026, 3, 31);
        r.today = QDate(2026, 4, 10);
        return r;
    }

    Outcome<SalesSummaryResult> summary(SalesGrouping grouping, const PaymentRequest &request = march())
    {
        // No group is given, because the summary lists every line of the grouping.
        return SalesSummaryReport::compute(modules->mainDb, modules->interfaceDb, station,
                                           SalesRequest { request, grouping, std::nullopt });
    }

    Outcome<SalesDetailResult> detail(SalesGrouping grouping, const std::optional<QString> &group)
    {
        // group selects one summary line's orders. std::nullopt takes all orders of the period.
        return SalesDetailReport::compute(modules->mainDb, modules->interfaceDb,
                                          SalesRequest { march(), grouping, group });
    }

    Outcome<OrderCountResult> count(const PaymentRequest &request = march())
    {
        return OrderCountReport::compute(modules->mainDb, modules->interfaceDb, request);
    }

    // Every report's rows, for comparing two suites.
    QStringList everything()
    {
        // Five columns of the count, ten of each summary and of the attendant detail. Text is
        // compared only up to those columns.
        QStringList all = rowsOf(count().result().table(), 5);
        for (SalesGrouping g : SalesGroupings::all())
            all << rowsOf(summary(g).result().table(), 10);
        all << rowsOf(detail(SalesGrouping::Attendant, std::nullopt).result().table(), 10);
        return all;
    }

    void alter(const QStringList &statements)
    {
        // The modules are dropped and the suite's attachments closed before the statements run.
        // The modules are rebuilt afterwards, so the reports read the altered tables through new
        // attachments.
        modules.reset();
        suite->closeAttachments();
        for (const QString &statement : statements)
            suite->exec(statement);
        modules = std::make_unique<SuiteModules>(*suite);
    }

private slots:
    void init()
    {
        // A new suite for each test, so one test's altered columns or work rows never reach the
        // next.
        suite = std::make_unique<TestSuite>();
        VALORAMA_REQUIRE_SUITE(*suite);
        seed();
        modules = std::make_unique<SuiteModules>(*suite);
    }

    void cleanup()
    {
        modules.reset();
        suite.reset();
    }

    // Value ÷ orders to the cent, half away from zero; none without orders.
    void theAverageTicket_data()
    {
        QTest::addColumn<qint64>("orders");
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("ticket");
        // Value is given in cents at scale 2, so 1000 cents over 4 orders is 250 cents, 2.50.
        QTest::newRow("exact") << qint64(4) << qint64(1000) << u"2.50"_s;
        QTest::newRow("a third") << qint64(3) << qint64(1000) << u"3.33"_s;
        QTest::newRow("two thirds") << qint64(3) << qint64(2000) << u"6.67"_s;
        // 5 cents ÷ 2 = 2.5 cents, which rounds to 3, giving 0.03.
        QTest::newRow("half up") << qint64(2) << qint64(5) << u"0.03"_s;
        // -2.5 cents rounds away from zero to -3.
        QTest::newRow("a refund's half") << qint64(2) << qint64(-5) << u"-0.03"_s;
        // With zero orders the ticket text is empty, with no division made.
        QTest::newRow("no orders") << qint64(0) << qint64(0) << QString();
    }

    void theAverageTicket()
    {
        QFETCH(qint64, orders);
        QFETCH(qint64, cents);
        QFETCH(QString, ticket);
        SalesFigures f;
        f.orders = orders;
        f.value = Decimal { cents, 2 };
        QCOMPARE(f.ticketText(), ticket);
    }

    // One line per day, the days without orders at zero and without a ticket; the other type,
    // the days outside and their orders left out.
    void ordersPerDay()
    {
        const Outcome<OrderCountResult> r = count();
        QVERIFY2(r, qPrintable(r ? QString() : r.refusal().text + r.refusal().detail));
        const QStringList rows = rowsOf(r->table(), 5);
        // March has 31 days and each day gets a line, including days without orders.
        QCOMPARE(rows.size(), 31);
        // Orders 01.1 and 01.2 give 2 orders, 2 + 1 formulas and 100 + 50 in value, a ticket of
        // 75.00.
        QCOMPARE(rows[0], u"01/03/26|2|3|150.00|75.00"_s);
        // 01.3 and the refund 01.4 give 30 − 20 = 10.00 over 2 orders.
        QCOMPARE(rows[1], u"02/03/26|2|4|10.00|5.00"_s);
        QCOMPARE(rows[2], u"03/03/26|0|0|0.00|"_s);
        QCOMPARE(rows[9], u"10/03/26|1|0|15.00|15.00"_s); // the formulas missing count none
        QCOMPARE(rows[14], u"15/03/26|0|0|0.00|"_s); // only an order of another type
        QCOMPARE(rows[19], u"20/03/26|1|1|5.00|5.00"_s);
        QCOMPARE(rows[20], u"21/03/26|1|1|7.00|7.00"_s);
        QCOMPARE(rows[30], u"31/03/26|1|2|174.50|174.50"_s);
        // 8 Pedido orders in March (01.7 is another type, 01.8 and 01.9 fall outside). Formulas
        // are 2+1+3+1+0+2+1+1 = 11. 361.50 / 8 = 45.1875, which rounds to 45.19.
        QCOMPARE(r->table().totalRow, (QStringList { u"Total"_s, u"8"_s, u"11"_s, u"361.50"_s, u"45.19"_s }));
        QCOMPARE(r->totalLine(), u"Pedidos: 8   Fórmulas: 11   Valor: 361.50   Ticket médio: 45.19"_s);
        QCOMPARE(r->barText(0), u"01/03/26: 2 pedidos"_s);
    }

    // Beyond 62 days by weeks from Monday, beyond two years by months: the same orders.
    void ordersPerWeekAndMonth()
    {
        // 1 January to 31 March is 90 days, past 62, so the count goes by weeks.
        PaymentRequest quarter = march();
        quarter.start = QDate(2026, 1, 1);
        const Outcome<OrderCountResult> weeks = count(quarter);
        QVERIFY(weeks);
        QCOMPARE(weeks->table().columns[0].title, u"Semana de"_s);
        // 2026-01-01 is a Thursday, so the first week starts on Monday 29/12/25.
        QCOMPARE(weeks->table().text(0, 0), u"29/12/25"_s);
        QCOMPARE(weeks->total.orders, qint64(9)); // February's order too
        // The week of Monday 23/02 holds the 28th and Sunday 01/03.
        QCOMPARE(weeks->table().text(8, 0), u"23/02/26"_s);
        QCOMPARE(weeks->table().text(8, 1), u"3"_s);
        PaymentRequest years = march();
        years.start = QDate(2024, 1, 1);
        // From January 2024 to March 2026 is past two years, so the count goes by months. That
        // gives 24 + 3 = 27 lines, with March 2026 last.
        const Outcome<OrderCountResult> months = count(years);
        QVERIFY(months);
        QCOMPARE(months->table().rows.size(), 27);
        QCOMPARE(months->table().text(26, 0), u"03/2026"_s);
        QCOMPARE(months->table().text(26, 1), u"8"_s);
    }

    // Each grouping's lines: name | (CRM) | orders | formulas | gross | discount | value | ticket,
    // largest value first; trailing blanks one name, case as stored, the orders without a name
    // on one line.
    void theSummaryByEachGrouping_data()
    {
        QTest::addColumn<int>("grouping");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("total");
        // CAIO is 01.6 plus 02.2. ANA also takes 01.3's "ANA ", and "Bia" and "BIA" stay apart.
        // 01.5's missing gross and formulas add zero. 02.1 has no attendant, and its line is named
        // "(não informado)".
        QTest::newRow("atendente") << int(SalesGrouping::Attendant)
                                   << QStringList { u"CAIO|2|3|207.00|25.50|181.50|90.75"_s,
                                                    u"ANA|3|6|190.00|10.00|180.00|60.00"_s,
                                                    u"Bia|1|0|0.00|0.00|15.00|15.00"_s,
                                                    u"(não informado)|1|1|5.00|0.00|5.00|5.00"_s,
                                                    u"BIA|1|1|-20.00|0.00|-20.00|-20.00"_s }
                                   << u"Total|8|11|382.00|35.50|361.50|45.19|100.0"_s;
        // The unnamed line takes NULL (01.2, 02.1, 02.2) and empty (01.5) sellers. Its value is 50
        // + 15 + 5 + 7 = 77, so the ticket is 19.25.
        QTest::newRow("vendedor") << int(SalesGrouping::Seller)
                                  << QStringList { u"SIMONE|2|3|180.00|25.50|154.50|77.25"_s,
                                                   u"RAFAEL|2|5|140.00|10.00|130.00|65.00"_s,
                                                   u"(não informado)|4|3|62.00|0.00|77.00|19.25"_s }
                                  << u"Total|8|11|382.00|35.50|361.50|45.19|100.0"_s;
        // CÉLIA shows 01.6's CRM because 01.3 has an empty one. "  " counts as no doctor, so the
        // unnamed line is −20 + 15 + 5 = 0.00.
        QTest::newRow("médico") << int(SalesGrouping::Doctor)
                                << QStringList { u"DRA. CÉLIA|CRM/RJ 9|2|5|230.00|25.50|204.50|102.25"_s,
                                                 u"DR. JOÃO|CRM/SP 123|2|3|160.00|10.00|150.00|75.00"_s,
                                                 u"DR. SEM CRM||1|1|7.00|0.00|7.00|7.00"_s,
                                                 u"(não informado)||3|2|-15.00|0.00|0.00|0.00"_s }
                                << u"Total||8|11|382.00|35.50|361.50|45.19|100.0"_s;
        // Orders without an agreement, whether NULL or empty, go under "Particular". "UNIMED "
        // joins "UNIMED".
        QTest::newRow("convênio") << int(SalesGrouping::Agreement)
                                  << QStringList { u"BRADESCO SAÚDE|1|2|200.00|25.50|174.50|174.50"_s,
                                                   u"Particular|5|7|152.00|10.00|157.00|31.40"_s,
                                                   u"UNIMED|2|2|30.00|0.00|30.00|15.00"_s }
                                  << u"Total|8|11|382.00|35.50|361.50|45.19|100.0"_s;
    }

    void theSummaryByEachGrouping()
    {
        QFETCH(int, grouping);
        QFETCH(QStringList, lines);
        QFETCH(QString, total);
        const auto g = SalesGrouping(grouping);
        const Outcome<SalesSummaryResult> r = summary(g);
        QVERIFY2(r, qPrintable(r ? QString() : r.refusal().text + r.refusal().detail));
        // Only the doctor summary has a CRM column after the name.
        const int columns = g == SalesGrouping::Doctor ? 8 : 7;
        QCOMPARE(rowsOf(r->table(), columns), lines);
        // One more column than the lines, for the share of 100.0.
        QCOMPARE(r->table().totalRow.mid(0, columns + 1).join(u'|'), total);
        QCOMPARE(r->titleText(), u"Vendas por "_s + SalesGroupings::word(g) + u" (Pedido)"_s);
        // The shares add up to 100.0, each of the value.
        qint64 tenths = 0;
        // Shares are in tenths of a percent, so 1000 is 100.0%.
        for (qint64 s : r->shares)
            tenths += s;
        QCOMPARE(tenths, qint64(1000));
        // The running flag must be cleared again after a summary finishes.
        QVERIFY(!modules->mainDb.reportRunning);
    }

    // A line's orders are those it adds up: the same count and value, for every line of every
    // grouping (trailing blanks, the unnamed line, "Particular" and a refund among them).
    void eachLinesOrders()
    {
        for (SalesGrouping g : SalesGroupings::all()) {
            const Outcome<SalesSummaryResult> r = summary(g);
            QVERIFY(r);
            for (const SalesGroup &line : r->groups) {
                const QString text = SalesSummaryResult::lineText(g, line);
                const Outcome<SalesDetailResult> d = detail(g, text);
                QVERIFY2(d, qPrintable(d ? QString() : d.refusal().text + d.refusal().detail));
                // The line's name is part of both strings, so a failing comparison shows which
                // line differs.
                QCOMPARE(SalesGroupings::word(g) + u": "_s + text + u" = "_s + QString::number(d->total.orders) + u' '
                             + d->total.value.toString(),
                         SalesGroupings::word(g) + u": "_s + text + u" = "_s + QString::number(line.figures.orders)
                             + u' ' + line.figures.value.toString());
            }
        }
    }

    // The orders of the period, oldest first, each as the commission detail shows its number.
    void theDetail()
    {
        const Outcome<SalesDetailResult> d = detail(SalesGrouping::Attendant, std::nullopt);
        QVERIFY(d);
        QStringList numbers;
        // Ordered by date, so 02.1 and 02.2 of 20 and 21 March come before 01.6 of the 31st.
        for (const SalesOrder &o : d->orders)
            numbers << o.order;
        QCOMPARE(numbers, (QStringList { u"01.1"_s, u"01.2"_s, u"01.3"_s, u"01.4"_s, u"01.5"_s, u"02.1"_s, u"02.2"_s,
                                         u"01.6"_s }));
        // The attendant "ANA " and the seller "RAFAEL  " appear without their trailing blanks.
        QCOMPARE(rowsOf(d->table(), 10)[2], u"02/03/26|01.3|Cliente 01.3|DRA. CÉLIA|ANA|RAFAEL|3|30.00|0.00|30.00"_s);
        QCOMPARE(d->table().totalRow,
                 (QStringList { u"Total"_s, u"8 pedidos"_s, {}, {}, {}, {}, u"11"_s, u"382.00"_s, u"35.50"_s,
                                u"361.50"_s }));
        QCOMPARE(d->titleText(), u"Vendas - Detalhado (Pedido)"_s);
        const Outcome<SalesDetailResult> one = detail(SalesGrouping::Doctor, u"DRA. CÉLIA"_s);
        QVERIFY(one);
        QCOMPARE(one->titleText(), u"Vendas - Detalhado (Pedido) — Médico: DRA. CÉLIA"_s);
        // DRA. CÉLIA is 01.3 plus 01.6: formulas 3 + 2, gross 30 + 200, value 30 + 174.50.
        QCOMPARE(one->totalLine(),
                 u"Pedidos: 2   Fórmulas: 5   Valor bruto: 230.00   Desconto: 25.50   Valor: 204.50"_s);
    }

    // By seller and by doctor the summary is the station's work rows; by attendant and by
    // agreement it is not written.
    void theWorkRows()
    {
        auto workRows = [this] {
            // COALESCE marks NULL columns with '-' or -1, so a column left unwritten shows up in
            // the text.
            return suite->textRows(u"select COALESCE(VENDEDOR, '-') || '|' || COALESCE(MEDICO, '-') || '|' || "
                                   "COALESCE(FORMAPAG, '-') || '|' || VALOR || '|' || COALESCE(QDEPEDIDOS, -1) || "
                                   "'|' || COALESCE(VALORI, -1) || '|' || COALESCE(TITULO, '-') from VALORPORFP "
                                   "where CNPJ = ? and ESTLOCAL = '01' order by VALOR desc"_s,
                                   { StoreA });
        };
        QVERIFY(summary(SalesGrouping::Attendant));
        QVERIFY(summary(SalesGrouping::Agreement));
        // The attendant and agreement summaries ran, yet ANTIGA is still the only row: neither
        // writes work rows.
        QCOMPARE(workRows(), QStringList { u"-|-|ANTIGA|3.00|-1|-1|-"_s });
        QVERIFY(summary(SalesGrouping::Seller));
        // The seller summary replaced ANTIGA with one row per line. It holds the order count and,
        // in VALORI, the whole part of the value: 154 for 154.50.
        QCOMPARE(workRows(), (QStringList { u"SIMONE|-|-|154.50|2|154|Vendas por Vendedor (Pedido)"_s,
                                            u"RAFAEL|-|-|130.00|2|130|Vendas por Vendedor (Pedido)"_s,
                                            u"(não informado)|-|-|77.00|4|77|Vendas por Vendedor (Pedido)"_s }));
        QVERIFY(summary(SalesGrouping::Doctor));
        QCOMPARE(workRows(), (QStringList { u"-|DRA. CÉLIA|-|204.50|2|204|Vendas por Médico (Pedido)"_s,
                                            u"-|DR. JOÃO|-|150.00|2|150|Vendas por Médico (Pedido)"_s,
                                            u"-|DR. SEM CRM|-|7.00|1|7|Vendas por Médico (Pedido)"_s,
                                            u"-|(não informado)|-|0.00|3|0|Vendas por Médico (Pedido)"_s }));
        // Another station's rows are never touched.
        QCOMPARE(suite->textRows(u"select FORMAPAG from VALORPORFP where ESTLOCAL = '02'"_s),
                 QStringList { u"DE OUTRA ESTAÇÃO"_s });
    }

    // Set against the days right before: the earlier period's count and value on the total
    // line; each name's earlier value in the summary, a name of the earlier period only after.
    void theComparison()
    {
        // The previous period of 31 March days is the 31 days before it, 29/01 to 28/02. Only 01.9
        // falls there.
        PaymentRequest compared = march();
        compared.comparison = PeriodComparison::Kind::PreviousPeriod;
        const Outcome<OrderCountResult> c = count(compared);
        QVERIFY(c);
        // (8 − 1) / 1 = +700.0%, and (361.50 − 9) / 9 = 39.1667, shown as +3916.7%.
        QCOMPARE(c->totalLine(), u"Pedidos: 8   Fórmulas: 11   Valor: 361.50   Ticket médio: 45.19   Comparado: 1 "
                                 "pedido (+700.0%), 9.00 (+3916.7%)"_s);
        QCOMPARE(c->comparisonTitle(), u"Comparado com 29/01/26 a 28/02/26"_s);
        const Outcome<SalesSummaryResult> s = summary(SalesGrouping::Attendant, compared);
        QVERIFY(s);
        const ReportTable t = s->table();
        // The comparison adds two columns to the eight of the attendant summary.
        QCOMPARE(t.columns.size(), 10);
        QCOMPARE(t.text(1, 0), u"ANA"_s);
        QCOMPARE(t.text(1, 8), u"9.00"_s);
        QCOMPARE(t.text(0, 9), u"novo"_s);
        // Every name of February also appears in March, so no earlier-only lines are added after.
        QCOMPARE(t.trailingRows, 0);
        const Outcome<SalesSummaryResult> sellers = summary(SalesGrouping::Seller, compared);
        QVERIFY(sellers);
        QCOMPARE(sellers->comparison->earlier.value(1), (Decimal { 900, 2 })); // RAFAEL
    }

    // The columns as other suites type them (numbers as text or floating point, a name as
    // CHAR): the same figures.
    void theColumnsAsOtherSuitesTypeThem()
    {
        const QStringList before = everything();
        // PRECOTOTAL's NULL becomes a blank, which must read like the NULL. The new DESCONTO and
        // CONVENIO are filled from the old columns. The new CRM is not, so only 01.1 gets a CRM
        // back, as the number 123.
        alter({ u"alter table PEDIDOS alter QDEFORMULAS type VARCHAR(30)"_s,
                u"alter table PEDIDOS alter PRECOTOTAL type VARCHAR(30)"_s,
                u"update PEDIDOS set PRECOTOTAL = ' ' where PRECOTOTAL is null"_s,
                u"alter table PEDIDOS alter DESCONTO to OLD"_s, u"alter table PEDIDOS add DESCONTO DOUBLE PRECISION"_s,
                u"update PEDIDOS set DESCONTO = OLD"_s, u"alter table PEDIDOS drop OLD"_s,
                u"alter table PEDIDOS alter CONVENIO to OLD"_s, u"alter table PEDIDOS add CONVENIO CHAR(30)"_s,
                u"update PEDIDOS set CONVENIO = OLD"_s, u"alter table PEDIDOS drop OLD"_s,
                u"alter table PEDIDOS alter CRM to OLD"_s, u"alter table PEDIDOS add CRM BIGINT"_s,
                u"alter table PEDIDOS drop OLD"_s, u"update PEDIDOS set CRM = 123 where ESTACAO = '01' and NPEDIDO = 1"_s });
        QStringList after = everything();
        // The CRM, now a number, is the only difference.
        QStringList expected = before;
        for (QString &line : expected)
            line.replace(u"CRM/SP 123"_s, u"123"_s).replace(u"|CRM/RJ 9|"_s, u"||"_s);
        QCOMPARE(after, expected);
    }

    // A column missing or unreadable: told naming it and the report, nothing computed, the old
    // work rows kept; the reports that do not read it go on.
    void aColumnMissingOrUnreadable_data()
    {
        QTest::addColumn<QStringList>("change");
        QTest::addColumn<int>("grouping"); // -1: the order count
        QTest::addColumn<QString>("text");
        // Dropping the column the seller summary groups by.
        QTest::newRow("VENDEDOR missing")
            << QStringList { u"alter table PEDIDOS drop VENDEDOR"_s } << int(SalesGrouping::Seller)
            << u"A tabela PEDIDOS deste banco de dados não tem a coluna VENDEDOR: o relatório \"Vendas por "
               "Vendedor\" não foi calculado."_s;
        // Order 01.2's gross becomes "1,50", which cannot be read. The doctor summary reads
        // PRECOTOTAL and is refused.
        QTest::newRow("PRECOTOTAL with a decimal comma")
            << QStringList { u"alter table PEDIDOS alter PRECOTOTAL type VARCHAR(30)"_s,
                             u"update PEDIDOS set PRECOTOTAL = '1,50' where NPEDIDO = 2 and ESTACAO = '01'"_s }
            << int(SalesGrouping::Doctor)
            << u"A coluna PRECOTOTAL da tabela PEDIDOS tem, num pedido do período, um conteúdo que não pode ser "
               "lido como um valor (número ou texto como 12.50): o relatório \"Vendas por Médico\" não foi "
               "calculado."_s;
        // NPEDIDO 6 exists only at station 01: order 01.6, the period's last day.
        QTest::newRow("QDEFORMULAS in words")
            << QStringList { u"alter table PEDIDOS alter QDEFORMULAS type VARCHAR(30)"_s,
                             u"update PEDIDOS set QDEFORMULAS = 'duas' where NPEDIDO = 6"_s }
            << -1
            << u"A coluna QDEFORMULAS da tabela PEDIDOS tem, num pedido do período, um conteúdo que não pode ser "
               "lido como uma quantidade (número ou texto como 3): o relatório \"Quantidade de Pedidos\" não foi "
               "calculado."_s;
    }

    void aColumnMissingOrUnreadable()
    {
        QFETCH(QStringList, change);
        QFETCH(int, grouping);
        QFETCH(QString, text);
        // This summary writes seller work rows before the change, so the refused run can be shown
        // to keep them.
        QVERIFY(summary(SalesGrouping::Seller)); // work rows to keep
        const QStringList rowsBefore = suite->textRows(u"select VENDEDOR from VALORPORFP where ESTLOCAL = '01'"_s);
        alter(change);
        Refusal refusal;
        if (grouping < 0) {
            const Outcome<OrderCountResult> r = count();
            QVERIFY(!r);
            refusal = r.refusal();
        } else {
            const Outcome<SalesSummaryResult> r = summary(SalesGrouping(grouping));
            QVERIFY(!r);
            refusal = r.refusal();
        }
        QCOMPARE(refusal.kind, Refusal::Kind::Failed);
        QCOMPARE(refusal.text, text);
        QVERIFY(!modules->mainDb.reportRunning);
        // The refused report left the work rows as they were.
        QCOMPARE(suite->textRows(u"select VENDEDOR from VALORPORFP where ESTLOCAL = '01'"_s), rowsBefore);
        // The attendants' summary reads no seller nor doctor; the payments read none of them.
        if (grouping == int(SalesGrouping::Seller))
            QVERIFY(summary(SalesGrouping::Attendant));
        // The payment totals still compute after every change here.
        QVERIFY(PaymentTotals::compute(modules->mainDb, modules->interfaceDb, station, march()));
    }

    // A seller spelt as the line of the orders without one is that line, on the screen and in
    // the work rows alike.
    void aNameSpeltAsTheUnnamedLine()
    {
        // Station 03's order, value 3, with no formulas or gross.
        suite->exec(u"insert into PEDIDOS (ESTACAO, NPEDIDO, DATAPEDIDO, TIPOPEDIDO, VENDEDOR, PRECOFINAL) values "
                    "('03', 1, '2026-03-12', 'Pedido', '(não informado)', 3)"_s);
        const Outcome<SalesSummaryResult> r = summary(SalesGrouping::Seller);
        QVERIFY(r);
        // It joins the unnamed line: 4 + 1 orders, 77 + 3 = 80.00, ticket 16.00. Its NULL gross
        // and formulas add nothing.
        QCOMPARE(rowsOf(r->table(), 7).last(), u"(não informado)|5|3|62.00|0.00|80.00|16.00"_s);
        QCOMPARE(suite->textRows(u"select VALOR, QDEPEDIDOS from VALORPORFP where ESTLOCAL = '01' and "
                                 "VENDEDOR = '(não informado)'"_s),
                 QStringList { u"80.00|5"_s });
        const Outcome<SalesDetailResult> d = detail(SalesGrouping::Seller, u"(não informado)"_s);
        QVERIFY(d);
        QCOMPARE(d->total.orders, qint64(5));
    }

    // Beyond ten lines the pie shows the nine largest and the rest as "Outros".
    void thePieOfManyLines()
    {
        QList<SalesGroup> groups;
        for (int g = 1; g <= 12; ++g) {
            // Names padded to two digits: DR. 01 to DR. 12, worth 1.00 to 12.00.
            SalesGroup line { u"DR. %1"_s.arg(g, 2, 10, QLatin1Char('0')), {}, {} };
            line.figures.orders = 1;
            line.figures.value = Decimal { g * 100, 2 };
            groups << line;
        }
        const SalesSummaryResult r = SalesSummaryResult::of(SalesGrouping::Doctor, march().start.isValid()
                                                                ? PaymentRun { u"Pedido"_s, march().start, march().end }
                                                                : PaymentRun {},
                                                            groups, std::nullopt);
        QStringList slices;
        for (const PaymentResult::Slice &s : r.slices())
            slices << s.method + u' ' + QString::number(s.value);
        // The nine largest, DR. 04 to DR. 12, with the three smallest, 1 + 2 + 3, as "Outros".
        // Slices run from the smallest value up, and "Outros" comes after the equal DR. 06.
        QCOMPARE(slices, (QStringList { u"DR. 04 4"_s, u"DR. 05 5"_s, u"DR. 06 6"_s, u"Outros 6"_s, u"DR. 07 7"_s,
                                        u"DR. 08 8"_s, u"DR. 09 9"_s, u"DR. 10 10"_s, u"DR. 11 11"_s,
                                        u"DR. 12 12"_s }));
        QCOMPARE(r.chartTitle(), u"Valores por Médico (R$)"_s);
        // The rest added up before it is rounded: three lines of 0.40 make 1, not 0.
        QList<SalesGroup> small = groups.mid(0, 9);
        for (int g = 0; g < 3; ++g) {
            SalesGroup line { u"PEQUENO %1"_s.arg(g), {}, {} };
            line.figures.value = Decimal { 40, 2 };
            small << line;
        }
        const QList<PaymentResult::Slice> smallSlices
            = SalesSummaryResult::of(SalesGrouping::Doctor, PaymentRun {}, small, std::nullopt).slices();
        QCOMPARE(smallSlices.size(), 10);
        // Index 1, because "Outros 1" sorts after DR. 01, which also has 1.
        QCOMPARE(smallSlices[1].method + u' ' + QString::number(smallSlices[1].value), u"Outros 1"_s);
        groups.resize(10); // ten lines: all of them
        QCOMPARE(SalesSummaryResult::of(SalesGrouping::Doctor, PaymentRun {}, groups, std::nullopt).slices().size(), 10);
    }

    // Refused before reading: a date missing, a store not registered, another run under way.
    void refusals()
    {
        PaymentRequest noEnd = march();
        noEnd.end = QDate();
        // An invalid end date is refused as an empty period.
        QCOMPARE(count(noEnd).refusal().kind, Refusal::Kind::EmptyPeriod);
        PaymentRequest otherStore = march();
        otherStore.store = StoreB;
        // Only StoreA was registered in seed.
        QCOMPARE(summary(SalesGrouping::Seller, otherStore).refusal().kind, Refusal::Kind::StoreNotRegistered);
        modules->mainDb.reportRunning = true;
        // Refused as busy while another run holds the flag.
        QCOMPARE(detail(SalesGrouping::Attendant, std::nullopt).refusal().kind, Refusal::Kind::Busy);
        QVERIFY(modules->mainDb.reportRunning); // still the other run's
        modules->mainDb.reportRunning = false;
        QVERIFY(count());
    }
};

// Runs the tests without a GUI application. The moc include is needed because Q_OBJECT is declared
// in this .cpp file.
QTEST_GUILESS_MAIN(TestSales)
#include "tst_sales.moc"
