/*
 * Turns a report table into a listing file. write sends CSV and XLSX straight to the spreadsheet
 * export. Every other format gets pages: a layout from pageLayout, a new document drawn by the
 * listing renderer, then the report file writer under the heading's title. pageLayout fixes the
 * margins and picks the paper by name; periodOf turns a heading's dates into a period.
 */
#include "render/ListingDocument.h"

#include "render/GridExport.h"
#include "render/ReportFiles.h"

namespace valorama {

QList<QPageSize> ListingDocument::usualPapers()
{
    return { QPageSize(QPageSize::A4),    QPageSize(QPageSize::A5), QPageSize(QPageSize::Letter),
             QPageSize(QPageSize::Legal), QPageSize(QPageSize::A3), QPageSize(QPageSize::B5),
             QPageSize(QPageSize::Executive) };
}

ReportLayout ListingDocument::pageLayout(const QString &paper, const QList<QPageSize> &papers)
{
    ReportLayout layout;
    layout.bottomMargin = 0.25;
    layout.leftMargin = 0.5;
    layout.topMargin = 0.5;
    layout.unitsPerInch = 1.77;
    // The first name match in the list's order wins, so "a" picks A4 over A5 and A3 in
    // usualPapers; without a match pageSize is left as the layout sets it.
    for (const QPageSize &size : papers) {
        if (size.name().contains(paper, Qt::CaseInsensitive)) {
            layout.pageSize = size;
            break;
        }
    }
    return layout;
}

std::optional<ListingPeriod> ListingDocument::periodOf(const ReportHeading &heading)
{
    // One valid date is enough; the other goes into the period as it is, even if invalid.
    if (heading.periodStart.isValid() || heading.periodEnd.isValid())
        return ListingPeriod { heading.periodStart, heading.periodEnd };
    return std::nullopt;
}

ReportDocument ListingDocument::draw(const ReportTable &table, const ListingLayout &listing,
                                     const ReportHeading &heading, const ReportLayout &page,
                                     const PeriodSource &period)
{
    ReportDocument doc(page);
    ListingRenderer::PrintGridListing(doc, table, listing.numberFormats, listing.settings, heading, period);
    return doc;
}

void ListingDocument::write(const ReportTable &table, const ListingLayout &listing, const ReportHeading &heading,
                            const PeriodSource &period, OutputChoice::FileFormat format, const QString &fileName)
{
    // Spreadsheets get only the rows and the heading: the listing settings and the period are not
    // used.
    if (format == OutputChoice::FileFormat::Csv || format == OutputChoice::FileFormat::Xlsx) {
        GridExport::writeRows(table, fileName, format == OutputChoice::FileFormat::Xlsx, heading);
        return;
    }
    const ReportDocument doc = draw(table, listing, heading, pageLayout(listing.paper), period);
    // An empty heading title falls back to a fixed document title.
    ReportFiles::writeDocument(doc, format, fileName, heading.title.isEmpty() ? QStringLiteral("ReportPrinter Report")
                                                                              : heading.title);
}

} // namespace valorama
