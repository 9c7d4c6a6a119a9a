#pragma once

#include "reports/sales/OrderCountResult.h"
#include "reports/sales/SalesDetailResult.h"
#include "reports/sales/SalesSummaryResult.h"

#include <variant>

namespace valorama {

// The result of one of the quantity and sales reports, as a front end holds the last one.
using SalesResult = std::variant<std::monostate, OrderCountResult, SalesSummaryResult, SalesDetailResult>;

} // namespace valorama
