/*
 * Draws a ReportDocument on any paged device, scaling layout units to device dots and drawing each
 * page's images before its texts. paintAll walks the pages, and the preview, printer and PDF paths
 * all go through it. writePdf wraps the PDF writer in a QFile so that write errors surface when
 * the file is flushed. toPlainText and toHtml build text versions from pageLines.
 */
#include "platform/printing/ReportRenderer.h"

#include "platform/printing/ReportDocument.h"

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>

namespace valorama {

void ReportRenderer::drawPage(const ReportDocument &doc, int page, QPainter &painter, double dotsPerInch)
{
    // Hypothetically, a 1200-dpi device with a layout of 100 units per inch gives a scale of 12,
    // so x = 2.5 lands at 30 dots.
    const double scale = dotsPerInch / doc.layout().unitsPerInch;
    // Images go first, so text lies on top of them.
    for (const ReportImageOp &op : doc.pages()[page].images) {
        const QRectF target(op.area.x() * scale, op.area.y() * scale, op.area.width() * scale,
                            op.area.height() * scale);
        painter.drawImage(target, op.image);
    }
    for (const ReportTextOp &op : doc.pages()[page].ops) {
        QFont font = ReportDocument::qfont(op.font);
        // Points relate to inches, not to the device: size the font in device pixels.
        font.setPixelSize(qMax(1, int(op.font.points / 72.0 * dotsPerInch + 0.5)));
        painter.setFont(font);
        painter.drawText(QPointF(op.x * scale, op.y * scale), op.text);
    }
}

bool ReportRenderer::paintAll(const ReportDocument &doc, QPagedPaintDevice &device,
                              const std::function<void(int)> &progress)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The horizontal resolution is used for both axes.
    const double dpi = device.logicalDpiX();
    for (int page = 0; page < doc.pages().size(); ++page) {
        // newPage is called only between pages. An empty document just begins and ends the
        // painter.
        if (page > 0)
            device.newPage();
        // Progress receives page numbers counted from 1.
        if (progress)
            progress(page + 1);
        drawPage(doc, page, painter, dpi);
    }
    return painter.end(); // false when the device could not write the last of it
}

bool ReportRenderer::writePdf(const ReportDocument &doc, const QString &fileName, QString *error)
{
    // The writer draws into a file of ours, so that a disk that fills up shows when it is flushed.
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    {
        // The inner scope destroys the writer before the flush below, so all of its output is in
        // the file by then.
        QPdfWriter writer(&file);
        writer.setPageSize(doc.layout().pageSize);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // paintAll reads this resolution back as the writer's dpi.
        writer.setResolution(600);
        writer.setTitle(QStringLiteral("ReportPrinter Report"));
        writer.setCreator(QStringLiteral("VALORAMA"));
        if (!paintAll(doc, writer)) {
            if (error)
                *error = QStringLiteral("não foi possível gerar o PDF");
            return false;
        }
    }
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QString ReportRenderer::toPlainText(const ReportDocument &doc)
{
    QString out;
    for (int page = 0; page < doc.pages().size(); ++page) {
        // A form feed separates pages; none follows the last page.
        if (page > 0)
            out += QLatin1Char('\f');
        for (const QString &line : doc.pageLines(page))
            out += line + QLatin1Char('\n');
    }
    return out;
}

QString ReportRenderer::toHtml(const ReportDocument &doc, const QString &title)
{
    // The title is HTML-escaped. Each page becomes a pre block with a page break after it.
    QString out = QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\"><head><meta charset=\"utf-8\"><title>%1</title>"
                                 "<style>pre{font-family:'Lucida Console',monospace;page-break-after:always}</style>"
                                 "</head><body>\n")
                      .arg(title.toHtmlEscaped());
    for (int page = 0; page < doc.pages().size(); ++page) {
        out += QStringLiteral("<pre>");
        for (const QString &line : doc.pageLines(page))
            out += line.toHtmlEscaped() + QLatin1Char('\n');
        out += QStringLiteral("</pre>\n");
    }
    return out + QStringLiteral("</body></html>\n");
}

} // namespace valorama
