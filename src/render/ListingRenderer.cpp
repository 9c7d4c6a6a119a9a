#include "render/ListingRenderer.h"

#include "core/Formats.h"
#include "render/PrintedTable.h"
#include "render/ReportCanvas.h"

#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace valorama {

namespace {

const QString Ellipsis = QStringLiteral("…");
// The suite's gap between two columns; it narrows to one space only when nothing else helps.
constexpr int ColumnGap = 3;
// A text column cut shorter than this says too little; values and their titles give way first.
constexpr int ShortestCutText = 4;

// A text as wide as the column: padded, or cut with "…" (values are never wider than theirs).
QString fitted(const QString &text, int width)
{
    if (text.size() <= width)
        return text.leftJustified(width, QLatin1Char(' '), false);
    if (width <= 0)
        return {};
    return text.left(width - 1) + Ellipsis;
}

int lineLength(const QList<int> &widths, int gap)
{
    int total = 0;
    for (int w : widths)
        total += w;
    return total + gap * qMax(0, int(widths.size()) - 1);
}

// The columns' widths within room characters: text columns give way first, the widest ones
// down to the next (each kept to at least ShortestCutText); then the values' titles down to
// their values; last, the gap between the columns. Values are never cut: a table whose values
// alone are wider than the room stays wider.
QList<int> fittedWidths(const QList<int> &natural, const QList<int> &valueOnly, const QList<bool> &isText, int room,
                        int *gap)
{
    auto fitTexts = [&](QList<int> widths, int g) {
        int widest = 0;
        for (int c = 0; c < widths.size(); ++c)
            if (isText[c])
                widest = qMax(widest, widths[c]);
        for (int level = widest; lineLength(widths, g) > room && level > 0; --level)
            for (int c = 0; c < widths.size(); ++c)
                if (isText[c])
                    widths[c] = qMax(qMin(natural[c], ShortestCutText), qMin(widths[c], level));
        // What the last step left over goes back to the columns cut, the narrowest first, so
        // that a short one comes out whole.
        for (int spare = room - lineLength(widths, g); spare > 0;) {
            int narrowest = -1;
            for (int c = 0; c < widths.size(); ++c)
                if (isText[c] && widths[c] < natural[c] && (narrowest < 0 || widths[c] < widths[narrowest]))
                    narrowest = c;
            if (narrowest < 0)
                break;
            ++widths[narrowest];
            --spare;
        }
        return widths;
    };
    *gap = ColumnGap;
    QList<int> widths = fitTexts(natural, *gap);
    if (lineLength(widths, *gap) <= room)
        return widths;
    QList<int> titlesCut = natural;
    for (int c = 0; c < natural.size(); ++c)
        if (!isText[c])
            titlesCut[c] = qMax(1, valueOnly[c]);
    // The freed room goes back to the texts.
    QList<int> values = titlesCut;
    for (int c = 0; c < natural.size(); ++c)
        if (isText[c])
            values[c] = natural[c];
    widths = fitTexts(values, *gap);
    if (lineLength(widths, *gap) <= room)
        return widths;
    *gap = 1;
    return fitTexts(values, *gap);
}

// The issue line of a page, at the body's top (moved down as far as the title took more lines),
// in the body font.
void PrintPageHeading(ReportCanvas &canvas, const ListingSettings &s,
                      const std::function<std::optional<ListingPeriod>()> &storedPeriod, const QDate &today,
                      double shift, double right)
{
    const std::optional<ListingPeriod> period = s.periodLine && storedPeriod ? storedPeriod() : std::nullopt;
    canvas.gotoXY(s.titleLeft, s.bodyTop + shift);
    canvas.setFont(s.bodyFont, s.bodySize);
    canvas.setUnderline(false);
    canvas.setBold(false);
    canvas.printLeft(ListingRenderer::elided(ListingRenderer::issueLine(period, today), right - s.titleLeft,
                                            [&](const QString &t) { return canvas.textWidth(t); }),
                     s.titleLeft);
}

} // namespace

QString ListingRenderer::issueLine(const std::optional<ListingPeriod> &period, const QDate &today)
{
    if (!period)
        return (QStringLiteral("Data Emissão: ") + Formats::date(today)).left(150);
    return (QStringLiteral("Período: ") + Formats::date(period->start) + QStringLiteral(" a ")
            + Formats::date(period->end) + QStringLiteral("    Data Emissão: ") + Formats::date(today))
        .left(150);
}

QString ListingRenderer::storeLine(const ReportHeading &heading)
{
    const QString cnpj = heading.storeCnpj.trimmed();
    static const QRegularExpression fourteenDigits(QStringLiteral("^[0-9]{14}$"));
    const QString shownCnpj = fourteenDigits.match(cnpj).hasMatch() ? FormatCnpj(cnpj) : cnpj;
    const QString name = heading.storeName.trimmed();
    if (shownCnpj.isEmpty())
        return name;
    const QString cnpjText = QStringLiteral("CNPJ: ") + shownCnpj;
    return name.isEmpty() ? cnpjText : name + QStringLiteral("    ") + cnpjText;
}

QString ListingRenderer::pageText(int page, int pages)
{
    return QStringLiteral("Página %1 de %2").arg(page).arg(pages);
}

QString ListingRenderer::titleText(const ReportHeading &heading)
{
    QStringList said { heading.position, heading.comparison };
    said.removeAll(QString());
    return said.isEmpty() ? heading.title
                          : heading.title + QStringLiteral(" (") + said.join(QStringLiteral("; ")) + QLatin1Char(')');
}

QString ListingRenderer::elided(const QString &text, double width, const std::function<double(const QString &)> &measure)
{
    if (measure(text) <= width)
        return text;
    for (qsizetype keep = text.size() - 1; keep > 0; --keep) {
        const QString cut = text.left(keep).trimmed() + Ellipsis;
        if (measure(cut) <= width)
            return cut;
    }
    return measure(Ellipsis) <= width ? Ellipsis : QString();
}

QStringList ListingRenderer::wrapped(const QString &text, double width,
                                    const std::function<double(const QString &)> &measure)
{
    if (measure(text) <= width)
        return { text };
    QStringList lines;
    QString line;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (measure(longer) <= width) {
            line = longer;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        line = elided(word, width, measure);
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

void ListingRenderer::printTitleBlock(ReportCanvas &canvas, const ListingSettings &s, const QStringList &titleLines,
                                     const QString &store, int page, int pages, double titleLineHeight)
{
    canvas.setFont(s.titleFont, s.titleSize);
    canvas.setUnderline(false);
    canvas.setBold(false);
    canvas.setUnderline(s.titleUnderline);
    canvas.setBold(s.titleBold);
    canvas.home();
    const double titleBaseline = canvas.position().y();
    for (int l = 0; l < titleLines.size(); ++l) {
        if (l > 0)
            canvas.newLine();
        canvas.printLeft(titleLines[l], s.titleLeft);
    }
    printTopLine(canvas, s, store, page, pages, titleBaseline, titleLineHeight);
}

void ListingRenderer::printTopLine(ReportCanvas &canvas, const ListingSettings &s, const QString &store, int page,
                                  int pages, double titleBaseline, double titleLineHeight)
{
    canvas.setFont(s.bodyFont, s.bodySize);
    canvas.setUnderline(false);
    canvas.setBold(false);
    const double right = canvas.pageArea().right();
    const double y = titleBaseline - titleLineHeight;
    auto measure = [&](const QString &t) { return canvas.textWidth(t); };
    const QString number = pageText(page, pages);
    // At the right margin, on whole characters from the left so that the text output keeps it there.
    const double space = canvas.textWidth(QStringLiteral(" "));
    double numberLeft = right - canvas.textWidth(number);
    if (space > 0) {
        const double onGrid = s.titleLeft + std::floor((numberLeft - s.titleLeft) / space + 1e-9) * space;
        numberLeft = qMin(numberLeft, onGrid);
    }
    canvas.gotoXY(s.titleLeft, y);
    if (!store.isEmpty())
        canvas.printLeft(elided(store, numberLeft - s.titleLeft - 3 * space, measure), s.titleLeft);
    canvas.printLeft(number, qMax(s.titleLeft, numberLeft));
}

void ListingRenderer::PrintGridListing(ReportCanvas &canvas, const ReportTable &grid,
                                       const QStringList &numberFormats, const ListingSettingsTexts &texts,
                                       const ReportHeading &heading,
                                       const std::function<std::optional<ListingPeriod>()> &storedPeriod)
{
    const ListingSettings s = ListingSettings::read(texts);
    const QList<ReportTable::Column> &columns = grid.columns;

    // The text of a column on a row, in the column's number format when it has one.
    QList<QStringList> cells;
    for (const QList<ReportTable::Cell> &row : grid.rows) {
        QStringList line;
        for (int c = 0; c < columns.size(); ++c) {
            QString text = row.value(c).text;
            const QString format = numberFormats.value(c);
            if (!format.isEmpty()) {
                if (auto d = Decimal::parse(text, 8))
                    text = d->format(format);
                text = text.rightJustified(int(columns[c].title.size()), QLatin1Char(' '));
            }
            line << text;
        }
        cells << line;
    }
    const bool withTotal = !grid.totalRow.isEmpty() && !cells.isEmpty();

    // What the columns hold: values (numbers, dates) are never cut, texts may be.
    QList<bool> isText;
    QList<bool> isNumber;
    for (const ReportTable::Column &column : columns) {
        isText << !column.value;
        isNumber << column.numeric;
    }
    // A text column of codes (order numbers "01.1234", digits and signs only) is a value too.
    static const QRegularExpression code(QStringLiteral("^[0-9.,:/ -]*$"));
    for (int c = 0; c < columns.size(); ++c) {
        if (!isText[c])
            continue;
        bool codes = true;
        for (const QStringList &line : std::as_const(cells))
            codes = codes && code.match(line[c]).hasMatch();
        isText[c] = !codes || cells.isEmpty();
    }
    QStringList titles;
    for (const ReportTable::Column &column : columns) {
        QString title = column.title;
        while (title.startsWith(QLatin1Char(' ')))
            title.remove(0, 1);
        titles << title;
    }

    // The table whole, for the outputs that keep tables.
    PrintedTable table;
    table.storeLine = storeLine(heading);
    table.title = heading.title;
    if (!heading.position.isEmpty())
        table.headingLines << heading.position;
    if (!heading.comparison.isEmpty())
        table.headingLines << heading.comparison;
    const std::optional<ListingPeriod> firstPeriod = s.periodLine && storedPeriod ? storedPeriod() : std::nullopt;
    table.headingLines << issueLine(firstPeriod, heading.issued);
    for (int c = 0; c < columns.size(); ++c)
        table.columns << PrintedTable::Column { titles[c], isNumber[c] };
    for (const QStringList &line : std::as_const(cells)) {
        QStringList whole;
        for (const QString &cell : line)
            whole << cell.trimmed();
        table.rows << whole;
    }
    table.totalRow = grid.totalRow;
    table.emptyText = grid.emptyText;
    canvas.describeTable(table);

    // Column widths, once: the title as the grid shows it, or the longest text of the column.
    QList<int> natural;
    QList<int> valueOnly;
    for (int c = 0; c < columns.size(); ++c) {
        int widest = 0;
        for (const QStringList &line : std::as_const(cells))
            widest = qMax(widest, int(line[c].size()));
        if (withTotal)
            widest = qMax(widest, int(grid.totalRow.value(c).size()));
        valueOnly << widest;
        natural << qMax(int(columns[c].title.size()), widest);
    }

    // The room on the paper, in characters of the body font: as wide as its widest character,
    // so that a font of uneven widths stays inside too.
    canvas.setFont(s.bodyFont, s.bodySize);
    canvas.setUnderline(false);
    canvas.setBold(false);
    const QRectF area = canvas.pageArea();
    double charWidth = canvas.textWidth(QStringLiteral(" "));
    {
        QSet<QChar> used { QLatin1Char('-'), Ellipsis.at(0) };
        auto take = [&used](const QString &text) {
            for (const QChar ch : text)
                used.insert(ch);
        };
        for (const QStringList &line : std::as_const(cells))
            for (const QString &cell : line)
                take(cell);
        for (const QString &title : std::as_const(titles))
            take(title);
        for (const QString &text : grid.totalRow)
            take(text);
        for (const QChar ch : std::as_const(used))
            charWidth = qMax(charWidth, canvas.textWidth(QString(ch)));
    }
    const double tableLeft = qMax(s.titleLeft, s.bodyLeft);
    const int room = charWidth > 0 ? int(std::floor((area.right() - tableLeft) / charWidth + 1e-9)) : 0;
    int gap = ColumnGap;
    const QList<int> widths = fittedWidths(natural, valueOnly, isText, room, &gap);
    const QString gapText(gap, QLatin1Char(' '));
    const int tableWidth = lineLength(widths, gap);
    const QString emptyText = ListingRenderer::elided(grid.emptyText, area.right() - s.bodyLeft,
                                                     [&](const QString &t) { return canvas.textWidth(t); });

    // The title, wrapped when longer than the line: what follows moves down by its extra lines.
    canvas.setFont(s.titleFont, s.titleSize);
    canvas.setUnderline(s.titleUnderline);
    canvas.setBold(s.titleBold);
    const QStringList titleLines = wrapped(titleText(heading), area.right() - s.titleLeft,
                                           [&](const QString &t) { return canvas.textWidth(t); });
    const double titleLineHeight = canvas.lineHeight();
    const double shift = titleLineHeight * qMax(0, int(titleLines.size()) - 1);
    const double columnTitlesTop = s.bodyTop + 0.35 + shift;

    // Rows a page: "Linhas por Pagina" less the heading's line, and no more than the paper holds
    // above its bottom margin; at least one.
    canvas.setFont(s.bodyFont, s.bodySize);
    const double bodyLine = canvas.lineHeight();
    const int paperRows
        = bodyLine > 0 ? int(std::floor((area.bottom() - canvas.descent() - columnTitlesTop) / bodyLine + 1e-9)) : 1;
    const int rowsPerPage = qMax(1, qMin(s.linesPerPage - 1, paperRows));
    const int rowCount = int(cells.size());
    // The rule and the total stay under the last row when the paper has room for them there.
    const int rowPages = qMax(1, (rowCount + rowsPerPage - 1) / rowsPerPage);
    const int lastPageRows = rowCount == 0 ? 1 : rowCount - (rowPages - 1) * rowsPerPage;
    const bool totalOnPageOfItsOwn = withTotal && lastPageRows + 2 > qMax(rowsPerPage, paperRows);
    const int pages = rowPages + (totalOnPageOfItsOwn ? 1 : 0);

    int page = 0;
    auto pageHeading = [&] {
        printTitleBlock(canvas, s, titleLines, table.storeLine, ++page, pages, titleLineHeight);
        PrintPageHeading(canvas, s, storedPeriod, heading.issued, shift, area.right());
        canvas.gotoXY(s.titleLeft, columnTitlesTop);
        canvas.setFont(s.bodyFont, s.bodySize);
        canvas.setUnderline(false);
        canvas.setBold(false);
        canvas.setUnderline(s.columnsUnderline);
        canvas.setBold(s.columnsBold);
        for (int c = 0; c < columns.size(); ++c) {
            const QString title = fitted(titles[c], widths[c]);
            canvas.print(c == 0 ? title : gapText + title);
        }
        canvas.setUnderline(false);
        canvas.setBold(false);
    };
    auto printLine = [&](const QStringList &line) {
        for (int c = 0; c < columns.size(); ++c) {
            const QString text = fitted(line.value(c), widths[c]);
            if (c == 0)
                canvas.printLeft(text, s.bodyLeft);
            else
                canvas.print(gapText + text);
        }
    };

    pageHeading();
    canvas.newLine();
    if (rowCount == 0)
        canvas.printLeft(emptyText, s.bodyLeft);
    int lineCounter = 0;
    for (int r = 0; r < rowCount; ++r) {
        printLine(cells[r]);
        ++lineCounter;
        // A full page breaks only when rows remain: no trailing page of headings alone.
        if (lineCounter >= rowsPerPage && r + 1 < rowCount) {
            canvas.newPage();
            pageHeading();
            lineCounter = 0;
        }
        canvas.newLine();
        canvas.adjustLine();
    }
    if (withTotal) {
        if (totalOnPageOfItsOwn) {
            canvas.newPage();
            pageHeading();
            canvas.newLine();
        }
        canvas.printLeft(QString(tableWidth, QLatin1Char('-')), s.bodyLeft);
        canvas.newLine();
        printLine(grid.totalRow);
        canvas.newLine();
    }
}

} // namespace valorama
