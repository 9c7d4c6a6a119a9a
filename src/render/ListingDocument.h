#pragma once

#include "render/ListingRenderer.h"
#include "render/OutputChoice.h"
#include "render/ReportDocument.h"
#include "reports/ReportRequests.h"

#include <QList>
#include <QPageSize>

#include <functional>
#include <optional>

namespace valorama {

// A report's table as the suite's listing job lays it out: its pages, and its files.
namespace ListingDocument {

// The papers a usual printer driver offers, for a machine without a printer.
QList<QPageSize> usualPapers();
// The page settings of the suite's listing job on a paper: among the papers given, in their
// order, the first whose name contains the text (without regard to case); A4 without a match.
ReportLayout pageLayout(const QString &paper, const QList<QPageSize> &papers = usualPapers());

using PeriodSource = std::function<std::optional<ListingPeriod>()>;
// The period a heading names, when it names one; nullopt otherwise.
std::optional<ListingPeriod> periodOf(const ReportHeading &heading);

// Draws the listing's pages on a new document of the layout. Throws when a setting is not a
// number, before anything is drawn.
ReportDocument draw(const ReportTable &table, const ListingLayout &listing, const ReportHeading &heading,
                    const ReportLayout &page, const PeriodSource &period);

// The listing in a file's format, written into fileName: its pages (PDF, text, HTML) or its
// rows (CSV, XLSX). Throws std::runtime_error with the text for the user.
void write(const ReportTable &table, const ListingLayout &listing, const ReportHeading &heading,
           const PeriodSource &period, OutputChoice::FileFormat format, const QString &fileName);

} // namespace ListingDocument

} // namespace valorama
