#pragma once

#include "data/FbAttachment.h"
#include "reports/Refusal.h"
#include "reports/ReportRequests.h"
#include "reports/sales/SalesColumns.h"
#include "reports/sales/SalesDetailResult.h"

namespace valorama {

class InterfaceDatabase;
class MainDatabase;

// "Vendas - Detalhado": the orders of a type dated in the period, one line each, oldest first;
// or those of one line of the sales summary (request.group: its text).
namespace SalesDetailReport {

// Reads the orders; nothing is written. A group's orders are those its summary line adds up:
// the name as the server compares it (trailing blanks are one name), or for "(não informado)"
// ("Particular") the orders without one. Refuses as every sales report does.
Outcome<SalesDetailResult> compute(MainDatabase &mainDb, InterfaceDatabase &interfaceDb, const SalesRequest &request);

// Columns DATAPEDIDO, PEDIDO, NOME, MEDICO, RECEBIDOPOR, VENDEDOR, FORMULAS, BRUTO, DESCONTO,
// VALOR. Parameters: type, start, end, then the group's name when grouped.
QString statement(const std::optional<SalesGrouping> &grouping, const SalesColumns::Types &types = {});
QList<SalesOrder> ordersOf(const ResultTable &rows);
QList<SalesColumns::Column> columnsRead(const std::optional<SalesGrouping> &grouping);

} // namespace SalesDetailReport

} // namespace valorama
