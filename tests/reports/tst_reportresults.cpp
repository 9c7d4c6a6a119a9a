// The results the user reads, worked out from rows made here: no database, no widget, no
// window system (the test links the reports library alone).
#include "core/PeriodComparison.h"
#include "reports/commissions/CommissionResult.h"
#include "reports/payments/PaymentEvolution.h"
#include "reports/payments/PaymentResult.h"
#include "reports/payments/PaymentTotals.h"

#include <QTest>

using namespace valorama;
using namespace Qt::StringLiterals;

namespace {

// Parses the literal at two decimal places and takes the value without a check, so only
// well-formed literals are passed in.
Decimal money(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text), 2);
}

const QDate MarchStart(2026, 3, 1);
const QDate MarchEnd(2026, 3, 31);
// The run every row below tells of by default: orders of type Pedido over March 2026 for one
// store.
const PaymentRun March { u"Pedido"_s, MarchStart, MarchEnd, u"12345678000190"_s };

// Builds a work row as the computation writes it: method, value, a whole number, and the period,
// title and store texts of the given run, which PaymentResult::of reads back to tell which run the
// rows came from.
PaymentMethodRow row(const QString &method, const char *value, qint64 whole, const PaymentRun &run = March)
{
    return { method,
             Value { money(value) },
             Value { whole },
             PaymentTotals::periodText(run.start, run.end),
             PaymentTotals::titleText(run.orderType),
             run.store };
}

// Four methods totalling 11.50 + 10.50 + 5.00 + 0.40 = 27.40, the last with an empty name and a
// whole of 0.
QList<PaymentMethodRow> marchRows()
{
    return { row(u"PIX"_s, "11.50", 12), row(u"DINHEIRO"_s, "10.50", 10), row(u"CARTÃO"_s, "5.00", 5),
             row(QString(), "0.40", 0) };
}

// Keeps only each cell's shown text, so rows compare as string lists.
QStringList texts(const QList<ReportTable::Cell> &cells)
{
    QStringList out;
    for (const ReportTable::Cell &c : cells)
        out << c.text;
    return out;
}

} // namespace

// Lets a QList of these rows be a column of the data-driven test below.
Q_DECLARE_METATYPE(valorama::PaymentMethodRow)

class TestReportResults : public QObject
{
    Q_OBJECT

private slots:
    void paymentTotalsSharesAndLines()
    {
        // No earlier period, so no comparison columns.
        const PaymentResult r = PaymentResult::of(marchRows(), March, std::nullopt);
        QCOMPARE(r.total, money("27.40"));
        qint64 sum = 0;
        // Shares are in tenths of a percent: PIX is 11.50 / 27.40 = 41.97 %, shown as 42.0, and
        // the four add up to 1000.
        for (qint64 s : r.shares)
            sum += s;
        QCOMPARE(sum, 1000); // 100.0 %, whatever the rounding of each
        QCOMPARE(r.totalLine(), u"Total do período: 27.40"_s);
        QCOMPARE(r.totalRow(), (QStringList { u"Total"_s, u"27.40"_s, u"100.0"_s }));
        QCOMPARE(r.titleText(), u"Valor Total por Forma de Pagamento (Pedido)"_s);
        QCOMPARE(r.periodText(), u"Período de 01/03/26 a 31/03/26"_s);

        // Three columns: method, value and share.
        const ReportTable t = r.table();
        QCOMPARE(t.columns.size(), 3);
        QCOMPARE(t.columns[0].title, u" Forma de Pagamento"_s);
        QVERIFY(!t.columns[0].value && t.columns[1].numeric && t.columns[1].value && t.columns[2].numeric);
        QCOMPARE(texts(t.rows[0]), (QStringList { u"PIX"_s, u"11.50"_s, u"42.0"_s }));
        // The value is the field's, at the places its format shows: a number in the files.
        QCOMPARE(t.rows[0][1].kind, ReportTable::Cell::Kind::Value);
        QCOMPARE(t.rows[0][1].value, Value { money("11.50") });
        QCOMPARE(t.rows[0][1].displayFormat, u"0.00"_s);
        // The share is worked out from the rows, unlike the value beside it, which is the field's
        // own.
        QCOMPARE(t.rows[0][2].kind, ReportTable::Cell::Kind::Worked);
        QCOMPARE(t.totalRow, r.totalRow());
        QCOMPARE(t.emptyText, u"Nenhum pagamento no período"_s);

        // No comparison was asked, so the heading names none.
        const ReportHeading h = r.heading(u"Valor Total por Forma de Pagamento"_s, QDate(2026, 4, 2));
        QCOMPARE(h.periodStart, MarchStart);
        QCOMPARE(h.periodEnd, MarchEnd);
        QCOMPARE(h.storeCnpj, March.store);
        QVERIFY(h.comparison.isEmpty());
    }

    void paymentComparison()
    {
        const PeriodComparison::Period february { QDate(2026, 2, 1), QDate(2026, 2, 28) };
        // The earlier period keys its rows as the server compares them: trailing blanks do not count.
        const PaymentComparison earlier { february,
                                          { { u"PIX"_s, money("10.00") },
                                            { u"BOLETO"_s, money("3.00") },
                                            { u"DINHEIRO  "_s, money("10.50") } } };
        // The earlier total is 10.00 + 3.00 + 10.50 = 23.50, and (27.40 − 23.50) / 23.50 = +16.6
        // %.
        const PaymentResult r = PaymentResult::of(marchRows(), March, earlier);
        QVERIFY(r.comparison);
        // BOLETO has no March row, so it is kept apart to follow the current rows.
        QCOMPARE(r.comparison->trailingKeys, QStringList { u"BOLETO"_s });
        QCOMPARE(r.totalLine(), u"Total do período: 27.40   Comparado: 23.50 (+16.6%)"_s);
        QCOMPARE(r.totalRow(), (QStringList { u"Total"_s, u"27.40"_s, u"100.0"_s, u"23.50"_s, u"+16.6"_s }));
        QCOMPARE(r.comparisonTitle(), PeriodComparison::comparedTitle(february));

        const ReportTable t = r.table();
        // Two more columns, earlier value and change; five rows, the four of March and then
        // BOLETO.
        QCOMPARE(t.columns.size(), 5);
        QCOMPARE(t.rows.size(), 5);
        QCOMPARE(t.trailingRows, 1);
        // PIX went from 10.00 to 11.50: (11.50 − 10.00) / 10.00 = +15.0 %.
        QCOMPARE(texts(t.rows[0]), (QStringList { u"PIX"_s, u"11.50"_s, u"42.0"_s, u"10.00"_s, u"+15.0"_s }));
        // DINHEIRO meets the earlier DINHEIRO with trailing blanks, 10.50 both times, so the
        // change is 0.0.
        QCOMPARE(texts(t.rows[1]).mid(3), (QStringList { u"10.50"_s, u"0.0"_s }));
        // CARTÃO had nothing before, so its change reads novo instead of a percentage.
        QCOMPARE(texts(t.rows[2]).mid(3), (QStringList { u"0.00"_s, u"novo"_s }));
        // A method of the earlier period only: a name at zero now, whatever it looks like.
        QCOMPARE(texts(t.rows[4]), (QStringList { u"BOLETO"_s, u"0.00"_s, u"0.0"_s, u"3.00"_s,
                                                  PeriodComparison::changeText(Decimal { 0, 2 }, money("3.00")) }));
        QCOMPARE(t.rows[4][0].kind, ReportTable::Cell::Kind::Name);
        QCOMPARE(r.heading(QString(), QDate()).comparison, PeriodComparison::comparedTitle(february));
        // The picture's last line is the comparison title followed by the total's change.
        QCOMPARE(r.pictureLines(u"Loja"_s).last(), PeriodComparison::comparedTitle(february) + u": +16.6 %"_s);
    }

    // The run the rows tell of: the window's last run when they say the same (its dates exact),
    // the rows' own texts otherwise, none when they do not say it whole.
    void paymentRunOfTheRows_data()
    {
        QTest::addColumn<QList<PaymentMethodRow>>("rows");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("store");
        // Its period prints as 01/03/26, the same as March 2026; only the last run's exact dates
        // tell the two-digit years apart.
        const PaymentRun longAgo { u"Pedido"_s, QDate(1926, 3, 1), QDate(1926, 3, 31), u"1"_s };
        QTest::newRow("the last run's") << QList<PaymentMethodRow> { row(u"PIX"_s, "1.00", 1, longAgo) } << true
                                        << QDate(1926, 3, 1) << u"1"_s;
        // A run unlike the last one: its dates and store are read from the row's own texts, with
        // 08 read as 2008.
        PaymentMethodRow other = row(u"PIX"_s, "1.00", 1, PaymentRun { u"Orçam"_s, QDate(2008, 3, 1), QDate(2008, 3, 31), u"2"_s });
        QTest::newRow("another run's") << QList<PaymentMethodRow> { other } << true << QDate(2008, 3, 1) << u"2"_s;
        PaymentMethodRow cut = other;
        // A title cut to 20 characters no longer says the order type whole, so no valid run is
        // read from the row.
        cut.title = cut.title.left(20);
        QTest::newRow("a title cut") << QList<PaymentMethodRow> { cut } << false << QDate() << u"1"_s;
        // With no rows the last run stands as it is.
        QTest::newRow("no rows") << QList<PaymentMethodRow> {} << true << QDate(1926, 3, 1) << u"1"_s;
    }

    void paymentRunOfTheRows()
    {
        QFETCH(QList<PaymentMethodRow>, rows);
        QFETCH(bool, valid);
        QFETCH(QDate, start);
        QFETCH(QString, store);
        // The window's last run, dated 1926, shared by every row of the data.
        const PaymentRun last { u"Pedido"_s, QDate(1926, 3, 1), QDate(1926, 3, 31), u"1"_s };
        const PaymentResult r = PaymentResult::of(rows, last, std::nullopt);
        QCOMPARE(r.run.isValid(), valid);
        QCOMPARE(r.run.start, start);
        QCOMPARE(r.run.store, store);
    }

    void paymentWithoutRows()
    {
        // No rows: no total line, a zero total row, and still the run's period.
        const PaymentResult r = PaymentResult::of({}, March, std::nullopt);
        QVERIFY(r.totalLine().isEmpty());
        QCOMPARE(r.totalRow(), (QStringList { u"Total"_s, u"0.00"_s, u"0.0"_s }));
        QVERIFY(r.table().rows.isEmpty());
        QCOMPARE(r.periodText(), u"Período de 01/03/26 a 31/03/26"_s); // the run's own
    }

    void pieSlicesSmallestFirst()
    {
        // Slices are sorted by the whole number, smallest first: 0, 5, 10, 12; the empty method
        // gives a blank name.
        const QList<PaymentResult::Slice> slices = PaymentResult::of(marchRows(), March, std::nullopt).slices();
        QStringList order;
        for (const PaymentResult::Slice &s : slices)
            order << s.method + u' ' + QString::number(s.value);
        QCOMPARE(order, (QStringList { u" 0"_s, u"CARTÃO 5"_s, u"DINHEIRO 10"_s, u"PIX 12"_s }));
    }

    void commissionSummaryAndComparison()
    {
        const PeriodComparison::Period earlier { QDate(2026, 2, 1), QDate(2026, 2, 28) };
        // March totals 2.50 + 1.25 = 3.75 against an earlier 2.00 + 4.00 = 6.00, a change of (3.75
        // − 6.00) / 6.00 = −37.5 %.
        const CommissionResult r = CommissionResult::ofSummary(
            { { u"ANA"_s, Value { money("2.50") } }, { u"BIA"_s, Value { money("1.25") } } }, MarchStart, MarchEnd,
            earlier, { { u"ANA"_s, money("2.00") }, { u"CAIO"_s, money("4.00") } });
        QCOMPARE(r.title(), u"Comissões de venda"_s);
        QCOMPARE(r.summaryTotalRow(), (QStringList { u"Total"_s, u"3.75"_s, u"6.00"_s, u"-37.5"_s }));
        const ReportTable t = r.table();
        QCOMPARE(t.columns.size(), 4);
        QCOMPARE(t.columns[1].title, u"COMISSÃO (R$)"_s);
        // CAIO has only an earlier commission, so he comes last as the trailing row, at 0.00 now.
        QCOMPARE(t.trailingRows, 1);
        // ANA: (2.50 − 2.00) / 2.00 = +25.0 %.
        QCOMPARE(texts(t.rows[0]), (QStringList { u"ANA"_s, u"2.50"_s, u"2.00"_s, u"+25.0"_s }));
        QCOMPARE(texts(t.rows[2]).mid(0, 3), (QStringList { u"CAIO"_s, u"0.00"_s, u"4.00"_s }));
        QCOMPARE(t.emptyText, u"Nenhuma comissão no período"_s);
        // The earlier period passed to ofSummary reaches the heading as its comparison title.
        const ReportHeading h = r.heading(u"1"_s, QDate(2026, 4, 1));
        QCOMPARE(h.title, u"Comissões de venda"_s);
        QCOMPARE(h.comparison, PeriodComparison::comparedTitle(earlier));
        QCOMPARE(h.periodStart, MarchStart);
    }

    void commissionDetail()
    {
        // The detail of one attendant, with two March orders.
        const CommissionResult r = CommissionResult::ofDetail(
            u"D'ÁVILA"_s,
            { { u"D'ÁVILA"_s, Value { QDate(2026, 3, 2) }, u"01.2"_s, u"Cliente"_s, Value { money("1234.50") },
                Value { money("30.86") } },
              { u"D'ÁVILA"_s, Value { QDate(2026, 3, 3) }, u"01.3"_s, u"Outro"_s, Value { money("10.00") },
                Value { money("0.25") } } },
            MarchStart, MarchEnd);
        QCOMPARE(r.title(), u"Detalhamento da comissão de D'ÁVILA"_s);
        // The order values as the detail's grid shows them; the files read them as numbers.
        QCOMPARE(r.detailTotalRow(), (QStringList { u"Total"_s, {}, {}, {}, u"1,244.50"_s, u"31.11"_s }));
        const ReportTable t = r.table();
        // Dates show as dd/MM/yy and order values with a thousands separator, 1,234.50.
        QCOMPARE(texts(t.rows[0]), (QStringList { u"D'ÁVILA"_s, u"02/03/26"_s, u"01.2"_s, u"Cliente"_s,
                                                  u"1,234.50"_s, u"30.86"_s }));
        QVERIFY(t.columns[1].value && !t.columns[1].numeric); // a date: never cut, not a number
        QCOMPARE(t.emptyText, u"Nenhum pedido no período"_s);
        // A detail carries no comparison, so its heading names none.
        QVERIFY(r.heading(u"1"_s, QDate()).comparison.isEmpty());
    }

    // The orders behind a line add up, now, to what the grid shows or not.
    void ordersAndTheirWarning()
    {
        // An empty method is titled (sem forma); the orders sum 1.10 + 2.20 = 3.30, the same as
        // the grid's 3.30, so no warning.
        const PaymentOrdersResult same = PaymentOrdersResult::of(QString(), March, { money("1.10"), money("2.20") },
                                                                 money("3.30"));
        QCOMPARE(same.title(), u"Pedidos pagos em (sem forma) — Pedido, 01/03/26 a 31/03/26"_s);
        QCOMPARE(same.totalLine(), u"Total: 3.30 (2 pedidos)"_s);
        QVERIFY(!same.differs());
        QVERIFY(same.differenceLine().isEmpty());
        // The total sits in the sixth column, under the order values.
        QCOMPARE(same.totalRow(), (QStringList { u"Total"_s, {}, {}, {}, {}, u"3.30"_s }));
        // One order of 1.10 against the grid's 3.30: the sums differ and the warning asks for a
        // new run.
        const PaymentOrdersResult other = PaymentOrdersResult::of(u"PIX"_s, March, { money("1.10") }, money("3.30"));
        QVERIFY(other.differs());
        QCOMPARE(other.differenceLine(), u"Atenção: os pedidos somam agora 1.10, mas a tabela mostra 3.30. "
                                         "Calcule o relatório de novo para atualizar a tabela."_s);
    }

    void evolutionTable()
    {
        // The rows arrive out of day order and the table lists days from the first; an empty
        // method becomes a column of its own.
        const PaymentEvolution e = PaymentEvolution::fromRows(
            PaymentRun { u"Pedido"_s, QDate(2026, 3, 1), QDate(2026, 3, 2) },
            { { Value { QDate(2026, 3, 2) }, Value { u"PIX"_s }, Value { money("5.00") } },
              { Value { QDate(2026, 3, 1) }, Value { QString() }, Value { money("1.50") } } },
            { u"PIX"_s });
        const ReportTable t = e.table();
        QCOMPARE(t.columns.size(), 4);
        QCOMPARE(t.columns[0].title, u"Dia"_s);
        QCOMPARE(t.columns[2].title, u"(sem forma)"_s);
        // 1 March has only the 1.50 with no method: 0.00 PIX, 1.50 without one, 1.50 in all.
        QCOMPARE(texts(t.rows[0]), (QStringList { u"01/03/26"_s, u"0.00"_s, u"1.50"_s, u"1.50"_s }));
        QCOMPARE(t.rows[0][0].value, Value { QDate(2026, 3, 1) }); // a date in the files
        // The last row totals each column, 5.00 + 1.50 = 6.50, and is the only bold row.
        QCOMPARE(texts(t.rows[2]), (QStringList { u"Total"_s, u"5.00"_s, u"1.50"_s, u"6.50"_s }));
        QCOMPARE(t.boldRows, QSet<int> { 2 });
    }
};

// Runs the tests without a GUI application, since the results need no window system.
QTEST_GUILESS_MAIN(TestReportResults)
#include "tst_reportresults.moc"
