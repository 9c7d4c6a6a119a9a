/*
 * Builds the paid and the open payment-status reports from per-method figures and renders them as
 * titles, a total line, a table, a heading, picture lines and pie slices. of() keeps the methods
 * whose measure (paid or open) is not zero and orders them largest first. From that order it fills
 * values, shares and the comparison, so one index names the same method in rows, values, shares
 * and the comparison's lists. The other methods only read those fields. While the run is invalid,
 * the title falls back to the bare report title, and the period and total line stay empty.
 */
#include "reports/payments/PaymentStatusResult.h"

#include "core/Formats.h"
#include "reports/ComparisonRows.h"
#include "reports/payments/PaymentShares.h"
#include "reports/payments/PaymentTotals.h"

#include <algorithm>

namespace valorama {

namespace {

// paid as a share of sold, "61.7%": tenths half away from zero; empty when nothing was sold.
QString shareOf(const Decimal &part, const Decimal &whole)
{
    // Both amounts are compared in cents, so 1234.5 and 1234.50 both give 123450 units.
    const qint64 p = part.rescaled(2).value_or(Decimal {}).units;
    const qint64 w = whole.rescaled(2).value_or(Decimal {}).units;
    if (w == 0)
        return {};
    // The product is 128-bit, so cents times 2000 cannot overflow for any qint64 amount.
    __extension__ using Wide = __int128;
    // This is twice the share in tenths of a percent, truncated toward zero: 1234.50 paid of
    // 2000.00 sold gives 123450 * 2000 / 200000 = 1234.
    const Wide scaled = Wide(p) * 2000 / w;
    // Adding one away from zero and then halving rounds halves outward: 1234 becomes 617, that is
    // 61.7%, and -1235 becomes -618.
    const qint64 tenths = qint64((scaled + (scaled < 0 ? -1 : 1)) / 2);
    // With one decimal place, 617 units read as 61.7.
    return Decimal { tenths, 1 }.toString() + QLatin1Char('%');
}

} // namespace

QString PaymentStatusResult::reportTitle(PaymentStatusKind kind)
{
    return kind == PaymentStatusKind::Paid ? QStringLiteral("Valor Total Pago por Forma de Pagamento")
                                           : QStringLiteral("Valor Total em Aberto por Forma de Pagamento");
}

QString PaymentStatusResult::titleText(PaymentStatusKind kind, const QString &orderType)
{
    return reportTitle(kind) + QStringLiteral(" (") + orderType + QLatin1Char(')');
}

Decimal PaymentStatusResult::measureOf(PaymentStatusKind kind, const MethodStatus &method)
{
    return kind == PaymentStatusKind::Paid ? method.paid : method.open;
}

PaymentStatusResult PaymentStatusResult::of(PaymentStatusKind kind, const PaymentRun &run, const QDate &position,
                                            const QList<MethodStatus> &methods,
                                            const std::optional<PaymentComparison> &comparison)
{
    PaymentStatusResult r;
    r.kind = kind;
    r.run = run;
    // The paid report has no position; a null date keeps positionText() empty for it.
    r.position = kind == PaymentStatusKind::Open ? position : QDate();
    r.methods = methods;
    QList<Decimal> sold;
    QList<Decimal> overdue;
    for (const MethodStatus &m : methods) {
        // sold takes every method's value, shown or not, so the paid line's "de ... vendidos"
        // covers the whole period.
        sold << m.value;
        // A method with nothing paid (or nothing owed) is no line of the report.
        if (measureOf(kind, m).units != 0)
            r.rows << m;
    }
    // Sorts largest measure first, compared in cents. The sort is stable, so equal measures keep
    // the order they had in methods.
    std::stable_sort(r.rows.begin(), r.rows.end(), [kind](const MethodStatus &a, const MethodStatus &b) {
        return measureOf(kind, a).rescaled(2).value_or(Decimal {}).units
            > measureOf(kind, b).rescaled(2).value_or(Decimal {}).units;
    });
    // These lists are filled from the sorted rows, so values[i], the overdue part and keys[i] all
    // belong to rows[i]. shares and the comparison inherit that index.
    QStringList keys;
    for (const MethodStatus &m : std::as_const(r.rows)) {
        r.values << measureOf(kind, m);
        overdue << m.overdue;
        keys << m.method;
    }
    r.sold = PaymentShares::total(sold);
    r.total = PaymentShares::total(r.values);
    // Only the shown rows' overdue parts are added here.
    r.overdue = PaymentShares::total(overdue);
    r.shares = PaymentShares::tenthsOfPercent(r.values);
    // The comparison receives the method names as keys, in the rows' order, beside their values.
    if (comparison)
        r.comparison = ComparedValues::of(comparison->period, keys, r.values, comparison->totals);
    r.against = comparison;
    return r;
}

QString PaymentStatusResult::titleText() const
{
    // Before a run, the title carries no order type.
    return run.isValid() ? titleText(kind, run.orderType) : reportTitle(kind);
}

QString PaymentStatusResult::periodText() const
{
    return run.isValid() ? PaymentTotals::periodText(run.start, run.end) : QString();
}

QString PaymentStatusResult::positionText() const
{
    return kind == PaymentStatusKind::Open && position.isValid()
        ? QStringLiteral("Posição em ") + Formats::date(position)
        : QString();
}

QString PaymentStatusResult::totalLine() const
{
    if (!run.isValid()) // nothing computed yet
        return {};
    const QString format = QStringLiteral("#,##0.00");
    QString line;
    if (kind == PaymentStatusKind::Paid) {
        line = QStringLiteral("Total pago: ") + total.format(format) + QStringLiteral(" de ") + sold.format(format)
            + QStringLiteral(" vendidos");
        // The share is left out when nothing was sold, because shareOf returns an empty string for
        // a zero whole.
        if (const QString share = shareOf(total, sold); !share.isEmpty())
            line += QStringLiteral(" (") + share + QLatin1Char(')');
    } else {
        // The open line ends with positionText(), which is empty when the position date is
        // invalid.
        line = QStringLiteral("Total em aberto: ") + total.format(format) + QStringLiteral("   Vencido: ")
            + overdue.format(format) + QStringLiteral("   ") + positionText();
    }
    // The comparison's ending follows either form of the line.
    if (comparison)
        line += comparison->totalLineEnd();
    return line;
}

QString PaymentStatusResult::comparisonTitle() const
{
    return comparison ? comparison->title() : QString();
}

QStringList PaymentStatusResult::totalRow() const
{
    // shown adds up the shares actually printed, so the total row shows what the percent column
    // sums to, and 0 when no row is shown.
    qint64 shown = 0;
    for (qint64 tenths : shares)
        shown += tenths;
    const QString format = QStringLiteral("0.00");
    QStringList row { QStringLiteral("Total"), total.format(format) };
    if (kind == PaymentStatusKind::Open) {
        // The amounts not yet due and the four overdue-age buckets are summed here from the shown
        // rows, each starting at zero with two places. The overdue total comes from of().
        Decimal due { 0, 2 };
        std::array<Decimal, 4> by { Decimal { 0, 2 }, Decimal { 0, 2 }, Decimal { 0, 2 }, Decimal { 0, 2 } };
        for (const MethodStatus &m : rows) {
            due = PaymentShares::total({ due, m.due });
            for (int b = 0; b < 4; ++b)
                by[b] = PaymentShares::total({ by[b], m.overdueBy[b] });
        }
        // The order matches table()'s open columns: em aberto, a vencer, vencido, then 1–30,
        // 31–60, 61–90 and over 90 days.
        row << due.format(format) << overdue.format(format);
        for (const Decimal &d : by)
            row << d.format(format);
    }
    row << PaymentShares::percentText(shown);
    // The earlier total and the change fill the two comparison columns.
    if (comparison)
        row << ComparisonRows::amountText(comparison->earlierTotal) << comparison->totalChange();
    return row;
}

ReportTable PaymentStatusResult::table() const
{
    ReportTable t;
    t.columns << ReportTable::Column { QStringLiteral(" FORMA DE PAGAMENTO"), false, false };
    if (kind == PaymentStatusKind::Paid) {
        t.columns << ReportTable::Column { QStringLiteral(" VALOR PAGO (R$)"), true, true };
    } else {
        for (const char *title : { " EM ABERTO (R$)", " A VENCER (R$)", " VENCIDO (R$)", " VENCIDO 1–30 (R$)",
                                   " VENCIDO 31–60 (R$)", " VENCIDO 61–90 (R$)", " VENCIDO +90 (R$)" })
            t.columns << ReportTable::Column { QString::fromUtf8(title), true, true };
    }
    t.columns << ReportTable::Column { QStringLiteral(" Part. %"), true, true };
    if (comparison)
        t.columns << ReportTable::Column { QStringLiteral(" Comparação R$"), true, true }
                  << ReportTable::Column { QStringLiteral(" Variação %"), true, true };
    // Rows past the shown ones belong to methods that only the earlier period had, and they come
    // after every shown row.
    const int trailing = comparison ? int(comparison->trailingKeys.size()) : 0;
    const Decimal zero { 0, 2 };
    for (int row = 0; row < rows.size() + trailing; ++row) {
        QList<ReportTable::Cell> cells;
        const bool own = row < rows.size();
        // For those rows, a default MethodStatus gives zero due, overdue and age amounts in the
        // open columns.
        const MethodStatus m = own ? rows[row] : MethodStatus {};
        if (own)
            cells << ReportTable::Cell::ofValue(Value { m.method }, m.method);
        else // a method of the earlier period only: a name, at zero now
            cells << ReportTable::Cell::name(comparison->trailingKeys[row - rows.size()]);
        cells << ReportTable::Cell::amount(own ? values[row] : zero);
        if (kind == PaymentStatusKind::Open) {
            cells << ReportTable::Cell::amount(m.due) << ReportTable::Cell::amount(m.overdue);
            for (const Decimal &d : m.overdueBy)
                cells << ReportTable::Cell::amount(d);
        }
        // QList::value returns 0 past the end of shares, so a trailing row's share reads as zero
        // tenths.
        cells << ReportTable::Cell::worked(PaymentShares::percentText(shares.value(row)));
        if (comparison)
            cells << ReportTable::Cell::worked(ComparisonRows::amountText(comparison->earlier.value(row)))
                  << ReportTable::Cell::worked(comparison->changes.value(row));
        t.rows << cells;
    }
    t.trailingRows = trailing;
    // There is no total row when there is neither a shown row nor a trailing row; emptyText holds
    // the sentence for that case.
    t.totalRow = rows.isEmpty() && trailing == 0 ? QStringList() : totalRow();
    t.emptyText = kind == PaymentStatusKind::Paid ? QStringLiteral("Nenhum pagamento recebido no período")
                                                  : QStringLiteral("Nenhum valor em aberto no período");
    return t;
}

ReportHeading PaymentStatusResult::heading(const QDate &issued) const
{
    ReportHeading h = headingOfRun(reportTitle(kind), run, comparison, issued);
    // The heading built from the run gains the open report's position line, which is empty for the
    // paid one.
    h.position = positionText();
    return h;
}

QStringList PaymentStatusResult::pictureLines(const QString &storeLine) const
{
    QString period = periodText();
    // The open report's period line carries its position, as "Período de ... a ... — Posição em
    // ...".
    if (!positionText().isEmpty())
        period += QStringLiteral(" — ") + positionText();
    return pictureLinesOf(titleText(), period, storeLine, comparison);
}

QList<PaymentResult::Slice> PaymentStatusResult::slices() const
{
    QList<PaymentResult::Slice> all;
    for (int row = 0; row < rows.size(); ++row)
        all.append({ rows[row].method, values[row].roundHalfEven() });
    // The slices are re-sorted ascending so the pie goes smallest first while rows stay largest
    // first. The sort is stable, so values equal after rounding keep the rows' order.
    std::stable_sort(all.begin(), all.end(),
                     [](const PaymentResult::Slice &a, const PaymentResult::Slice &b) { return a.value < b.value; });
    return all;
}

} // namespace valorama
