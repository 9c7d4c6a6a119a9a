/*
 * Carries a print job from the choice of destination to its output. execute gets an OutputChoice
 * from the test chooser, if one is set, or else from the dialog. A CSV or XLSX request with a grid
 * goes straight to exportRows. Every other request goes through generate, which runs onPrint on a
 * fresh ReportDocument, and then through output, which sends the pages to the preview, the printer
 * or a file. The chooser is one static shared by all jobs.
 */
#include "platform/printing/PrintJob.h"

#include "platform/printing/OutputDialog.h"
#include "render/ListingDocument.h"
#include "render/ReportFiles.h"
#include "render/ReportRenderer.h"
#include "platform/printing/StatusWindow.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <stdexcept>

namespace valorama {

namespace {

PrintJob::Chooser &chooser()
{
    // While this is empty, execute shows OutputDialog.
    static PrintJob::Chooser c;
    return c;
}

QList<QPageSize> availablePapers()
{
    // Falls back to the usual papers when there is no default printer or it lists no sizes.
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull() && !printer.supportedPageSizes().isEmpty())
        return printer.supportedPageSizes();
    return ListingDocument::usualPapers();
}

} // namespace

PrintJob::Chooser PrintJob::setChooser(Chooser c)
{
    return std::exchange(chooser(), std::move(c));
}

void PrintJob::selectPaper(const QString &name)
{
    // The first match in the printer's order wins, so a short text picks the first paper whose
    // name contains it.
    for (const QPageSize &paper : availablePapers()) {
        if (paper.name().contains(name, Qt::CaseInsensitive)) {
            layout.pageSize = paper;
            return;
        }
    }
}

ReportDocument PrintJob::generate(QWidget *statusParent)
{
    ReportDocument doc(layout);
    StatusWindow status(statusParent);
    // Page 1 is shown before onPrint runs. An exception from onPrint leaves this function, and the
    // status window goes with its scope.
    status.showStatus(generatingText, 1);
    if (onPrint)
        onPrint(doc);
    // Pages exist only after onPrint returns, so this loop reports 1 to N afterwards.
    for (int page = 1; page <= doc.pages().size(); ++page)
        status.showStatus(generatingText, page);
    return doc;
}

void PrintJob::execute(QWidget *parent)
{
    OutputChoice initial;
    // Only the copy count is carried into the initial choice.
    initial.copies = copies;
    const std::optional<OutputChoice> choice
        = chooser() ? chooser()(*this) : OutputDialog::ask(initial, bool(exportRows), parent);
    // A cancelled dialog ends the job and writes nothing.
    if (!choice)
        return;
    const bool rows
        = choice->format == OutputChoice::FileFormat::Csv || choice->format == OutputChoice::FileFormat::Xlsx;
    // This path skips generate, so onPrint never runs for a rows export.
    if (choice->destination == OutputChoice::Destination::File && rows && exportRows) {
        // The grid's rows, no pages.
        ReportFiles::writeWhole(choice->fileName,
                                [&](const QString &scratch) { exportRows(scratch, choice->format); });
        return;
    }
    output(generate(parent), *choice, parent);
}

void PrintJob::output(const ReportDocument &doc, const OutputChoice &choice, QWidget *parent)
{
    switch (choice.destination) {
    case OutputChoice::Destination::Preview: {
        QPrinter printer(QPrinter::HighResolution);
        // Full page makes drawing coordinates start at the paper's corner, which matches
        // ReportRenderer's scaling.
        printer.setPageSize(doc.layout().pageSize);
        printer.setFullPage(true);
        printer.setCopyCount(choice.copies);
        printer.setDocName(documentTitle()); // a PDF made from the preview is titled as ours are
        QPrintPreviewDialog preview(&printer, parent);
        preview.setWindowTitle(QStringLiteral("Report Preview"));
        if (previewMaximized)
            preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
        // The lambda captures doc by reference, which is valid because exec() is modal and returns
        // before doc leaves scope. The preview repaints through this lambda whenever it asks.
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                         [&doc](QPrinter *p) { ReportRenderer::paintAll(doc, *p); });
        preview.exec();
        return;
    }
    case OutputChoice::Destination::Printer: {
        const QPrinterInfo info = QPrinterInfo::printerInfo(choice.printerName);
        // An unknown or empty printer name gives a null QPrinterInfo, which is reported as no
        // printer installed.
        if (info.isNull())
            throw std::runtime_error(QStringLiteral("Nenhuma impressora está instalada. Escolha outro destino para "
                                                    "o relatório.")
                                         .toStdString());
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setPageSize(doc.layout().pageSize);
        printer.setFullPage(true);
        printer.setCopyCount(choice.copies);
        printer.setDocName(title);
        StatusWindow status(parent);
        // paintAll returns false when begin or end fails on the printer.
        if (!ReportRenderer::paintAll(doc, printer, [&](int page) { status.showStatus(printingText, page); }))
            throw std::runtime_error(
                QStringLiteral("A impressora %1 não aceitou o relatório.").arg(choice.printerName).toStdString());
        return;
    }
    case OutputChoice::Destination::File:
        break;
    }
    ReportFiles::writeWhole(choice.fileName, [&](const QString &scratch) {
        const bool rows
            = choice.format == OutputChoice::FileFormat::Csv || choice.format == OutputChoice::FileFormat::Xlsx;
        // For a CSV or XLSX choice on a job without exportRows, nothing is written to the scratch
        // path.
        if (!rows)
            ReportFiles::writeDocument(doc, choice.format, scratch, documentTitle());
        else if (exportRows)
            exportRows(scratch, choice.format);
    });
}

} // namespace valorama
