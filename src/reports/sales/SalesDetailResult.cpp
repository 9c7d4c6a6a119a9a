/*
 * Holds the detail's orders and renders them. of copies the run, grouping, group and orders, and
 * adds every order's figures into total. The title, period, total line, table and heading are then
 * formatted from that state. Each of them drops the run-dependent parts while run is not valid.
 */
#include "reports/sales/SalesDetailResult.h"

#include "core/Formats.h"
#include "reports/payments/PaymentTotals.h"
#include "reports/sales/SalesGroupings.h"

namespace valorama {

QString SalesDetailResult::reportTitle()
{
    return QStringLiteral("Vendas - Detalhado");
}

SalesDetailResult SalesDetailResult::of(const PaymentRun &run, SalesGrouping grouping,
                                        const std::optional<QString> &group, const QList<SalesOrder> &orders)
{
    SalesDetailResult r;
    r.run = run;
    r.grouping = grouping;
    r.group = group;
    r.orders = orders;
    for (const SalesOrder &o : orders)
        r.total.add(o.figures);
    return r;
}

QString SalesDetailResult::titleText() const
{
    QString text = reportTitle();
    // Before a run, the title is the bare report name.
    if (run.isValid())
        text += QStringLiteral(" (") + run.orderType + QLatin1Char(')');
    if (group)
        text += QStringLiteral(" — ") + SalesGroupings::word(grouping) + QStringLiteral(": ") + *group;
    return text;
}

QString SalesDetailResult::periodText() const
{
    return run.isValid() ? PaymentTotals::periodText(run.start, run.end) : QString();
}

QString SalesDetailResult::totalLine() const
{
    if (!run.isValid())
        return {};
    // The total line groups thousands. Grid cells use amountText's ungrouped "0.00".
    const QString format = QStringLiteral("#,##0.00");
    return QStringLiteral("Pedidos: ") + QString::number(total.orders) + QStringLiteral("   Fórmulas: ")
        + QString::number(total.formulas) + QStringLiteral("   Valor bruto: ") + total.gross.format(format)
        + QStringLiteral("   Desconto: ") + total.discount.format(format) + QStringLiteral("   Valor: ")
        + total.value.format(format);
}

ReportTable SalesDetailResult::table() const
{
    ReportTable t;
    // There are ten columns, in the order each row below and the total row fill their cells.
    t.columns << ReportTable::Column { QStringLiteral(" DATA"), false, true }
              << ReportTable::Column { QStringLiteral(" PEDIDO"), false, true };
    for (const char *title : { " CLIENTE", " MÉDICO", " ATENDENTE", " VENDEDOR" })
        t.columns << ReportTable::Column { QString::fromUtf8(title), false, false };
    for (const char *title : { " FÓRMULAS", " VALOR BRUTO", " DESCONTO", " VALOR (R$)" })
        t.columns << ReportTable::Column { QString::fromUtf8(title), true, true };
    for (const SalesOrder &o : orders) {
        // The date cell carries the QDate itself beside its formatted text.
        t.rows << QList<ReportTable::Cell> {
            ReportTable::Cell::ofValue(Value { o.date }, Formats::date(o.date)),
            ReportTable::Cell::name(o.order),
            ReportTable::Cell::name(o.customer),
            ReportTable::Cell::name(o.doctor),
            ReportTable::Cell::name(o.attendant),
            ReportTable::Cell::name(o.seller),
            ReportTable::Cell::ofValue(Value { o.figures.formulas }, QString::number(o.figures.formulas)),
            ReportTable::Cell::amount(o.figures.gross),
            ReportTable::Cell::amount(o.figures.discount),
            ReportTable::Cell::amount(o.figures.value),
        };
    }
    // With no orders no total row is set, and emptyText holds the line for that case.
    if (!orders.isEmpty())
        t.totalRow = { QStringLiteral("Total"),
                       QString::number(total.orders) + (total.orders == 1 ? QStringLiteral(" pedido")
                                                                          : QStringLiteral(" pedidos")),
                       QString(),
                       QString(),
                       QString(),
                       QString(),
                       QString::number(total.formulas),
                       SalesFigures::amountText(total.gross),
                       SalesFigures::amountText(total.discount),
                       SalesFigures::amountText(total.value) };
    t.emptyText = QStringLiteral("Nenhum pedido no período");
    return t;
}

ReportHeading SalesDetailResult::heading(const QDate &issued) const
{
    ReportHeading h;
    // This is the same group suffix as titleText, without the order type.
    h.title = group ? reportTitle() + QStringLiteral(" — ") + SalesGroupings::word(grouping) + QStringLiteral(": ")
            + *group
                    : reportTitle();
    h.issued = issued;
    if (run.isValid()) {
        h.periodStart = run.start;
        h.periodEnd = run.end;
    }
    // The store is copied even when the run is not valid, unlike the period dates above.
    h.storeCnpj = run.store;
    return h;
}

} // namespace valorama
