#pragma once

#include "core/Decimal.h"
#include "reports/ComparedValues.h"
#include "reports/ReportHeading.h"
#include "reports/ReportTable.h"
#include "reports/payments/PaymentOrders.h"
#include "reports/payments/PaymentResult.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace valorama {

// Which of the two reports over the payments' status: what came in, or what is still owed.
enum class PaymentStatusKind { Paid, Open };

// One payment method of the period as both reports see it: what was sold, what was paid of it
// (by the position date, for the open report), what is still owed, and when that falls due.
struct MethodStatus
{
    QString method; // FORMAPAG
    Decimal value { 0, 2 }; // VALOR: the method's total
    Decimal paid { 0, 2 }; // the amount paid of its payments
    Decimal open { 0, 2 }; // value - paid
    qint64 orders = 0; // distinct orders with a payment in the method
    Decimal due { 0, 2 }; // open, not yet past its due date (or without one)
    Decimal overdue { 0, 2 }; // open, past its due date
    std::array<Decimal, 4> overdueBy { Decimal { 0, 2 }, Decimal { 0, 2 }, Decimal { 0, 2 },
                                       Decimal { 0, 2 } }; // 1-30, 31-60, 61-90, over 90 days
};

// What the user reads of the paid or the open report: the methods shown (those with something
// paid, or owed), largest first, with each one's share; the period's totals; the comparison; the
// texts of the title, period and total lines; and the table every output renders. Built from
// the statement's rows alone.
struct PaymentStatusResult
{
    PaymentStatusKind kind = PaymentStatusKind::Paid;
    PaymentRun run;
    QDate position; // the open report's "Posição em"
    QList<MethodStatus> methods; // every method of the period, by name: the work rows
    QList<MethodStatus> rows; // those shown
    QList<Decimal> values; // the measure of each row shown: paid, or open
    QList<qint64> shares; // tenths of a percent of the measure, adding up to 100.0 %
    Decimal sold { 0, 2 }; // every method's value
    Decimal total { 0, 2 }; // the measure's total
    Decimal overdue { 0, 2 }; // the open report's overdue part
    std::optional<ComparedValues> comparison;
    std::optional<PaymentComparison> against;

    static PaymentStatusResult of(PaymentStatusKind kind, const PaymentRun &run, const QDate &position,
                                  const QList<MethodStatus> &methods,
                                  const std::optional<PaymentComparison> &comparison);
    // The measure the report shows of a method: paid, or open.
    static Decimal measureOf(PaymentStatusKind kind, const MethodStatus &method);
    // "Valor Total Pago por Forma de Pagamento" or "Valor Total em Aberto por Forma de Pagamento".
    static QString reportTitle(PaymentStatusKind kind);
    // The report's title with the order type, as its work rows' TITULO says it.
    static QString titleText(PaymentStatusKind kind, const QString &orderType);

    QString titleText() const;
    QString periodText() const;
    // "Posição em 31/03/26" for the open report; empty for the paid one.
    QString positionText() const;
    // "Total pago: 1,234.50 de 2,000.00 vendidos (61.7%)", or "Total em aberto: 765.50   Vencido:
    // 300.00   Posição em 31/03/26"; the comparison follows when there is one. Said without rows too
    // (nothing paid, nothing owed); empty before a run.
    QString totalLine() const;
    QString comparisonTitle() const;
    QStringList totalRow() const;
    ReportTable table() const;
    ReportHeading heading(const QDate &issued) const;
    QStringList pictureLines(const QString &storeLine) const;
    // The pie's slices, smallest first: the measure in whole reais (VALORPAGOI, VALORNAOPAGOI).
    QList<PaymentResult::Slice> slices() const;
};

} // namespace valorama
