#include "app/payments/PaymentListing.h"

#include "data/ClientDataSet.h"
#include "data/Databases.h"
#include "platform/DBGrid.h"
#include "platform/printing/PrintJob.h"
#include "render/GridExport.h"
#include "render/ListingDocument.h"
#include "render/ListingRenderer.h"
#include "render/ModelTable.h"
#include "reports/StoreName.h"

namespace valorama {

ReportTable PaymentListing::gridTable(const DBGrid &grid, const QStringList &totalRow, const QString &emptyText)
{
    ReportTable table = tableOf(*grid.dataModel());
    table.totalRow = totalRow;
    table.emptyText = emptyText;
    return table;
}

void PaymentListing::PrintListing(Databases &db, const ListingLayout &layout, const ReportTable &table,
                                  const ReportHeading &givenHeading, QWidget *parent, ClientDataSet *rows)
{
    PrintJob printJob;
    printJob.layout = ListingDocument::pageLayout(QString(), {});
    printJob.copies = 1;
    printJob.previewMaximized = true;
    printJob.selectPaper(layout.paper);
    printJob.heading = givenHeading;
    if (!printJob.heading.issued.isValid())
        printJob.heading.issued = QDate::currentDate();
    // Before the output dialog: a store whose name cannot be read prints nothing.
    readStoreNameInto(db.main.mainConnection, printJob.heading);
    const ReportHeading &heading = printJob.heading;

    // The stored period is read on its own, so that a period being typed in the parameter
    // panel is neither closed nor dropped by printing.
    const std::optional<ListingPeriod> period = ListingDocument::periodOf(heading);
    auto storedPeriod = [period, &db]() -> std::optional<ListingPeriod> {
        if (period) // the rows' own period, when they are not the payment report's
            return period;
        const ResultTable r
            = db.interface.interfaceConnection.query(QStringLiteral("select DATAINICIAL, DATAFINAL from PERIODO"));
        if (r.rows.isEmpty())
            return ListingPeriod {};
        const auto *start = std::get_if<QDate>(&r.rows[0][0]);
        const auto *end = std::get_if<QDate>(&r.rows[0][1]);
        return ListingPeriod { start ? *start : QDate(), end ? *end : QDate() };
    };
    // The print event draws every page of the table's listing.
    printJob.onPrint = [&](ReportCanvas &canvas) {
        ListingRenderer::PrintGridListing(canvas, table, layout.numberFormats, layout.settings, heading, storedPeriod);
        if (rows && rows->active())
            for (rows->first(); !rows->eof(); rows->next()) { }
    };
    printJob.exportRows = [&table, &heading](const QString &fileName, OutputChoice::FileFormat format) {
        GridExport::writeRows(table, fileName, format == OutputChoice::FileFormat::Xlsx, heading);
    };
    printJob.execute(parent);
}

} // namespace valorama
