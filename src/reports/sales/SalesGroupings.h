#pragma once

#include "reports/ReportRequests.h"
#include "reports/sales/SalesColumns.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace valorama {

// The words and columns of each way the sales summary groups its orders.
namespace SalesGroupings {

QList<SalesGrouping> all(); // in the order the choice offers them
QString word(SalesGrouping grouping); // "Atendente", "Vendedor", "Médico", "Convênio"
QString commandWord(SalesGrouping grouping); // "atendente", "vendedor", "medico", "convenio"
std::optional<SalesGrouping> ofCommandWord(const QString &word);
// The line of the orders without a name: "Particular" for the agreement, else "(não informado)".
QString unnamedText(SalesGrouping grouping);
// The grouping column read, in a statement over PEDIDOS.
QString expression(SalesGrouping grouping, const SalesColumns::Types &types);
// The undocumented columns the grouping reads.
QList<SalesColumns::Column> columnsRead(SalesGrouping grouping);

} // namespace SalesGroupings

} // namespace valorama
