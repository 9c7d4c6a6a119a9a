#include "reports/payments/PaymentOrders.h"

namespace valorama {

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

} // namespace valorama
