#pragma once

#include "core/Decimal.h"
#include "reports/ReportHeading.h"
#include "reports/ReportRequests.h"
#include "reports/ReportTable.h"
#include "reports/payments/PaymentOrders.h"
#include "reports/sales/SalesFigures.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace valorama {

// One order as the sales detail lists it.
struct SalesOrder
{
    QDate date;
    QString order; // "01.123": station and number, as the commission detail shows them
    QString customer;
    QString doctor;
    QString attendant;
    QString seller;
    SalesFigures figures; // of this order alone: one order
};

// "Vendas - Detalhado": the orders of the period, oldest first, or those of one line of the
// sales summary; the total line.
struct SalesDetailResult
{
    PaymentRun run;
    SalesGrouping grouping = SalesGrouping::Attendant;
    std::optional<QString> group; // the summary line's text, when one
    QList<SalesOrder> orders;
    SalesFigures total;

    static QString reportTitle(); // "Vendas - Detalhado"
    static SalesDetailResult of(const PaymentRun &run, SalesGrouping grouping, const std::optional<QString> &group,
                                const QList<SalesOrder> &orders);

    // "Vendas - Detalhado (Pedido)", or "… — Médico: ANA SOUZA" for one group.
    QString titleText() const;
    QString periodText() const;
    // "Pedidos: 12   Fórmulas: 20   Valor bruto: …   Desconto: …   Valor: …"
    QString totalLine() const;
    ReportTable table() const;
    ReportHeading heading(const QDate &issued) const;
};

} // namespace valorama
