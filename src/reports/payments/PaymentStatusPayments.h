#pragma once

#include "core/Decimal.h"
#include "data/FbAttachment.h"
#include "reports/Refusal.h"
#include "reports/ReportTable.h"
#include "reports/payments/PaymentOrders.h"
#include "reports/payments/PaymentStatusColumns.h"
#include "reports/payments/PaymentStatusResult.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace valorama {

class SqlConnection;

// One payment behind a line of the paid or the open report.
struct StatusPayment
{
    QDate due; // DATAVENC (invalid: none)
    qint64 daysOverdue = 0; // 0 when not overdue
    QDate paidOn; // DATAPAGTO
    QString order; // "01.123": station and number
    QString customer;
    QString attendant;
    Decimal value { 0, 2 };
    Decimal paid { 0, 2 };
    Decimal open { 0, 2 };
};

// The payments behind one method's line: for the open report those with something owed, oldest
// due date first (those without one last), for the paid one those received, by the day they were
// paid; with their sum, which is the line's unless payments changed since the computation.
struct PaymentStatusPayments
{
    PaymentStatusKind kind = PaymentStatusKind::Paid;
    QString method;
    PaymentRun run;
    QDate position;
    QList<StatusPayment> payments;
    Decimal total { 0, 2 };
    Decimal gridValue { 0, 2 };

    // Parameters as parameters() gives them.
    static QString statement(PaymentStatusKind kind, const PaymentStatusColumns::Types &types = {});
    static QList<Value> parameters(PaymentStatusKind kind, const QString &method, const PaymentRun &run,
                                   const QDate &position);
    static PaymentStatusPayments of(PaymentStatusKind kind, const QString &method, const PaymentRun &run,
                                    const QDate &position, const QList<Row> &rows, const Decimal &gridValue);
    // Reads them: a lost server or an unreadable column is a refusal; other errors are thrown.
    static Outcome<PaymentStatusPayments> compute(SqlConnection &connection, PaymentStatusKind kind,
                                                  const QString &method, const PaymentRun &run,
                                                  const QDate &position, const Decimal &gridValue);

    // "Em aberto em BOLETO — Pedido, 01/03/26 a 31/03/26, posição em 31/03/26" or "Recebido em PIX
    // — Pedido, 01/03/26 a 31/03/26".
    QString title() const;
    // "Total: 123.45 (7 pagamentos)".
    QString totalLine() const;
    bool differs() const;
    QString differenceLine() const;
    QStringList totalRow() const;
    ReportTable table() const;
};

} // namespace valorama
