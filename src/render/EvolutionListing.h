#pragma once

#include "reports/payments/ListingSettings.h"

#include <QImage>

namespace valorama {

class ReportCanvas;
struct ReportHeading;
struct ReportTable;

// The printed evolution: a first page with the title, the period and the chart, then the
// table in the listing's fonts, its heading on every page.
namespace EvolutionListing {

// Each page carries the store and "Página N de M" above the title and the listing's issue line
// ("Período: ...    Data Emissão: ...", the period as "Por período" says) under it; heading:
// title, store, period and issue date. table: the evolution's (PaymentEvolution::table). chart: the bar chart as drawn on the screen. A table
// wider than the paper prints in parts of columns, each with the label column first.
void print(ReportCanvas &canvas, const ReportTable &table, const ReportHeading &heading, const QImage &chart,
           const ListingSettings &settings);

} // namespace EvolutionListing

} // namespace valorama
