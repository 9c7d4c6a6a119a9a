#include "reports/payments/EvolutionListing.h"

#include "platform/printing/ReportCanvas.h"

#include <QAbstractItemModel>

#include <functional>

namespace valorama {

void EvolutionListing::print(ReportCanvas &canvas, const QAbstractItemModel &table, const QString &title,
                             const QString &periodLine, const QImage &chart, const ListingSettings &s,
                             const QSizeF &pageSize)
{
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
        canvas.printLeft(periodLine, s.titleLeft);
    };

    // The chart's page: as wide as the margins leave, its proportions kept.
    titleLines();
    if (!chart.isNull()) {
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
    auto line = [&](const std::function<QString(int)> &text) {
        for (int c = 0; c < columns; ++c) {
            const QString t = c == 0 ? text(c).leftJustified(widths[c]) : text(c).rightJustified(widths[c]);
            if (c == 0)
                canvas.printLeft(t, s.bodyLeft);
            else
                canvas.print(QStringLiteral("   ") + t);
        }
    };
    auto heading = [&] {
        canvas.newPage();
        titleLines();
        canvas.gotoXY(s.titleLeft, s.bodyTop + 0.35);
        canvas.setUnderline(s.columnsUnderline);
        canvas.setBold(s.columnsBold);
        line([&](int c) { return table.headerData(c, Qt::Horizontal).toString(); });
        canvas.setUnderline(false);
        canvas.setBold(false);
        canvas.newLine();
    };
    const int rowsPerPage = qMax(1, s.linesPerPage - 1);
    for (int r = 0; r < rows; ++r) {
        if (r % rowsPerPage == 0)
            heading();
        line([&](int c) { return cell(r, c); });
        canvas.newLine();
        canvas.adjustLine();
    }
}

} // namespace valorama
