#pragma once

#include "reports/ReportTable.h"

QT_BEGIN_NAMESPACE
class QAbstractItemModel;
QT_END_NAMESPACE

namespace valorama {

// The table a grid shows, as the renderers take it. A grid over a dataset gives its fields'
// values with their display formats; its worked-out columns give their texts; the rows the
// dataset lacks give names. Any other table gives its cells' values where it has them
// (Qt::EditRole) and its bold rows.
ReportTable tableOf(const QAbstractItemModel &model);

} // namespace valorama
