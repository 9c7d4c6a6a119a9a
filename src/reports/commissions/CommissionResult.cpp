/*
 * Turns the rows left in the Comiss and ComissDet datasets into CommissionResult values and
 * renders those as a ReportTable and a heading. summaryRowsOf and detailRowsOf copy the rows by
 * field name, giving empty values for absent fields. ofSummary and ofDetail assemble the result.
 * table, the two total rows and heading then read it. With a comparison, the summary table appends
 * trailing rows for attendants found only in the earlier period, each with a zero commission.
 */
#include "reports/commissions/CommissionResult.h"

#include "data/ClientDataSet.h"
#include "data/ValueText.h"
#include "reports/ComparisonRows.h"
#include "reports/payments/PaymentShares.h"

namespace valorama {

namespace {

// Any value that is not a Decimal, such as null or text, counts as a default Decimal in sums and
// comparisons.
Decimal decimalOf(const Value &v)
{
    const auto *d = std::get_if<Decimal>(&v);
    return d ? *d : Decimal {};
}

// Adding goes through PaymentShares::total, so commission totals are summed the same way as
// payment shares.
Decimal sum(const QList<Value> &values)
{
    QList<Decimal> decimals;
    for (const Value &v : values)
        decimals << decimalOf(v);
    return PaymentShares::total(decimals);
}

// A field the dataset lacks gives index -1 and an empty text instead of a read.
QString textOf(const ClientDataSet &ds, int row, const QString &field)
{
    const int f = ds.fieldIndex(field);
    return f >= 0 ? valueToText(ds.value(row, f)) : QString();
}

// A field the dataset lacks gives an empty Value.
Value valueOf(const ClientDataSet &ds, int row, const QString &field)
{
    const int f = ds.fieldIndex(field);
    return f >= 0 ? ds.value(row, f) : Value {};
}

constexpr auto DetailValueFormat = "#,##0.00"; // the detail's order values, as the grid shows them

} // namespace

CommissionResult CommissionResult::ofSummary(const QList<CommissionSummaryRow> &rows, const QDate &start,
                                             const QDate &end,
                                             const std::optional<PeriodComparison::Period> &earlierPeriod,
                                             const QList<ComparedValues::Earlier> &earlier)
{
    CommissionResult r;
    r.start = start;
    r.end = end;
    r.summary = rows;
    // Keys and values follow the summary's row order, so ComparedValues lines up earlier values
    // and changes by row index, which table relies on.
    if (earlierPeriod) {
        QStringList keys;
        QList<Decimal> values;
        for (const CommissionSummaryRow &row : rows) {
            keys << row.attendant;
            values << decimalOf(row.commission);
        }
        r.comparison = ComparedValues::of(*earlierPeriod, keys, values, earlier);
        r.earlierTotals = earlier;
    }
    return r;
}

CommissionResult CommissionResult::ofDetail(const QString &attendant, const QList<CommissionDetailRow> &rows,
                                            const QDate &start, const QDate &end)
{
    CommissionResult r;
    r.start = start;
    r.end = end;
    r.detailed = true;
    r.attendant = attendant;
    r.details = rows;
    return r;
}

// A closed dataset gives no rows, because active() is tested on every loop step.
QList<CommissionSummaryRow> CommissionResult::summaryRowsOf(const ClientDataSet &comiss)
{
    QList<CommissionSummaryRow> rows;
    for (int row = 0; comiss.active() && row < comiss.recordCount(); ++row)
        rows.append({ textOf(comiss, row, QStringLiteral("ATENDENTE")), valueOf(comiss, row, QStringLiteral("COMISSAO")) });
    return rows;
}

// Copies every row of the detail dataset in order. A closed dataset gives an empty list.
QList<CommissionDetailRow> CommissionResult::detailRowsOf(const ClientDataSet &det)
{
    QList<CommissionDetailRow> rows;
    for (int row = 0; det.active() && row < det.recordCount(); ++row)
        rows.append({ textOf(det, row, QStringLiteral("ATENDENTE")), valueOf(det, row, QStringLiteral("DATA")),
                      textOf(det, row, QStringLiteral("PEDIDO")), textOf(det, row, QStringLiteral("CLIENTE")),
                      valueOf(det, row, QStringLiteral("VALOR")), valueOf(det, row, QStringLiteral("COMISSAO")) });
    return rows;
}

QString CommissionResult::title() const
{
    return detailed ? QStringLiteral("Detalhamento da comissão de ") + attendant : QStringLiteral("Comissões de venda");
}

// Builds "Total", then the sum of the commissions, then the earlier total and its change when a
// comparison is set. Non-decimal commissions add nothing.
QStringList CommissionResult::summaryTotalRow() const
{
    QList<Value> values;
    for (const CommissionSummaryRow &row : summary)
        values << row.commission;
    QStringList row { QStringLiteral("Total"), ComparisonRows::amountText(sum(values)) };
    if (comparison)
        row << ComparisonRows::amountText(comparison->earlierTotal) << comparison->totalChange();
    return row;
}

// Blank cells under Atendente, Data, Pedido and Nome do Cliente keep the two sums under their own
// columns.
QStringList CommissionResult::detailTotalRow() const
{
    QList<Value> values, commissions;
    for (const CommissionDetailRow &row : details) {
        values << row.value;
        commissions << row.commission;
    }
    // As the column shows its values ("#,##0.00"); the files read it as a number all the same.
    return { QStringLiteral("Total"), QString(), QString(), QString(),
             sum(values).format(QString::fromLatin1(DetailValueFormat)), ComparisonRows::amountText(sum(commissions)) };
}

ReportTable CommissionResult::table() const
{
    ReportTable t;
    // The detail shows order values in the "#,##0.00" format and commissions with the default
    // display.
    if (detailed) {
        const QString valueFormat = QString::fromLatin1(DetailValueFormat);
        t.columns = { { QStringLiteral("Atendente"), false, false },     { QStringLiteral("Data"), false, true },
                      { QStringLiteral("Pedido"), false, false },        { QStringLiteral("Nome do Cliente"), false, false },
                      { QStringLiteral("Valor Pedido (R$)"), true, true }, { QStringLiteral("Comissão (R$)"), true, true } };
        for (const CommissionDetailRow &row : details)
            t.rows << QList<ReportTable::Cell> {
                ReportTable::Cell::ofValue(Value { row.attendant }, row.attendant),
                ReportTable::Cell::ofValue(row.date, displayText(row.date, {})),
                ReportTable::Cell::ofValue(Value { row.order }, row.order),
                ReportTable::Cell::ofValue(Value { row.client }, row.client),
                ReportTable::Cell::ofValue(row.value, displayText(row.value, valueFormat), valueFormat),
                ReportTable::Cell::ofValue(row.commission, displayText(row.commission, {})),
            };
        t.totalRow = detailTotalRow();
        t.emptyText = QStringLiteral("Nenhum pedido no período");
        return t;
    }
    t.columns = { { QStringLiteral("ATENDENTE"), false, false }, { QStringLiteral("COMISSÃO (R$)"), true, true } };
    if (comparison)
        t.columns << ReportTable::Column { QStringLiteral("COMPARAÇÃO (R$)"), true, true }
                  << ReportTable::Column { QStringLiteral("VARIAÇÃO %"), true, true };
    // Trailing rows follow the summary rows. Row indexes past summary.size() pick the earlier-only
    // attendant from trailingKeys.
    const int trailing = comparison ? int(comparison->trailingKeys.size()) : 0;
    for (int row = 0; row < summary.size() + trailing; ++row) {
        QList<ReportTable::Cell> cells;
        if (row < summary.size())
            cells << ReportTable::Cell::ofValue(Value { summary[row].attendant }, summary[row].attendant)
                  << ReportTable::Cell::ofValue(summary[row].commission, displayText(summary[row].commission, {}));
        else
            cells << ReportTable::Cell::name(comparison->trailingKeys[row - summary.size()])
                  << ReportTable::Cell::worked(ComparisonRows::amountText(Decimal { 0, 2 }));
        if (comparison)
            cells << ReportTable::Cell::worked(ComparisonRows::amountText(comparison->earlier.value(row)))
                  << ReportTable::Cell::worked(comparison->changes.value(row));
        t.rows << cells;
    }
    t.trailingRows = trailing;
    t.totalRow = summaryTotalRow();
    t.emptyText = QStringLiteral("Nenhuma comissão no período");
    return t;
}

ReportHeading CommissionResult::heading(const QString &storeCnpj, const QDate &issued) const
{
    ReportHeading h;
    h.title = title();
    h.storeCnpj = storeCnpj;
    h.periodStart = start;
    h.periodEnd = end;
    h.issued = issued;
    // Only the summary carries the comparison's title. A detail heading never shows it.
    if (comparison && !detailed)
        h.comparison = comparison->title();
    return h;
}

} // namespace valorama
