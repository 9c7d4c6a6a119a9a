#pragma once

#include "data/FbAttachment.h"
#include "reports/Refusal.h"
#include "reports/ReportRequests.h"
#include "reports/sales/OrderCountResult.h"
#include "reports/sales/SalesColumns.h"

namespace valorama {

class InterfaceDatabase;
class MainDatabase;

// "Quantidade de Pedidos": the orders of a type dated in the period, counted per day.
namespace OrderCountReport {

// Checks and stores the period as the payment reports do, reads the orders per day (and the
// earlier period's totals of a comparison) and returns them per day, week or month. Nothing is
// written. Refuses as every sales report does (SalesComputation::run).
Outcome<OrderCountResult> compute(MainDatabase &mainDb, InterfaceDatabase &interfaceDb, const PaymentRequest &request);

// Per day: DATAPEDIDO, PEDIDOS, FORMULAS, VALOR. Parameters: order type, start, end.
QString statement(const SalesColumns::Types &types = {});
QList<QPair<QDate, SalesFigures>> daysOf(const ResultTable &rows);

} // namespace OrderCountReport

} // namespace valorama
