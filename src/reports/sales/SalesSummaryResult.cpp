/*
 * Builds and renders the sales summary. groupsOf reads the statement's rows. of merges the lines
 * that read alike, sorts them, sums the totals and works out the shares and the comparison. The
 * const methods turn the stored result into a title, total line, grid table, heading, picture
 * lines and pie slices. An invalid run gives titles without the order type and empty period and
 * total texts.
 */
#include "reports/sales/SalesSummaryResult.h"

#include "reports/ComparisonRows.h"
#include "reports/payments/PaymentShares.h"
#include "reports/payments/PaymentTotals.h"
#include "reports/sales/SalesGroupings.h"
#include "reports/sales/SalesRows.h"

#include <algorithm>

namespace valorama {

QString SalesSummaryResult::reportTitle(SalesGrouping grouping)
{
    return QStringLiteral("Vendas por ") + SalesGroupings::word(grouping);
}

QList<SalesGroup> SalesSummaryResult::groupsOf(const QList<QList<Value>> &rows)
{
    QList<SalesGroup> groups;
    for (const QList<Value> &row : rows) {
        // Cells are read by position: 0 name, 1 CRM, then orders, formulas, gross, discount and
        // value. A missing cell gives a default value, which counts as zero.
        SalesGroup g { SalesRows::name(row.value(0)), SalesRows::name(row.value(1)), {} };
        g.figures.orders = SalesRows::count(row.value(2));
        g.figures.formulas = SalesRows::count(row.value(3));
        g.figures.gross = SalesRows::amount(row.value(4));
        g.figures.discount = SalesRows::amount(row.value(5));
        g.figures.value = SalesRows::amount(row.value(6));
        groups << g;
    }
    return groups;
}

QString SalesSummaryResult::lineText(SalesGrouping grouping, const SalesGroup &group)
{
    // An empty name, from NULL or blank, shows the grouping's unnamed text.
    return group.name.isEmpty() ? SalesGroupings::unnamedText(grouping) : group.name;
}

QList<ComparedValues::Earlier> SalesSummaryResult::valuesOf(SalesGrouping grouping, const QList<SalesGroup> &groups)
{
    QList<ComparedValues::Earlier> values;
    for (const SalesGroup &g : groups)
        values.append({ lineText(grouping, g), g.figures.value });
    return values;
}

SalesSummaryResult SalesSummaryResult::of(SalesGrouping grouping, const PaymentRun &run,
                                          const QList<SalesGroup> &groups,
                                          const std::optional<PaymentComparison> &comparison)
{
    SalesSummaryResult r;
    r.grouping = grouping;
    r.run = run;
    // The server gives NULL and blank names as two groups, both the line of the orders without
    // one; a name spelt as that line ("Particular") is on it too.
    for (const SalesGroup &g : groups) {
        // Linear search over the lines kept so far. The first group to reach a line keeps its name
        // and CRM; later ones only add their figures.
        auto same = std::find_if(r.groups.begin(), r.groups.end(), [&](const SalesGroup &other) {
            return lineText(grouping, other) == lineText(grouping, g);
        });
        if (same == r.groups.end())
            r.groups << g;
        else
            same->figures.add(g.figures);
    }
    // Largest value first; a tie by the line's text, so that the order never depends on the server's.
    std::sort(r.groups.begin(), r.groups.end(), [grouping](const SalesGroup &a, const SalesGroup &b) {
        // Units are compared directly, which holds because every value here is at two places
        // (SalesRows::amount). Example: 80.00 and two of 50.00 named B and A sort as 80.00, A, B.
        if (a.figures.value.units != b.figures.value.units)
            return a.figures.value.units > b.figures.value.units;
        return lineText(grouping, a) < lineText(grouping, b);
    });
    QList<Decimal> values;
    QStringList keys;
    for (const SalesGroup &g : std::as_const(r.groups)) {
        values << g.figures.value;
        keys << lineText(grouping, g);
        r.total.add(g.figures);
    }
    // Shares are in tenths of a percent in the sorted order, so shares[i] belongs to groups[i].
    r.shares = PaymentShares::tenthsOfPercent(values);
    if (comparison)
        r.comparison = ComparedValues::of(comparison->period, keys, values, comparison->totals);
    return r;
}

QString SalesSummaryResult::titleText() const
{
    // Without a valid run the title omits the order type.
    return run.isValid() ? reportTitle(grouping) + QStringLiteral(" (") + run.orderType + QLatin1Char(')')
                         : reportTitle(grouping);
}

QString SalesSummaryResult::periodText() const
{
    return run.isValid() ? PaymentTotals::periodText(run.start, run.end) : QString();
}

QString SalesSummaryResult::totalLine() const
{
    if (!run.isValid())
        return {};
    const QString format = QStringLiteral("#,##0.00");
    QString line = QStringLiteral("Pedidos: ") + QString::number(total.orders) + QStringLiteral("   Valor: ")
        + total.value.format(format);
    // The ticket part appears only when total.ticket() gives a value.
    if (const std::optional<Decimal> ticket = total.ticket())
        line += QStringLiteral("   Ticket médio: ") + ticket->format(format);
    if (comparison)
        line += comparison->totalLineEnd();
    return line;
}

QString SalesSummaryResult::comparisonTitle() const
{
    return comparison ? comparison->title() : QString();
}

ReportTable SalesSummaryResult::table() const
{
    ReportTable t;
    // The first column's title is the grouping word in upper case; a CRM column follows only by
    // doctor.
    t.columns << ReportTable::Column { QLatin1Char(' ') + SalesGroupings::word(grouping).toUpper(), false, false };
    const bool doctors = grouping == SalesGrouping::Doctor;
    if (doctors)
        t.columns << ReportTable::Column { QStringLiteral(" CRM"), false, false };
    for (const char *title : { " PEDIDOS", " FÓRMULAS", " VALOR BRUTO (R$)", " DESCONTO (R$)", " VALOR (R$)",
                               " TICKET MÉDIO (R$)" })
        t.columns << ReportTable::Column { QString::fromUtf8(title), true, true };
    t.columns << ReportTable::Column { QStringLiteral(" Part. %"), true, true };
    if (comparison)
        t.columns << ReportTable::Column { QStringLiteral(" Comparação R$"), true, true }
                  << ReportTable::Column { QStringLiteral(" Variação %"), true, true };
    // Lines present only in the earlier period (trailingKeys) come after the period's own lines,
    // as rows with empty figures.
    const int trailing = comparison ? int(comparison->trailingKeys.size()) : 0;
    for (int row = 0; row < groups.size() + trailing; ++row) {
        const bool own = row < groups.size();
        // A trailing row uses an empty SalesGroup, so its counts and amounts are zero, and
        // shares.value(row) past the end gives 0.
        const SalesGroup g = own ? groups[row] : SalesGroup {};
        QList<ReportTable::Cell> cells;
        // A name stays a text in the files, whatever it looks like.
        cells << ReportTable::Cell::name(own ? lineText(grouping, g) : comparison->trailingKeys[row - groups.size()]);
        if (doctors)
            cells << ReportTable::Cell::name(g.crm);
        cells << ReportTable::Cell::count(g.figures.orders) << ReportTable::Cell::count(g.figures.formulas) << ReportTable::Cell::amount(g.figures.gross)
              << ReportTable::Cell::amount(g.figures.discount) << ReportTable::Cell::amount(g.figures.value);
        if (const std::optional<Decimal> ticket = g.figures.ticket())
            cells << ReportTable::Cell::amount(*ticket);
        else
            cells << ReportTable::Cell::worked(QString());
        // shares, earlier and changes are all indexed by the same row, own lines first and
        // trailing ones after.
        cells << ReportTable::Cell::worked(PaymentShares::percentText(shares.value(row)));
        if (comparison)
            cells << ReportTable::Cell::worked(ComparisonRows::amountText(comparison->earlier.value(row)))
                  << ReportTable::Cell::worked(comparison->changes.value(row));
        t.rows << cells;
    }
    t.trailingRows = trailing;
    // No total row is added when there are neither lines nor trailing keys.
    if (!groups.isEmpty() || trailing > 0) {
        qint64 shown = 0;
        for (qint64 tenths : shares)
            shown += tenths;
        t.totalRow << QStringLiteral("Total");
        if (doctors)
            t.totalRow << QString();
        t.totalRow << QString::number(total.orders) << QString::number(total.formulas)
                   << SalesFigures::amountText(total.gross) << SalesFigures::amountText(total.discount)
                   << SalesFigures::amountText(total.value) << total.ticketText() << PaymentShares::percentText(shown);
        if (comparison)
            t.totalRow << ComparisonRows::amountText(comparison->earlierTotal) << comparison->totalChange();
    }
    t.emptyText = QStringLiteral("Nenhum pedido no período");
    return t;
}

ReportHeading SalesSummaryResult::heading(const QDate &issued) const
{
    return headingOfRun(reportTitle(grouping), run, comparison, issued);
}

QStringList SalesSummaryResult::pictureLines(const QString &storeLine) const
{
    return pictureLinesOf(titleText(), periodText(), storeLine, comparison);
}

QString SalesSummaryResult::chartTitle() const
{
    return QStringLiteral("Valores por ") + SalesGroupings::word(grouping) + QStringLiteral(" (R$)");
}

QList<PaymentResult::Slice> SalesSummaryResult::slices() const
{
    constexpr int ShownLines = 9;
    QList<PaymentResult::Slice> all;
    SalesFigures others; // added up exactly, rounded once
    for (int row = 0; row < groups.size(); ++row) {
        const SalesGroup &g = groups[row];
        // With up to ten lines, each line is a slice. With more, the nine largest are slices and
        // the rest is summed exactly and rounded once into Outros. Example: 12 lines give nine
        // slices plus Outros for three.
        if (groups.size() <= ShownLines + 1 || row < ShownLines)
            all.append({ lineText(grouping, g), g.figures.value.roundHalfEven() });
        else
            others.add(g.figures);
    }
    if (groups.size() > ShownLines + 1)
        all.append({ QStringLiteral("Outros"), others.value.roundHalfEven() });
    // Stable sort, smallest value first; equal values keep the grid's order.
    std::stable_sort(all.begin(), all.end(),
                     [](const PaymentResult::Slice &a, const PaymentResult::Slice &b) { return a.value < b.value; });
    return all;
}

} // namespace valorama
