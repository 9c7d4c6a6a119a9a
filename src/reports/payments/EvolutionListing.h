#pragma once

#include "reports/payments/ListingSettings.h"

#include <QDate>
#include <QImage>
#include <QSizeF>
#include <QString>

QT_BEGIN_NAMESPACE
class QAbstractItemModel;
QT_END_NAMESPACE

namespace valorama {

class ReportCanvas;
struct ListingPeriod;

// The printed evolution: a first page with the title, the period and the chart, then the
// table in the listing's fonts, its heading on every page.
namespace EvolutionListing {

// Each page's heading is the listing's issue line ("Periodo: ...    Data Emissão: ...", the
// period as "Por período" says). paperInches: the paper's size; unitsPerInch: the job's report
// units; chart: the bar chart as drawn on the screen. A table wider than the paper prints in
// parts of columns.
void print(ReportCanvas &canvas, const QAbstractItemModel &table, const QString &title, const ListingPeriod &period,
           const QDate &today, const QImage &chart, const ListingSettings &settings, const QSizeF &paperInches,
           double unitsPerInch);

} // namespace EvolutionListing

} // namespace valorama
