/*
 * Prints a payment-evolution listing, starting with the title lines and the chart scaled onto the
 * first page. The table follows on new pages. Column widths are measured in characters over the
 * header and every cell. When the columns exceed the paper width, they are split into parts that
 * each repeat the label column and are printed one after another. Each part reprints the title and
 * column headings every rowsPerPage rows.
 */
#include "reports/payments/EvolutionListing.h"

#include "platform/printing/ReportCanvas.h"
#include "reports/payments/PaymentListing.h"

#include <QAbstractItemModel>

#include <functional>

namespace valorama {

void EvolutionListing::print(ReportCanvas &canvas, const QAbstractItemModel &table, const QString &title,
                             const ListingPeriod &period, const QDate &today, const QImage &chart, const ListingSettings &s,
                             const QSizeF &paperInches, double unitsPerInch)
{
    // The page size is in canvas units, the paper's inches times unitsPerInch.
    const QSizeF pageSize = paperInches * unitsPerInch;
    auto titleLines = [&] {
        canvas.setFont(s.titleFont, s.titleSize);
        canvas.setUnderline(s.titleUnderline);
        canvas.setBold(s.titleBold);
        canvas.home();
        canvas.printLeft(title, s.titleLeft);
        canvas.gotoXY(s.titleLeft, s.bodyTop);
        canvas.setFont(s.bodyFont, s.bodySize);
        canvas.setUnderline(false);
        canvas.setBold(false);
        canvas.printLeft(PaymentListing::issueLine(s.periodLine ? std::optional(period) : std::nullopt, today),
                         s.titleLeft);
    };

    // The chart's page: as wide as the margins leave, its proportions kept.
    titleLines();
    if (!chart.isNull()) {
        // The chart fills the width between the margins at its aspect ratio and shrinks both sides
        // if too tall. For example, width 7 and an 800×600 image give height 5.25; with room 4 it
        // draws 5.33 by 4.
        const double top = s.bodyTop + 0.5;
        const double width = qMax(1.0, pageSize.width() - 2 * s.titleLeft);
        double height = width * chart.height() / qMax(1, chart.width());
        const double room = qMax(1.0, pageSize.height() - top - 1.0);
        double drawnWidth = width;
        if (height > room) {
            drawnWidth = width * room / height;
            height = room;
        }
        canvas.drawImage(QRectF(s.titleLeft, top, drawnWidth, height), chart);
    }

    // The table: each column as wide as its longest text; numbers right-aligned.
    const int columns = table.columnCount();
    const int rows = table.rowCount();
    auto cell = [&](int row, int column) { return table.index(row, column).data().toString(); };
    QList<int> widths;
    for (int c = 0; c < columns; ++c) {
        int width = int(table.headerData(c, Qt::Horizontal).toString().size());
        for (int r = 0; r < rows; ++r)
            width = qMax(width, int(cell(r, c).size()));
        widths << width;
    }
    // As many method columns as the paper's width holds, the label column first on each part:
    // many methods print as parts one after another instead of running off the page. Widths in
    // characters of the body font, 0.6 of its size wide as in the fixed-pitch fonts.
    const double charWidth = s.bodySize * 0.6 / 72.0 * unitsPerInch;
    // Dividing the usable width by one character's width gives room in characters. qMax guards
    // against a zero body size.
    const double room = (paperInches.width() * unitsPerInch - s.bodyLeft - 1.0) / qMax(0.01, charWidth);
    QList<QList<int>> parts;
    {
        QList<int> part { 0 };
        int used = widths.value(0);
        for (int c = 1; c < columns; ++c) {
            const int need = 3 + widths[c];
            // The size check forces each part to take at least one column beside the label, even
            // when that column alone overflows the room. For example, with widths 20, 15, 15, 15
            // and room 60, the parts are {0, 1, 2} and {0, 3}.
            if (part.size() > 1 && used + need > room) {
                parts << part;
                part = { 0 };
                used = widths[0];
            }
            part << c;
            used += need;
        }
        parts << part;
    }
    auto line = [&](const QList<int> &part, const std::function<QString(int)> &text) {
        for (int c : part) {
            const QString t = c == 0 ? text(c).leftJustified(widths[c]) : text(c).rightJustified(widths[c]);
            if (c == 0)
                canvas.printLeft(t, s.bodyLeft);
            else
                canvas.print(QStringLiteral("   ") + t);
        }
    };
    // One line of each page is left for the column headings, and a page always holds at least one
    // row.
    const int rowsPerPage = qMax(1, s.linesPerPage - 1);
    for (const QList<int> &part : std::as_const(parts)) {
        auto heading = [&] {
            canvas.newPage();
            titleLines();
            canvas.gotoXY(s.titleLeft, s.bodyTop + 0.35);
            canvas.setUnderline(s.columnsUnderline);
            canvas.setBold(s.columnsBold);
            line(part, [&](int c) { return table.headerData(c, Qt::Horizontal).toString(); });
            canvas.setUnderline(false);
            canvas.setBold(false);
            canvas.newLine();
        };
        for (int r = 0; r < rows; ++r) {
            // Each part's first row starts a new page, so the table never shares the chart's page.
            // With no rows, only the chart page is printed.
            if (r % rowsPerPage == 0)
                heading();
            line(part, [&](int c) { return cell(r, c); });
            canvas.newLine();
            canvas.adjustLine();
        }
    }
}

} // namespace valorama
