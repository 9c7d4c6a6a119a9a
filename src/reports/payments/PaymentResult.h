#pragma once

#include "core/Decimal.h"
#include "data/Value.h"
#include "reports/ComparedValues.h"
#include "reports/ReportHeading.h"
#include "reports/ReportTable.h"
#include "reports/payments/PaymentOrders.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace valorama {

// The earlier period a run was set against, and each method's total in it.
struct PaymentComparison
{
    PeriodComparison::Period period;
    QList<ComparedValues::Earlier> totals;
};

// One work row of the payment totals (VALORPORFP) as the grid shows it.
struct PaymentMethodRow
{
    QString method; // FORMAPAG
    Value value; // VALOR: a Decimal, or nothing
    Value rounded; // VALORI: whole reais, for the pie
    QString period; // PERIODO, "Período de 01/03/26 a 31/03/26"
    QString title; // TITULO, "Valor Total por Forma de Pagamento (Pedido)"
    QString store; // CNPJ
};

// What the user reads of the payment totals: the rows, the period's total and each method's
// share, the comparison's columns and changes, the texts of the title, period and total lines,
// and the table every output renders. Worked out from the work rows alone, so that the window
// builds it again whenever the user edits them.
struct PaymentResult
{
    PaymentRun run; // the order type, period and store the rows tell of (invalid when unknown)
    QList<PaymentMethodRow> rows;
    QList<Decimal> values; // VALOR of each row (zero when empty)
    QList<qint64> shares; // tenths of a percent, adding up to 100.0 %
    Decimal total { 0, 2 };
    std::optional<ComparedValues> comparison;
    std::optional<PaymentComparison> against; // the earlier period's totals as read

    static PaymentResult of(const QList<PaymentMethodRow> &rows, const PaymentRun &run,
                            const std::optional<PaymentComparison> &comparison);

    // "Valor Total por Forma de Pagamento (Pedido)" and "Período de ..." as the rows say them (the
    // run's own when there are no rows).
    QString titleText() const;
    QString periodText() const;
    // "Total do período: 1,234.50", with "   Comparado: 1,000.00 (+23.5%)" when set against an
    // earlier period; empty when there are no rows.
    QString totalLine() const;
    // "Comparado com 01/02/26 a 28/02/26", or empty.
    QString comparisonTitle() const;
    // The line the grid's rows end with on paper and in the files.
    QStringList totalRow() const;
    // The grid's table: method, value, share, then the comparison's columns and the earlier
    // period's methods; the total row; the empty listing's text.
    ReportTable table() const;
    // The heading of the listing and the files: the title of the report, the store, the run's
    // period and the comparison.
    ReportHeading heading(const QString &reportTitle, const QDate &issued) const;
    // The lines above the chart's picture; storeLine is the store as the heading prints it.
    QStringList pictureLines(const QString &storeLine) const;
    // The pie's slices, smallest first: "method value" and the rounded value.
    struct Slice
    {
        QString method;
        qint64 value = 0;
    };
    QList<Slice> slices() const;
};

// The heading of a payment report's listing and files: its title, the run's store and period, the
// comparison.
ReportHeading headingOfRun(const QString &reportTitle, const PaymentRun &run,
                           const std::optional<ComparedValues> &comparison, const QDate &issued);
// The lines above a result's chart picture: its title, period and store, and the comparison's
// change when there is one.
QStringList pictureLinesOf(const QString &title, const QString &period, const QString &storeLine,
                           const std::optional<ComparedValues> &comparison);

} // namespace valorama
