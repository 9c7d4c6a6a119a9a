#pragma once

#include "render/OutputChoice.h"
#include "render/ReportDocument.h"
#include "reports/ReportHeading.h"

#include <functional>
#include <optional>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace valorama {

// The print job: its page settings, the print event that draws the pages, and the trip to
// the destination the user picks (preview, printer or file).
class PrintJob
{
public:
    ReportLayout layout;
    int copies = 1;
    bool previewMaximized = true;
    QString title = QStringLiteral("ReportPrinter Report");
    QString generatingText = QStringLiteral("Generating page %p");
    QString printingText = QStringLiteral("Printing page %p");
    // The report's own title, store and period, for the pages' headings and the files' names.
    ReportHeading heading;
    // The title the files carry (PDF, HTML): the report's own, the job's when it has none.
    QString documentTitle() const { return heading.title.isEmpty() ? title : heading.title; }

    // Draws every page; raise to stop the job before anything is output.
    std::function<void(ReportCanvas &)> onPrint;
    // Writes the grid's rows as a spreadsheet (CSV or XLSX); absent when the job has no grid.
    std::function<void(const QString &fileName, OutputChoice::FileFormat format)> exportRows;

    // Among the current printer's papers, in its order, the first whose name contains the
    // text (without regard to case); without a match the paper stays as it was.
    void selectPaper(const QString &name);

    // Asks for the destination, generates the pages and sends them. Throws on failures of
    // the print event or of the output.
    void execute(QWidget *parent);
    ReportDocument generate(QWidget *statusParent = nullptr);
    void output(const ReportDocument &doc, const OutputChoice &choice, QWidget *parent);

    // Tests answer the output dialog here.
    using Chooser = std::function<std::optional<OutputChoice>(const PrintJob &job)>;
    static Chooser setChooser(Chooser chooser);
};

} // namespace valorama
