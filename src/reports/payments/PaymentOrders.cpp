/*
 * Builds the order-by-order breakdown behind one payment method's line of the totals grid. compute
 * runs the statement with the run's order type, start, end and the method, reads each row's summed
 * value into a list, and hands it to of, which adds it up. The text methods then set that sum
 * against the value the grid showed when the totals were computed. A lost connection becomes a
 * Refusal; any other database error is rethrown to the caller.
 */
#include "reports/payments/PaymentOrders.h"

#include "core/Formats.h"
#include "data/DatabaseError.h"
#include "data/SqlConnection.h"
#include "reports/payments/PaymentShares.h"

namespace valorama {

// COALESCE turns a payment with no method into the empty string, so the "(sem forma)" line of the
// grid can be opened with an empty method.
QString PaymentOrders::statement()
{
    // From the orders of the period outwards, as the totals statement: the date index finds
    // them and the payments are reached through their key.
    return QStringLiteral(
        "SELECT PEDIDOS.DATAPEDIDO, PEDIDOS.ESTACAO, PEDIDOS.NPEDIDO, PEDIDOS.NOME, PEDIDOS.RECEBIDOPOR, "
        "SUM(PAGPEDID.VALOR) AS VALOR FROM PEDIDOS INNER JOIN PAGPEDID "
        "ON PAGPEDID.ESTACAO=PEDIDOS.ESTACAO AND PAGPEDID.NPEDIDO=PEDIDOS.NPEDIDO+0 "
        "WHERE (PEDIDOS.TIPOPEDIDO = CAST(? AS VARCHAR(25))) and (PEDIDOS.DATAPEDIDO between ? and ?) "
        "and COALESCE(PAGPEDID.FORMAPAG, '') = CAST(? AS VARCHAR(30)) "
        "GROUP BY PEDIDOS.DATAPEDIDO, PEDIDOS.ESTACAO, PEDIDOS.NPEDIDO, PEDIDOS.NOME, PEDIDOS.RECEBIDOPOR "
        "ORDER BY PEDIDOS.DATAPEDIDO, PEDIDOS.ESTACAO, PEDIDOS.NPEDIDO");
}

PaymentOrdersResult PaymentOrdersResult::of(const QString &method, const PaymentRun &run,
                                            const QList<Decimal> &values, const Decimal &gridValue)
{
    PaymentOrdersResult r;
    r.method = method;
    r.run = run;
    r.values = values;
    r.total = PaymentShares::total(values);
    r.gridValue = gridValue;
    return r;
}

Outcome<PaymentOrdersResult> PaymentOrdersResult::compute(SqlConnection &connection, const QString &method,
                                                          const PaymentRun &run, const Decimal &gridValue)
{
    try {
        const ResultTable orders
            = connection.query(PaymentOrders::statement(), { run.orderType, run.start, run.end, method });
        QList<Decimal> values;
        for (const Row &row : orders.rows) {
            // Column 5 is the summed VALOR. A sum that is not a Decimal, such as a null, is added
            // as zero but still counts as an order in totalLine.
            const Value v = row.value(5);
            const auto *d = std::get_if<Decimal>(&v);
            values << (d ? *d : Decimal {});
        }
        return of(method, run, values, gridValue);
    } catch (const DatabaseError &e) {
        if (!e.isConnectionLost())
            throw;
        return Refusal { Refusal::Kind::ServerLost, connectionLostSentence(), e.message() };
    }
}

QString PaymentOrdersResult::title() const
{
    return QStringLiteral("Pedidos pagos em ") + (method.isEmpty() ? QStringLiteral("(sem forma)") : method)
        + QStringLiteral(" — ") + run.orderType + QStringLiteral(", ") + Formats::date(run.start)
        + QStringLiteral(" a ") + Formats::date(run.end);
}

QString PaymentOrdersResult::totalLine() const
{
    return QStringLiteral("Total: ") + total.format(QStringLiteral("0.00")) + QStringLiteral(" (")
        + QString::number(values.size()) + QStringLiteral(" pedidos)");
}

bool PaymentOrdersResult::differs() const
{
    // Both sides are compared at two decimal places, so a grid value held as 10.5 and a sum of
    // 10.50 are not reported as different.
    return total.rescaled(2) != gridValue.rescaled(2);
}

QString PaymentOrdersResult::differenceLine() const
{
    return differs() ? QStringLiteral("Atenção: os pedidos somam agora %1, mas a tabela mostra %2. "
                                      "Calcule o relatório de novo para atualizar a tabela.")
                           .arg(total.format(QStringLiteral("0.00")), gridValue.format(QStringLiteral("0.00")))
                     : QString();
}

QStringList PaymentOrdersResult::totalRow() const
{
    // Six cells, one per column of the statement, with the sum under VALOR, the last one.
    return { QStringLiteral("Total"), {}, {}, {}, {}, total.format(QStringLiteral("0.00")) };
}

} // namespace valorama
