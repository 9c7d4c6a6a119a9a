/*
 * Prints the payment evolution through a ReportCanvas. First it hands the whole table to
 * describeTable. It then wraps the title in the title font and measures columns in characters. It
 * splits the columns into parts that fit the paper and derives rows per page. The first page holds
 * the heading and the chart, then each part gets its own pages, each headed by the title block and
 * the column titles. Canvas font, underline and bold are set before every measurement, because
 * textWidth and lineHeight follow the current font.
 */
#include "render/EvolutionListing.h"

#include "render/ReportCanvas.h"
#include "reports/ReportHeading.h"
#include "reports/ReportTable.h"
#include "render/PrintedTable.h"
#include "render/ListingRenderer.h"


#include <cmath>
#include <functional>

namespace valorama {

void EvolutionListing::print(ReportCanvas &canvas, const ReportTable &table, const ReportHeading &heading,
                             const QImage &chart, const ListingSettings &s)
{
    const QRectF area = canvas.pageArea();
    // The period appears only when the setting asks for it and at least one of its dates is valid.
    const std::optional<ListingPeriod> period
        = s.periodLine && (heading.periodStart.isValid() || heading.periodEnd.isValid())
        ? std::optional(ListingPeriod { heading.periodStart, heading.periodEnd })
        : std::nullopt;
    const QString issue = ListingRenderer::issueLine(period, heading.issued);
    const QString store = ListingRenderer::storeLine(heading);
    auto measure = [&](const QString &t) { return canvas.textWidth(t); };

    const int columns = int(table.columns.size());
    const int rows = int(table.rows.size());
    auto cell = [&](int row, int column) { return table.text(row, column); };
    auto title = [&](int column) { return table.columns[column].title; };

    PrintedTable whole;
    whole.storeLine = store;
    whole.title = ListingRenderer::titleText(heading);
    whole.headingLines << issue;
    whole.picture = chart;
    for (int c = 0; c < columns; ++c)
        whole.columns << PrintedTable::Column { title(c), c > 0 };
    for (int r = 0; r < rows; ++r) {
        QStringList line;
        for (int c = 0; c < columns; ++c)
            line << cell(r, c);
        whole.rows << line;
    }
    canvas.describeTable(whole);

    // Set before wrapping, because measure uses the canvas's current font.
    canvas.setFont(s.titleFont, s.titleSize);
    canvas.setUnderline(s.titleUnderline);
    canvas.setBold(s.titleBold);
    const QStringList titleLines
        = ListingRenderer::wrapped(ListingRenderer::titleText(heading), area.right() - s.titleLeft, measure);
    const double titleLineHeight = canvas.lineHeight();
    // Extra title lines push everything below them down. For example, 3 title lines give a shift
    // of 2 line heights.
    const double shift = titleLineHeight * qMax(0, int(titleLines.size()) - 1);

    // The table: each column as wide as its longest text; numbers right-aligned.
    QList<int> widths;
    for (int c = 0; c < columns; ++c) {
        // Widths are in characters. A title of 3 characters with a longest cell of 8 gives 8.
        int width = int(title(c).size());
        for (int r = 0; r < rows; ++r)
            width = qMax(width, int(cell(r, c).size()));
        widths << width;
    }
    // As many method columns as the paper's width holds, the label column first on each part:
    // many methods print as parts one after another instead of running off the page. Widths in
    // the body font's widest character.
    canvas.setFont(s.bodyFont, s.bodySize);
    canvas.setUnderline(false);
    canvas.setBold(false);
    // The widest single character across every text turns character counts into a distance, so the
    // fit errs on the wide side.
    double charWidth = canvas.textWidth(QStringLiteral("0"));
    for (int c = 0; c < columns; ++c) {
        for (const QChar ch : title(c))
            charWidth = qMax(charWidth, canvas.textWidth(QString(ch)));
        for (int r = 0; r < rows; ++r)
            for (const QChar ch : cell(r, c))
                charWidth = qMax(charWidth, canvas.textWidth(QString(ch)));
    }
    // room is how many such characters fit between the larger left margin and the right edge. qMax
    // guards against a zero width.
    const double room = (area.right() - qMax(s.bodyLeft, s.titleLeft)) / qMax(0.01, charWidth);
    QList<QList<int>> parts;
    {
        QList<int> part { 0 };
        int used = widths.value(0);
        for (int c = 1; c < columns; ++c) {
            const int need = 3 + widths[c];
            // Each part starts with column 0, and each added column costs 3 separator spaces plus
            // its width. The size check lets a part keep at least one column even when it
            // overflows. With room 40 and widths 10, 12, 12, 12: column 1 makes 25, column 2 makes
            // 40 and still fits, and column 3 would reach 55, so the parts are {0,1,2} and {0,3}.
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
    const double bodyLine = canvas.lineHeight();
    // Column titles sit 0.35 below bodyTop, plus the title shift.
    const double columnTitlesTop = s.bodyTop + 0.35 + shift;
    const int paperRows
        = bodyLine > 0 ? int(std::floor((area.bottom() - canvas.descent() - columnTitlesTop) / bodyLine + 1e-9)) : 1;
    // One of linesPerPage is taken by the column titles, and at least 1 row always fits. For
    // example, linesPerPage 50 with 40 rows fitting on paper gives 40.
    const int rowsPerPage = qMax(1, qMin(s.linesPerPage - 1, paperRows));
    // Rounds up, so 45 rows at 40 per page take 2 pages, and an empty table still takes 1.
    const int pagesPerPart = qMax(1, (rows + rowsPerPage - 1) / rowsPerPage);
    // The chart page plus every part's pages. For example, 2 parts of 2 pages each make 5 pages.
    const int pages = 1 + int(parts.size()) * pagesPerPart;
    int page = 0;

    auto titleLinesOfPage = [&] {
        // page increments on every call, so the printed number follows the order of the calls.
        ListingRenderer::printTitleBlock(canvas, s, titleLines, store, ++page, pages, titleLineHeight);
        canvas.gotoXY(s.titleLeft, s.bodyTop + shift);
        canvas.setFont(s.bodyFont, s.bodySize);
        canvas.setUnderline(false);
        canvas.setBold(false);
        canvas.printLeft(ListingRenderer::elided(issue, area.right() - s.titleLeft, measure), s.titleLeft);
    };

    // The chart's page: as wide as the margins leave, its proportions kept.
    titleLinesOfPage();
    if (!chart.isNull()) {
        const double top = s.bodyTop + shift + 0.5;
        const double width = qMax(1.0, area.right() - s.titleLeft);
        // For example, a width of 18 and an 800×400 chart give a height of 9. If only 6 is free,
        // the chart is drawn 12 wide and 6 high. qMax avoids dividing by zero.
        double height = width * chart.height() / qMax(1, chart.width());
        const double chartRoom = qMax(1.0, area.bottom() - top);
        double drawnWidth = width;
        if (height > chartRoom) {
            drawnWidth = width * chartRoom / height;
            height = chartRoom;
        }
        canvas.drawImage(QRectF(s.titleLeft, top, drawnWidth, height), chart);
    }

    auto line = [&](const QList<int> &part, const std::function<QString(int)> &text) {
        for (int c : part) {
            // The label column is padded on the right and the other columns on the left. The three
            // spaces match the 3 counted in need.
            const QString t = c == 0 ? text(c).leftJustified(widths[c]) : text(c).rightJustified(widths[c]);
            if (c == 0)
                canvas.printLeft(t, s.bodyLeft);
            else
                canvas.print(QStringLiteral("   ") + t);
        }
    };
    for (const QList<int> &part : std::as_const(parts)) {
        auto partHeading = [&] {
            // The chart page is already open, so every part page starts a new one.
            canvas.newPage();
            titleLinesOfPage();
            canvas.gotoXY(s.titleLeft, columnTitlesTop);
            canvas.setUnderline(s.columnsUnderline);
            canvas.setBold(s.columnsBold);
            line(part, title);
            canvas.setUnderline(false);
            canvas.setBold(false);
            canvas.newLine();
        };
        // With no rows, each part still prints its heading once, which matches pagesPerPart being
        // 1.
        if (rows == 0)
            partHeading();
        for (int r = 0; r < rows; ++r) {
            // A heading opens the first row and every rowsPerPage-th row after it.
            if (r % rowsPerPage == 0)
                partHeading();
            line(part, [&](int c) { return cell(r, c); });
            canvas.newLine();
            canvas.adjustLine();
        }
    }
}

} // namespace valorama
