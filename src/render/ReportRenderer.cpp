/*
 * Draws a recorded ReportDocument on real outputs. drawPage is the shared core: it scales report
 * units to device dots and draws a page's images and then its texts. paintAll drives it page by
 * page on a paged device, and writePdf sets a PDF writer up for paintAll. toPlainText and toHtml
 * rebuild text from pageLines; toHtml prefers the tables the document described and builds HTML
 * tables from them.
 */
#include "render/ReportRenderer.h"

#include "render/ReportDocument.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>

namespace valorama {

void ReportRenderer::drawPage(const ReportDocument &doc, int page, QPainter &painter, double dotsPerInch)
{
    // Device dots per report unit; at 600 dpi with 1.77 units per inch that is about 339.
    const double scale = dotsPerInch / doc.layout().unitsPerInch;
    // Images are drawn first, so texts land on top of them.
    for (const ReportImageOp &op : doc.pages()[page].images) {
        const QRectF target(op.area.x() * scale, op.area.y() * scale, op.area.width() * scale,
                            op.area.height() * scale);
        painter.drawImage(target, op.image);
    }
    for (const ReportTextOp &op : doc.pages()[page].ops) {
        QFont font = ReportDocument::qfont(op.font);
        // Points relate to inches, not to the device: size the font in device pixels, and
        // stretch the whole pixels to the exact size, so that a text far along a line ends
        // where the layout measured it.
        const double exact = op.font.points / 72.0 * dotsPerInch;
        // Example: 10 points at 600 dpi is 83.33 pixels; the font gets 83, and the painter scales
        // by 83.33 / 83 ≈ 1.004 so the text's width matches the layout. The floor of 1 keeps a
        // tiny font from a zero pixel size.
        const int pixels = qMax(1, qRound(exact));
        font.setPixelSize(pixels);
        painter.setFont(font);
        // save/restore keeps each text's translation and scale from piling up on the next one.
        painter.save();
        painter.translate(op.x * scale, op.y * scale);
        painter.scale(exact / pixels, exact / pixels);
        // drawText's point is the baseline, matching the op's y.
        painter.drawText(QPointF(0, 0), op.text);
        painter.restore();
    }
}

bool ReportRenderer::paintAll(const ReportDocument &doc, QPagedPaintDevice &device,
                              const std::function<void(int)> &progress)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The horizontal dpi is used for both axes.
    const double dpi = device.logicalDpiX();
    for (int page = 0; page < doc.pages().size(); ++page) {
        // A new page goes in between pages, never before the first, which the device already has.
        if (page > 0)
            device.newPage();
        if (progress)
            progress(page + 1);
        drawPage(doc, page, painter, dpi);
    }
    // Also false when ending the painter fails.
    return painter.end(); // false when the device could not write the last of it
}

bool ReportRenderer::writePdf(const ReportDocument &doc, const QString &fileName, const QString &title, QString *error)
{
    // The writer draws into a file of ours, so that a disk that fills up shows when it is flushed.
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setPageSize(doc.layout().pageSize);
        // Zero margins put the painter's origin at the paper's corner; the layout's margins are
        // already part of every recorded position.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // 600 dpi sets the device resolution drawPage scales to.
        writer.setResolution(600);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("VALORAMA"));
        if (!paintAll(doc, writer)) {
            if (error)
                *error = QStringLiteral("não foi possível gerar o PDF");
            return false;
        }
    }
    // Checked after the writer's scope has closed, so every byte it produced has gone into the
    // file.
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
        // Pages are separated by a form feed, and every line, the last one included, ends with a
        // newline; an empty document gives an empty string.
        if (page > 0)
            out += QLatin1Char('\f');
        for (const QString &line : doc.pageLines(page))
            out += line + QLatin1Char('\n');
    }
    return out;
}

namespace {

QString htmlText(const QString &text)
{
    return text.toHtmlEscaped();
}

QString htmlCell(const char *tag, const QString &text, bool numeric)
{
    const QString name = QString::fromLatin1(tag);
    // The "number" class is right-aligned by toHtml's style sheet.
    return QLatin1Char('<') + name + (numeric ? QStringLiteral(" class=\"number\">") : QStringLiteral(">"))
        + htmlText(text) + QStringLiteral("</") + name + QLatin1Char('>');
}

QString htmlRow(const char *tag, const QStringList &cells, const QList<PrintedTable::Column> &columns)
{
    QString row = QStringLiteral("<tr>");
    // The row always has one cell per column: missing cells come out empty and extra cells are
    // dropped.
    for (int c = 0; c < columns.size(); ++c)
        row += htmlCell(tag, cells.value(c), columns[c].numeric);
    return row + QStringLiteral("</tr>\n");
}

QString htmlTable(const PrintedTable &table)
{
    QString out = QStringLiteral("<section>\n");
    if (!table.storeLine.isEmpty())
        out += QStringLiteral("<p class=\"heading\">") + htmlText(table.storeLine) + QStringLiteral("</p>\n");
    out += QStringLiteral("<h1>") + htmlText(table.title) + QStringLiteral("</h1>\n");
    for (const QString &line : table.headingLines)
        out += QStringLiteral("<p class=\"heading\">") + htmlText(line) + QStringLiteral("</p>\n");
    if (!table.picture.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The picture is embedded in the page as a base64 PNG data URI, so the HTML file stands
        // alone.
        table.picture.save(&buffer, "PNG");
        out += QStringLiteral("<p><img alt=\"") + htmlText(table.title)
            + QStringLiteral("\" src=\"data:image/png;base64,") + QString::fromLatin1(png.toBase64())
            + QStringLiteral("\"/></p>\n");
    }
    QStringList titles;
    for (const PrintedTable::Column &column : table.columns)
        titles << column.title;
    out += QStringLiteral("<table>\n<thead>") + htmlRow("th", titles, table.columns)
        + QStringLiteral("</thead>\n<tbody>\n");
    for (const QStringList &row : table.rows)
        out += htmlRow("td", row, table.columns);
    // The empty text spans every column, at least one, and shows only when there are no rows.
    if (table.rows.isEmpty() && !table.emptyText.isEmpty())
        out += QStringLiteral("<tr><td colspan=\"%1\">").arg(qMax(1, int(table.columns.size())))
            + htmlText(table.emptyText) + QStringLiteral("</td></tr>\n");
    out += QStringLiteral("</tbody>\n");
    // The total shows only beside at least one row, so an empty listing has no total line.
    if (!table.totalRow.isEmpty() && !table.rows.isEmpty())
        out += QStringLiteral("<tfoot>") + htmlRow("td", table.totalRow, table.columns) + QStringLiteral("</tfoot>\n");
    return out + QStringLiteral("</table>\n</section>\n");
}

} // namespace

QString ReportRenderer::toHtml(const ReportDocument &doc, const QString &title)
{
    // One table the browser paginates itself: its heading row on every printed page, the total
    // once at the end, no page breaks of ours that would leave blank pages behind.
    QString out
        = QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\"><head><meta charset=\"utf-8\"/><title>%1</title>\n"
                         "<style>\n"
                         "body{font-family:'Lucida Console','DejaVu Sans Mono',monospace;font-size:10pt}\n"
                         "h1{font-size:13pt;margin:.2em 0}\n"
                         "p{margin:0}\n"
                         ".heading,pre{white-space:pre-wrap;overflow-wrap:anywhere}\n"
                         "table{border-collapse:collapse;margin-top:.6em}\n"
                         "th,td{padding:1px .8em;text-align:left;vertical-align:top}\n"
                         "th{border-bottom:1px solid}\n"
                         ".number{text-align:right;white-space:nowrap}\n"
                         "tfoot td{border-top:1px solid;font-weight:bold}\n"
                         "img{max-width:100%}\n"
                         "@page{margin:12mm;@bottom-right{content:\"Página \" counter(page) \" de \" counter(pages)}}\n"
                         "@media print{thead{display:table-header-group}tfoot{display:table-row-group}"
                         "tr{break-inside:avoid}section+section{break-before:page}}\n"
                         "</style></head><body>\n")
              .arg(title.toHtmlEscaped());
    // Any described table wins: the recorded pages are then left out of the HTML.
    if (!doc.tables().isEmpty()) {
        for (const PrintedTable &table : doc.tables())
            out += htmlTable(table);
        return out + QStringLiteral("</body></html>\n");
    }
    for (int page = 0; page < doc.pages().size(); ++page) {
        // Without tables, each page becomes a preformatted block, and every block after the first
        // starts a new printed page.
        out += page == 0 ? QStringLiteral("<pre>") : QStringLiteral("<pre style=\"break-before:page\">");
        for (const QString &line : doc.pageLines(page))
            out += line.toHtmlEscaped() + QLatin1Char('\n');
        out += QStringLiteral("</pre>\n");
    }
    return out + QStringLiteral("</body></html>\n");
}

} // namespace valorama
