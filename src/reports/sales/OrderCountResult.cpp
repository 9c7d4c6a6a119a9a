/*
 * Turns per-day order figures into per-step lines (day, week or month) and renders them as a
 * title, a total line, a table, a heading and bar labels. of() takes its steps from
 * PaymentEvolution over the run and maps every day of the run to the step holding it. It then adds
 * each day's figures to that step's line and to the total; days outside the run are dropped. The
 * comparison covers the total value under one key, while totalLine() adds the change in the order
 * count itself.
 */
#include "reports/sales/OrderCountResult.h"

#include "core/Formats.h"
#include "reports/payments/PaymentResult.h"
#include "reports/payments/PaymentTotals.h"

#include <QHash>

namespace valorama {

namespace {

QString ordersWord(qint64 count)
{
    // Only a count of exactly 1 takes the singular: "1 pedido", but "0 pedidos" and "3 pedidos".
    return QString::number(count) + (count == 1 ? QStringLiteral(" pedido") : QStringLiteral(" pedidos"));
}

} // namespace

QString OrderCountResult::reportTitle()
{
    return QStringLiteral("Quantidade de Pedidos");
}

OrderCountResult OrderCountResult::of(const PaymentRun &run, const QList<QPair<QDate, SalesFigures>> &days,
                                      const std::optional<PeriodComparison::Period> &earlierPeriod,
                                      const SalesFigures &earlier)
{
    OrderCountResult r;
    r.run = run;
    // The steps are built from the run alone, with both row lists empty.
    r.steps = PaymentEvolution::fromRows(run, {}, {});
    // There is one line per bucket, zero until a day adds to it, so a step with no orders still
    // gets its row.
    r.lines = QList<SalesFigures>(r.steps.buckets.size());
    QHash<QDate, int> bucketOf;
    for (int b = 0; b < r.steps.buckets.size(); ++b) {
        // A bucket runs from its first day to the day before the next bucket starts; the last one
        // runs to the run's end, and the first is clipped to the run's start. With monthly buckets
        // from 01/03 and 01/04 over 15/03–10/04, days 15/03–31/03 map to 0 and 01/04–10/04 to 1.
        const QDate last = b + 1 < r.steps.buckets.size() ? r.steps.buckets[b + 1].addDays(-1) : run.end;
        for (QDate d = qMax(r.steps.buckets[b], run.start); d <= last; d = d.addDays(1))
            bucketOf.insert(d, b);
    }
    for (const auto &[day, figures] : days) {
        const int b = bucketOf.value(day, -1);
        // A day outside every bucket adds to neither a line nor the total.
        if (b < 0)
            continue;
        r.lines[b].add(figures);
        r.total.add(figures);
    }
    r.earlier = earlier;
    if (earlierPeriod) {
        const QString key = QStringLiteral("Total");
        // This compares money, not counts: the single key "Total" holds this period's value
        // against the earlier one.
        r.comparison = ComparedValues::of(*earlierPeriod, { key }, { r.total.value }, { { key, earlier.value } });
    }
    return r;
}

QString OrderCountResult::titleText() const
{
    return run.isValid() ? reportTitle() + QStringLiteral(" (") + run.orderType + QLatin1Char(')') : reportTitle();
}

QString OrderCountResult::periodText() const
{
    return run.isValid() ? PaymentTotals::periodText(run.start, run.end) : QString();
}

QString OrderCountResult::bucketLabel(int bucket) const
{
    return steps.bucketLabel(bucket);
}

QString OrderCountResult::totalLine() const
{
    if (!run.isValid())
        return {};
    const QString format = QStringLiteral("#,##0.00");
    QString line = QStringLiteral("Pedidos: ") + QString::number(total.orders) + QStringLiteral("   Fórmulas: ")
        + QString::number(total.formulas) + QStringLiteral("   Valor: ") + total.value.format(format);
    // The average ticket is left out when total.ticket() gives none.
    if (const std::optional<Decimal> ticket = total.ticket())
        line += QStringLiteral("   Ticket médio: ") + ticket->format(format);
    if (comparison) {
        // The order counts are compared as whole numbers. "novo" takes no percent sign and every
        // other change does; the value comparison's text follows.
        const QString change = PeriodComparison::changeText(Decimal { total.orders, 0 }, Decimal { earlier.orders, 0 });
        line += QStringLiteral("   Comparado: ") + ordersWord(earlier.orders) + QStringLiteral(" (") + change
            + (change == QLatin1String("novo") ? QString() : QStringLiteral("%")) + QStringLiteral("), ")
            + comparison->totalText();
    }
    return line;
}

QString OrderCountResult::comparisonTitle() const
{
    return comparison ? comparison->title() : QString();
}

ReportTable OrderCountResult::table() const
{
    ReportTable t;
    t.columns << ReportTable::Column { steps.stepTitle(), false, true }
              << ReportTable::Column { QStringLiteral(" PEDIDOS"), true, true }
              << ReportTable::Column { QStringLiteral(" FÓRMULAS"), true, true }
              << ReportTable::Column { QStringLiteral(" VALOR (R$)"), true, true }
              << ReportTable::Column { QStringLiteral(" TICKET MÉDIO (R$)"), true, true };
    for (int b = 0; b < lines.size(); ++b) {
        const SalesFigures &f = lines[b];
        QList<ReportTable::Cell> cells;
        if (steps.step != PaymentEvolution::Step::Month) // the day itself, for the files that hold dates
            cells << ReportTable::Cell::ofValue(Value { steps.buckets[b] }, bucketLabel(b));
        else
            cells << ReportTable::Cell::worked(bucketLabel(b));
        cells << ReportTable::Cell::count(f.orders) << ReportTable::Cell::count(f.formulas) << ReportTable::Cell::amount(f.value);
        if (const std::optional<Decimal> ticket = f.ticket())
            cells << ReportTable::Cell::amount(*ticket);
        else // a day without orders has no average
            cells << ReportTable::Cell::worked(QString());
        t.rows << cells;
    }
    // Without lines there is no total row, and the table falls to emptyText.
    if (!lines.isEmpty())
        t.totalRow = { QStringLiteral("Total"), QString::number(total.orders), QString::number(total.formulas),
                       SalesFigures::amountText(total.value), total.ticketText() };
    t.emptyText = QStringLiteral("Nenhum pedido no período");
    return t;
}

ReportHeading OrderCountResult::heading(const QDate &issued) const
{
    return headingOfRun(reportTitle(), run, comparison, issued);
}

QString OrderCountResult::barText(int bucket) const
{
    // A bucket outside the lines gives an empty text.
    if (bucket < 0 || bucket >= lines.size())
        return {};
    // Weeks read "Semana de" followed by the bucket's label; days and months show the label alone.
    const QString label = steps.step == PaymentEvolution::Step::Week
        ? QStringLiteral("Semana de ") + bucketLabel(bucket)
        : bucketLabel(bucket);
    return label + QStringLiteral(": ") + ordersWord(lines[bucket].orders);
}

} // namespace valorama
