/*
 * Turns the payment totals' work rows into everything shown about them. of copies the rows,
 * recovers the run they describe, and reads each row's value as a Decimal, zero otherwise. From
 * these it derives the shares, the total and, when given an earlier period, the comparison. The
 * text, table, heading and picture methods read only these fields, so they agree as long as the
 * result comes from of. In the table the rows come first, and methods found only in the earlier
 * period follow them as trailing rows.
 */
#include "reports/payments/PaymentResult.h"

#include "data/ValueText.h"
#include "reports/ComparisonRows.h"
#include "reports/payments/PaymentShares.h"
#include "reports/payments/PaymentTotals.h"

#include <algorithm>

namespace valorama {

namespace {

// The run the rows tell of: the one given when the first row says the same (its dates exact,
// where a two-digit year read back could name another century), else the one the row's texts
// say; invalid when they do not say it whole. The store is the rows'.
PaymentRun runOfRows(const QList<PaymentMethodRow> &rows, const PaymentRun &given)
{
    // With no rows nothing contradicts the given run, so it is kept whole, store included.
    if (rows.isEmpty())
        return given;
    const PaymentMethodRow &first = rows.first();
    PaymentRun run = given;
    // The given run is kept only if its own texts, rebuilt, match the first row exactly. The title
    // is compared on its first 60 characters only.
    if (!run.isValid() || PaymentTotals::periodText(run.start, run.end) != first.period
        || PaymentTotals::titleText(run.orderType).left(60) != first.title) {
        const std::optional<PaymentRun> ofRow = PaymentTotals::runOfRow(first.period, first.title);
        // When the row's texts cannot be read back, the run is left invalid with empty dates but
        // keeps the caller's store. titleText and periodText still come from the rows.
        if (!ofRow)
            return PaymentRun { {}, {}, {}, given.store };
        run = *ofRow;
    }
    // The store is always the first row's, even when the given run matched.
    run.store = first.store;
    return run;
}

} // namespace

PaymentResult PaymentResult::of(const QList<PaymentMethodRow> &rows, const PaymentRun &run,
                                const std::optional<PaymentComparison> &comparison)
{
    PaymentResult r;
    r.rows = rows;
    r.run = runOfRows(rows, run);
    QStringList keys;
    for (const PaymentMethodRow &row : rows) {
        const auto *d = std::get_if<Decimal>(&row.value);
        r.values << (d ? *d : Decimal {});
        keys << row.method;
    }
    // The shares are aligned with rows and values by index.
    r.shares = PaymentShares::tenthsOfPercent(r.values);
    r.total = PaymentShares::total(r.values);
    // The method names are the keys, so each earlier total is matched to a row by its method.
    if (comparison)
        r.comparison = ComparedValues::of(comparison->period, keys, r.values, comparison->totals);
    r.against = comparison;
    return r;
}

QString PaymentResult::titleText() const
{
    if (!rows.isEmpty())
        return rows.first().title;
    return run.isValid() ? PaymentTotals::titleText(run.orderType) : QString();
}

QString PaymentResult::periodText() const
{
    if (!rows.isEmpty())
        return rows.first().period;
    return run.isValid() ? PaymentTotals::periodText(run.start, run.end) : QString();
}

QString PaymentResult::totalLine() const
{
    const QString line = QStringLiteral("Total do período: ") + total.format(QStringLiteral("#,##0.00"));
    if (comparison)
        return line + comparison->totalLineEnd();
    // A comparison shows the line even with no rows, e.g. "Total do período: 0.00" and the
    // comparison's end. Without one, no rows means an empty line.
    return rows.isEmpty() ? QString() : line;
}

QString PaymentResult::comparisonTitle() const
{
    return comparison ? comparison->title() : QString();
}

QStringList PaymentResult::totalRow() const
{
    qint64 shown = 0; // 100.0, or 0.0 when the total is zero
    for (qint64 tenths : shares)
        shown += tenths;
    QStringList row { QStringLiteral("Total"), total.format(QStringLiteral("0.00")),
                      PaymentShares::percentText(shown) };
    if (comparison)
        row << ComparisonRows::amountText(comparison->earlierTotal) << comparison->totalChange();
    return row;
}

ReportTable PaymentResult::table() const
{
    ReportTable t;
    t.columns = { { QStringLiteral(" Forma de Pagamento"), false, false },
                  { QStringLiteral(" Valor R$"), true, true },
                  { QStringLiteral(" Part. %"), true, true } };
    if (comparison)
        t.columns << ReportTable::Column { QStringLiteral(" Comparação R$"), true, true }
                  << ReportTable::Column { QStringLiteral(" Variação %"), true, true };
    const QString format = QStringLiteral("0.00");
    // Trailing rows are numbered after the grid's rows. With 3 rows and 2 trailing keys, rows 3
    // and 4 show trailingKeys[0] and trailingKeys[1].
    const int trailing = comparison ? int(comparison->trailingKeys.size()) : 0;
    for (int row = 0; row < rows.size() + trailing; ++row) {
        QList<ReportTable::Cell> cells;
        if (row < rows.size()) {
            cells << ReportTable::Cell::ofValue(Value { rows[row].method }, rows[row].method)
                  << ReportTable::Cell::ofValue(rows[row].value, displayText(rows[row].value, format), format);
        } else {
            // A method of the earlier period only: a name, at zero now.
            cells << ReportTable::Cell::name(comparison->trailingKeys[row - rows.size()])
                  << ReportTable::Cell::worked(ComparisonRows::amountText(Decimal { 0, 2 }));
        }
        // shares.value returns 0 past the end, so a trailing row prints a zero share.
        cells << ReportTable::Cell::worked(PaymentShares::percentText(shares.value(row)));
        if (comparison)
            cells << ReportTable::Cell::worked(ComparisonRows::amountText(comparison->earlier.value(row)))
                  << ReportTable::Cell::worked(comparison->changes.value(row));
        t.rows << cells;
    }
    t.trailingRows = trailing;
    t.totalRow = totalRow();
    t.emptyText = QStringLiteral("Nenhum pagamento no período");
    return t;
}

ReportHeading PaymentResult::heading(const QString &reportTitle, const QDate &issued) const
{
    return headingOfRun(reportTitle, run, comparison, issued);
}

ReportHeading headingOfRun(const QString &reportTitle, const PaymentRun &run,
                           const std::optional<ComparedValues> &comparison, const QDate &issued)
{
    ReportHeading h;
    h.title = reportTitle;
    h.issued = issued;
    if (run.isValid()) {
        h.periodStart = run.start;
        h.periodEnd = run.end;
    }
    h.storeCnpj = run.store;
    if (comparison)
        h.comparison = comparison->title();
    return h;
}

QStringList pictureLinesOf(const QString &title, const QString &period, const QString &storeLine,
                           const std::optional<ComparedValues> &comparison)
{
    QStringList lines { title, period, storeLine };
    if (comparison)
        lines << comparison->pictureLine();
    return lines;
}

QStringList PaymentResult::pictureLines(const QString &storeLine) const
{
    return pictureLinesOf(titleText(), periodText(), storeLine, comparison);
}

QList<PaymentResult::Slice> PaymentResult::slices() const
{
    QList<Slice> all;
    for (const PaymentMethodRow &row : rows) {
        // The rounded value is read through its text, and an empty one counts as 0. The cast to
        // qint64 drops any fraction, so "12.9" gives 12.
        const QString text = valueToText(row.rounded);
        all.append({ row.method, qint64(text.isEmpty() ? 0.0 : text.toDouble()) });
    }
    // The stable sort keeps the grid's order among slices of equal value.
    std::stable_sort(all.begin(), all.end(), [](const Slice &a, const Slice &b) { return a.value < b.value; });
    return all;
}

} // namespace valorama
