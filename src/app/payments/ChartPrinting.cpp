/*
 * Prints the payment chart picture, its text lines above the pie slices, on one page.
 * printOnDefaultPrinter opens the default printer, turns it to landscape and passes it to print,
 * which paints the picture inside a page margin. Each failure throws a runtime_error with a
 * Portuguese message: no printer installed, or a painter that cannot begin or end on the printer.
 */
#include "app/payments/ChartPrinting.h"

#include "platform/printing/DefaultPrinter.h"

#include <QPainter>
#include <QPrinter>

#include <stdexcept>

namespace valorama {

void ChartPrinting::print(QPrinter &printer, const QStringList &lines, const QList<PiePicture::Slice> &slices,
                          const QSizeF &chartSize, const QString &chartTitle)
{
    // A document name the caller already set is kept; otherwise the first line names the job, or
    // an empty name when lines is empty.
    if (printer.docName().isEmpty())
        printer.setDocName(lines.value(0));
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error(
            QStringLiteral("A impressora %1 não aceitou o gráfico.").arg(printer.printerName()).toStdString());
    // A share of the page on each side; the picture keeps its proportions.
    const QRectF page = painter.viewport();
    // Ten percent of the viewport comes off each side: a 1000 by 700 viewport leaves an 800 by 560
    // area at (100, 70).
    const QRectF area
        = page.adjusted(page.width() * 0.1, page.height() * 0.1, -page.width() * 0.1, -page.height() * 0.1);
    PiePicture::paintPicture(painter, area, lines, slices, chartSize, chartTitle);
    if (!painter.end())
        throw std::runtime_error(
            QStringLiteral("A impressora %1 não aceitou o gráfico.").arg(printer.printerName()).toStdString());
}

void ChartPrinting::printOnDefaultPrinter(const QStringList &lines, const QList<PiePicture::Slice> &slices,
                                          const QSizeF &chartSize, const QString &chartTitle)
{
    const std::unique_ptr<QPrinter> printer = DefaultPrinter::open();
    if (!printer)
        throw std::runtime_error(
            QStringLiteral("Nenhuma impressora está instalada. Instale uma impressora para imprimir o gráfico.")
                .toStdString());
    printer->setPageOrientation(QPageLayout::Landscape);
    print(*printer, lines, slices, chartSize, chartTitle);
}

} // namespace valorama
