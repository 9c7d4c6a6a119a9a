#pragma once

#include <QDate>
#include <QString>

namespace valorama {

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

} // namespace valorama
