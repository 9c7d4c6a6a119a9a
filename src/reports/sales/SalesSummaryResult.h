#pragma once

#include "reports/ComparedValues.h"
#include "reports/ReportHeading.h"
#include "reports/ReportRequests.h"
#include "reports/ReportTable.h"
#include "reports/payments/PaymentOrders.h"
#include "reports/payments/PaymentResult.h"
#include "reports/sales/SalesFigures.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace valorama {

// One line of the sales summary: a name (empty: the orders without one) and its orders' figures.
struct SalesGroup
{
    QString name; // as the server grouped it, without trailing blanks
    QString crm; // the doctor's, when the orders carry one
    SalesFigures figures;
};

// "Vendas por Atendente" (Vendedor, Médico, Convênio): one line per name, largest value first,
// the orders without a name on one line of their own, each line's share of the value adding up
// to 100.0 %, the period's totals, and the comparison's columns when one is chosen.
struct SalesSummaryResult
{
    SalesGrouping grouping = SalesGrouping::Attendant;
    PaymentRun run;
    QList<SalesGroup> groups; // in the grid's order
    QList<qint64> shares; // tenths of a percent of the value
    SalesFigures total;
    std::optional<ComparedValues> comparison;

    static QString reportTitle(SalesGrouping grouping); // "Vendas por Médico"
    // The statement's rows (name, CRM, orders, formulas, gross, discount, value), the names
    // without their trailing blanks.
    static QList<SalesGroup> groupsOf(const QList<QList<Value>> &rows);
    static SalesSummaryResult of(SalesGrouping grouping, const PaymentRun &run, const QList<SalesGroup> &groups,
                                 const std::optional<PaymentComparison> &comparison);
    // What the line of a group says: its name, or "(não informado)" ("Particular").
    static QString lineText(SalesGrouping grouping, const SalesGroup &group);
    // Each group's value keyed by its line's text, as the comparison takes an earlier period.
    static QList<ComparedValues::Earlier> valuesOf(SalesGrouping grouping, const QList<SalesGroup> &groups);

    QString titleText() const; // with the order type
    QString periodText() const;
    // "Pedidos: 120   Valor: 12,345.67   Ticket médio: 102.88", then the comparison.
    QString totalLine() const;
    QString comparisonTitle() const;
    ReportTable table() const;
    ReportHeading heading(const QDate &issued) const;
    QStringList pictureLines(const QString &storeLine) const;
    // The pie's slices, smallest first: the value in whole reais; beyond the nine largest lines,
    // the rest as one slice "Outros", so that a few hundred doctors still make a pie one reads.
    QList<PaymentResult::Slice> slices() const;
    // "Valores por Médico (R$)": the pie's title.
    QString chartTitle() const;
};

} // namespace valorama
