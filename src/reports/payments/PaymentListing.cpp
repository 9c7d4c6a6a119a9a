#include "reports/payments/PaymentListing.h"

#include "core/Formats.h"
#include "data/ClientDataSet.h"
#include "data/InterfaceDatabase.h"
#include "data/MainDatabase.h"
#include "data/ValueText.h"
#include "platform/DBGrid.h"
#include "platform/printing/GridExport.h"
#include "platform/printing/PrintJob.h"
#include "reports/payments/ParameterPanel.h"

#include <QComboBox>

namespace valorama {

namespace {

QString fieldText(ClientDataSet &ds, const DataSetTableModel::Column &column)
{
    const Field f = ds.fieldByName(column.field);
    return displayText(f.value(), ds.displayFormat(column.field));
}

QString padded(const QString &text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), false);
}

// The issue line of a page, at the body's top, in the body font.
void PrintPageHeading(ReportCanvas &canvas, const ListingSettings &s,
                      const std::function<std::optional<ListingPeriod>()> &storedPeriod, const QDate &today)
{
    const std::optional<ListingPeriod> period = s.periodLine && storedPeriod ? storedPeriod() : std::nullopt;
    canvas.gotoXY(s.titleLeft, s.bodyTop);
    canvas.setFont(s.bodyFont, s.bodySize);
    canvas.setUnderline(false);
    canvas.setBold(false);
    canvas.printLeft(PaymentListing::issueLine(period, today), s.titleLeft);
}

} // namespace

QString PaymentListing::issueLine(const std::optional<ListingPeriod> &period, const QDate &today)
{
    if (!period)
        return (QStringLiteral("Data Emissão: ") + Formats::date(today)).left(150);
    return (QStringLiteral("Periodo: ") + Formats::date(period->start) + QStringLiteral(" a ")
            + Formats::date(period->end) + QStringLiteral("    Data Emissão: ") + Formats::date(today))
        .left(150);
}

void PaymentListing::PrintGridListing(ReportCanvas &canvas, const GridListingSource &grid,
                                      const ListingSettingsTexts &texts, const QString &reportTitle,
                                      const std::function<std::optional<ListingPeriod>()> &storedPeriod,
                                      const QDate &today)
{
    const ListingSettings s = ListingSettings::read(texts);
    ClientDataSet &ds = *grid.dataSet;
    const auto &columns = grid.columns;
    // The dataset's rows, then those the grid shows after them (none unless it is given).
    const int trailingRows = grid.model ? grid.model->rowCount() - grid.model->dataRowCount() : 0;
    const int dataRows = ds.recordCount();

    // The text of a column on a row: the dataset is on that row when it is one of its own.
    auto cellText = [&](int row, int c) {
        QString text;
        if (columns[c].computed)
            text = columns[c].computed(row);
        else if (row < dataRows)
            text = fieldText(ds, columns[c]);
        else
            text = grid.model->trailingText(row - dataRows, columns[c].field);
        const QString format = grid.numberFormats.value(c);
        if (!format.isEmpty()) {
            if (auto d = Decimal::parse(text, 8))
                text = d->format(format);
            text = text.rightJustified(int(columns[c].title.size()), QLatin1Char(' '));
        }
        return text;
    };
    // Every row in order: the dataset's with the cursor on them, then the trailing ones.
    auto forEachRow = [&](const std::function<void(int row)> &visit) {
        int row = 0;
        for (ds.first(); !ds.eof(); ds.next())
            visit(row++);
        for (int t = 0; t < trailingRows; ++t)
            visit(dataRows + t);
    };

    // Column widths, once: the title as the grid shows it, or the longest field text.
    QList<int> widths;
    for (int c = 0; c < columns.size(); ++c) {
        int width = int(columns[c].title.size());
        forEachRow([&](int row) { width = qMax(width, int(cellText(row, c).size())); });
        widths << width;
    }
    // The heading takes one line of the count; a page always holds at least one row.
    const int rowsPerPage = qMax(1, s.linesPerPage - 1);

    auto heading = [&] {
        canvas.setFont(s.titleFont, s.titleSize);
        canvas.setUnderline(false);
        canvas.setBold(false);
        canvas.setUnderline(s.titleUnderline);
        canvas.setBold(s.titleBold);
        canvas.home();
        canvas.printLeft(reportTitle, s.titleLeft);
        PrintPageHeading(canvas, s, storedPeriod, today);
        canvas.gotoXY(s.titleLeft, s.bodyTop + 0.35);
        canvas.setFont(s.bodyFont, s.bodySize);
        canvas.setUnderline(false);
        canvas.setBold(false);
        canvas.setUnderline(s.columnsUnderline);
        canvas.setBold(s.columnsBold);
        for (int c = 0; c < columns.size(); ++c) {
            QString title = columns[c].title;
            while (title.startsWith(QLatin1Char(' ')))
                title.remove(0, 1);
            title = title.leftJustified(widths[c], QLatin1Char(' '), true);
            canvas.print(c == 0 ? title : QStringLiteral("   ") + title);
        }
        canvas.setUnderline(false);
        canvas.setBold(false);
    };

    heading();
    canvas.newLine();
    int lineCounter = 0;
    const int rowCount = dataRows + trailingRows;
    forEachRow([&](int row) {
        for (int c = 0; c < columns.size(); ++c) {
            const QString text = padded(cellText(row, c), widths[c]);
            if (c == 0)
                canvas.printLeft(text, s.bodyLeft);
            else
                canvas.print(QStringLiteral("   ") + text);
        }
        ++lineCounter;
        // A full page breaks only when rows remain: no trailing page of headings alone.
        if (lineCounter >= rowsPerPage && row + 1 < rowCount) {
            canvas.newPage();
            heading();
            lineCounter = 0;
        }
        canvas.newLine();
        canvas.adjustLine();
    });
}

void PaymentListing::PrintPaymentListing(const ParameterPanel &panel, DBGrid &grid, QWidget *parent,
                                         const QStringList &exportTotalRow, const QString &comparedTitle,
                                         std::optional<ListingPeriod> period)
{
    // The grid's designed columns, and those of a comparison: the shares worked out on screen
    // are not part of the listing.
    const QString title = comparedTitle.isEmpty()
        ? panel.ReportTitle
        : panel.ReportTitle + QStringLiteral(" (") + comparedTitle + QLatin1Char(')');
    PrintListing(panel, grid, theMainDatabase->ValorFP, title, panel.listingNumberFormats.mid(0, 2), exportTotalRow,
                 parent, period);
}

void PaymentListing::PrintListing(const ParameterPanel &panel, DBGrid &grid, ClientDataSet &rows, const QString &title,
                                  const QStringList &numberFormats, const QStringList &exportTotalRow, QWidget *parent,
                                  std::optional<ListingPeriod> period)
{
    PrintJob printJob;
    printJob.layout.bottomMargin = 0.25;
    printJob.layout.leftMargin = 0.5;
    printJob.layout.topMargin = 0.5;
    printJob.layout.unitsPerInch = 1.77;
    printJob.copies = 1;
    printJob.previewMaximized = true;
    printJob.selectPaper(panel.paperBox->currentText());

    // The rows after the dataset's that the grid shows are listed when the grid is over these rows.
    const DataSetTableModel *model = grid.dataModel();
    GridListingSource source { &rows, model->listedColumns(), numberFormats,
                               model->dataSet() == &rows ? model : nullptr };
    const ListingSettingsTexts texts = panel.listingTexts();
    // The stored period is read on its own, so that a period being typed in the parameter
    // panel is neither closed nor dropped by printing.
    auto storedPeriod = [period]() -> std::optional<ListingPeriod> {
        if (period) // the rows' own period, when they are not the payment report's
            return period;
        const ResultTable r = theInterfaceDatabase->interfaceConnection.query(
            QStringLiteral("select DATAINICIAL, DATAFINAL from PERIODO"));
        if (r.rows.isEmpty())
            return ListingPeriod {};
        const auto *start = std::get_if<QDate>(&r.rows[0][0]);
        const auto *end = std::get_if<QDate>(&r.rows[0][1]);
        return ListingPeriod { start ? *start : QDate(), end ? *end : QDate() };
    };
    // The print event draws every page of the grid's listing.
    printJob.onPrint = [&](ReportCanvas &canvas) {
        PrintGridListing(canvas, source, texts, title, storedPeriod, QDate::currentDate());
    };
    printJob.exportRows = [&grid, exportTotalRow](const QString &fileName, OutputChoice::FileFormat format) {
        if (format == OutputChoice::FileFormat::Xlsx)
            GridExport::writeXlsx(*grid.dataModel(), fileName, exportTotalRow);
        else
            GridExport::writeCsv(*grid.dataModel(), fileName, exportTotalRow);
    };
    printJob.execute(parent);
}

} // namespace valorama
