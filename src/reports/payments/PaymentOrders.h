#pragma once

#include "core/Decimal.h"
#include "reports/Refusal.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QString>

namespace valorama {

class SqlConnection;

// What one run of the payment totals computed: the order type, the stored period and the store.
struct PaymentRun
{
    QString orderType;
    QDate start;
    QDate end;
    QString store = {}; // CNPJ
    bool isValid() const { return start.isValid() && end.isValid(); }
};

// The orders behind one payment method's total: the filters of the totals statement, one line
// per order and method (an order's payments in that method added up), by date and order.
// Parameters: order type, start date, end date, payment method. Columns DATAPEDIDO, ESTACAO,
// NPEDIDO, NOME, RECEBIDOPOR, VALOR.
namespace PaymentOrders {
QString statement();
}

// The orders behind one method's total as the orders view shows them: their sum and count, the
// title, and the warning when they add up now to other than the grid's line (orders entered or
// changed since the computation).
struct PaymentOrdersResult
{
    QString method;
    PaymentRun run;
    QList<Decimal> values; // each order's sum in the method
    Decimal total { 0, 2 };
    Decimal gridValue { 0, 2 };

    static PaymentOrdersResult of(const QString &method, const PaymentRun &run, const QList<Decimal> &values,
                                  const Decimal &gridValue);
    // Reads the orders by the statement above: a lost server is a refusal, other errors thrown.
    static Outcome<PaymentOrdersResult> compute(SqlConnection &connection, const QString &method,
                                                const PaymentRun &run, const Decimal &gridValue);

    // "Pedidos pagos em PIX — Pedido, 01/03/26 a 31/03/26" ("(sem forma)" for the empty method).
    QString title() const;
    // "Total: 123.45 (7 pedidos)".
    QString totalLine() const;
    // The sum now differs from the grid's line ("somam agora").
    bool differs() const;
    // "Atenção: os pedidos somam agora ..., mas a tabela mostra .... Calcule ..."; empty when equal.
    QString differenceLine() const;
    // The listing's and files' last line.
    QStringList totalRow() const;
};

} // namespace valorama
