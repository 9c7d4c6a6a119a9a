#pragma once

#include "core/Decimal.h"
#include "data/Value.h"

#include <QString>

namespace valorama {

// The values of the sales statements' rows as the results take them: a NULL sum is zero.
namespace SalesRows {

qint64 count(const Value &value);
Decimal amount(const Value &value); // at two places
// A name as the server grouped it: without the trailing blanks the group ignores; empty for
// none (NULL, blank).
QString name(const Value &value);

} // namespace SalesRows

} // namespace valorama
