/*
 * Fits one side's marks by trying font sizes from the given font's size downwards. At each size,
 * `wrap` lays out each mark, and `heightOf` checks whether the stacked marks fit the height. The
 * first size where every mark wraps and the stack fits wins. Failing all sizes, the smallest size
 * is used and names are elided.
 */
#include "render/PieMarkFitting.h"

#include <QFontMetricsF>

#include <optional>

namespace valorama {

namespace {

// The name's words on as few lines as the width allows, then the value; none when a word or
// the value is wider than the width.
std::optional<QStringList> wrap(const PieMarkFitting::Mark &mark, const QFontMetricsF &metrics, qreal width)
{
    // An empty name (a label without spaces) leaves the value alone on its line.
    const QString oneLine = mark.name.isEmpty() ? mark.value : mark.name + QLatin1Char(' ') + mark.value;
    if (metrics.horizontalAdvance(oneLine) <= width)
        return QStringList { oneLine };
    if (metrics.horizontalAdvance(mark.value) > width)
        return std::nullopt;
    QStringList lines;
    QString line;
    // Greedy wrapping: each word joins the current line while the line stays within the width.
    for (const QString &word : mark.name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (metrics.horizontalAdvance(longer) <= width) {
            line = longer;
            continue;
        }
        // Only a word too wide even alone reaches here with an empty line, so an empty line is
        // never pushed.
        if (metrics.horizontalAdvance(word) > width)
            return std::nullopt;
        lines << line;
        line = word;
    }
    if (!line.isEmpty())
        lines << line;
    lines << mark.value;
    return lines;
}

// Each mark takes its lines plus one gap. For example, marks of 1, 2 and 1 lines at spacing 12
// with gap 2 take 4×12 + 3×2 = 54.
qreal heightOf(const QList<QStringList> &lines, const QFontMetricsF &metrics, qreal gap)
{
    qreal h = 0;
    for (const QStringList &l : lines)
        h += l.size() * metrics.lineSpacing() + gap;
    return h;
}

} // namespace

PieMarkFitting::Mark PieMarkFitting::split(const QString &label)
{
    // Splits at the last space, so the value is the last word and any spaces stay in the name.
    const qsizetype space = label.lastIndexOf(QLatin1Char(' '));
    if (space < 0)
        return { QString(), label };
    return { label.left(space).trimmed(), label.mid(space + 1) };
}

PieMarkFitting::SideFit PieMarkFitting::fitSide(const QList<Mark> &marks, qreal width, qreal height, qreal gap,
                                                const QFont &font, qreal smallestPointSize)
{
    // A font sized in pixels reports no positive point size, so the steps start at the smallest
    // size.
    const qreal start = font.pointSizeF() > 0 ? font.pointSizeF() : smallestPointSize;
    // The 0.01 absorbs rounding in the half-point steps. A start of 9 tries 9, 8.5, … down to 6.
    for (qreal size = start; size >= smallestPointSize - 0.01; size -= 0.5) {
        SideFit fit;
        fit.font = font;
        fit.font.setPointSizeF(size);
        const QFontMetricsF metrics(fit.font);
        bool fits = true;
        for (const Mark &m : marks) {
            const std::optional<QStringList> lines = wrap(m, metrics, width);
            if (!lines) {
                fits = false;
                break;
            }
            fit.lines << *lines;
        }
        if (fits && heightOf(fit.lines, metrics, gap) <= height)
            return fit;
    }
    // The smallest size: one line each when the side has the height for it, the name cut short
    // to leave the value whole; else the name on a line of its own above the value.
    SideFit fit;
    fit.font = font;
    fit.font.setPointSizeF(smallestPointSize);
    const QFontMetricsF metrics(fit.font);
    // One line each also when even two lines per mark exceed the height. For example, 5 marks,
    // spacing 10, gap 2, height 50: 60 > 50 and 110 > 50, so one line each.
    const bool oneLineEach = marks.size() * (metrics.lineSpacing() + gap) <= height
        || 2 * marks.size() * metrics.lineSpacing() + marks.size() * gap > height;
    for (const Mark &m : marks) {
        if (const std::optional<QStringList> lines = wrap(m, metrics, width); lines && lines->size() <= 2) {
            fit.lines << *lines;
            continue;
        }
        const qreal valueWidth = metrics.horizontalAdvance(QLatin1Char(' ') + m.value);
        if (oneLineEach) {
            // The name gets the width left after " value". With none left it elides to empty and
            // the value stands alone.
            const QString name = metrics.elidedText(m.name, Qt::ElideRight, std::max<qreal>(0, width - valueWidth));
            fit.lines << QStringList { name.isEmpty() ? m.value : name + QLatin1Char(' ') + m.value };
        } else {
            fit.lines << QStringList { metrics.elidedText(m.name, Qt::ElideRight, width), m.value };
        }
        fit.elided = true;
    }
    return fit;
}

} // namespace valorama
