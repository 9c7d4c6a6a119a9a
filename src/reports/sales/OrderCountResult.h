#pragma once

#include "reports/ComparedValues.h"
#include "reports/ReportHeading.h"
#include "reports/ReportTable.h"
#include "reports/payments/PaymentEvolution.h"
#include "reports/payments/PaymentOrders.h"
#include "reports/sales/SalesFigures.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace valorama {

// "Quantidade de Pedidos": the orders of a run per day (per week beyond 62 days, per month
// beyond two years, Mondays and 1sts as the evolution counts them), the days without orders at
// zero; the period's totals; the earlier period's count and value when one is compared. Kept in
// memory only: the suite has no work table for it.
struct OrderCountResult
{
    PaymentRun run;
    PaymentEvolution steps; // the buckets and their labels
    QList<SalesFigures> lines; // one per bucket
    SalesFigures total;
    std::optional<ComparedValues> comparison; // of the value
    SalesFigures earlier;

    static QString reportTitle(); // "Quantidade de Pedidos"
    // days: a date and what its orders add up to, any order; a date outside the run is left out.
    static OrderCountResult of(const PaymentRun &run, const QList<QPair<QDate, SalesFigures>> &days,
                               const std::optional<PeriodComparison::Period> &earlierPeriod,
                               const SalesFigures &earlier);

    QString titleText() const; // with the order type
    QString periodText() const;
    QString bucketLabel(int bucket) const;
    // "Pedidos: 120   Fórmulas: 180   Valor: 12,345.67   Ticket médio: 102.88", the comparison's
    // count and value after it; empty before a run.
    QString totalLine() const;
    QString comparisonTitle() const;
    ReportTable table() const;
    ReportHeading heading(const QDate &issued) const;
    // What a bar says to whoever cannot see it: "05/03/26: 12 pedidos".
    QString barText(int bucket) const;
};

} // namespace valorama
