#pragma once

#include "core/Session.h"
#include "data/FbAttachment.h"
#include "reports/Refusal.h"
#include "reports/ReportRequests.h"
#include "reports/sales/SalesColumns.h"
#include "reports/sales/SalesSummaryResult.h"

namespace valorama {

class InterfaceDatabase;
class MainDatabase;
class SqlConnection;

// "Vendas por …": the orders of a type dated in the period, grouped by attendant, seller, doctor
// or agreement as the server groups the names (trailing blanks are one name, case as stored).
namespace SalesSummaryReport {

// Computes the summary (and the earlier period's values of a comparison). By seller or by doctor
// the summary is the suite's work rows too: the store's and station's rows of VALORPORFP are
// replaced with one per name (VENDEDOR or MEDICO, VALOR, QDEPEDIDOS, VALORI), under the payment
// totals' reservation; by attendant or agreement it is kept in memory only. Refuses as every
// sales report does (SalesComputation::run).
Outcome<SalesSummaryResult> compute(MainDatabase &mainDb, InterfaceDatabase &interfaceDb, const Session &session,
                                    const SalesRequest &request);

// Per name: GRUPO, CRM, PEDIDOS, FORMULAS, BRUTO, DESCONTO, VALOR. Parameters: type, start, end.
QString statement(SalesGrouping grouping, const SalesColumns::Types &types = {});
QList<SalesGroup> groupsOver(SqlConnection &connection, SalesGrouping grouping, const SalesColumns::Types &types,
                             const PaymentRun &run);
// Whether the grouping's summary is written to VALORPORFP.
bool writesWorkRows(SalesGrouping grouping);

} // namespace SalesSummaryReport

} // namespace valorama
