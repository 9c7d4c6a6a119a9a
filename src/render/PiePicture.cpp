#include "render/PiePicture.h"

#include "reports/payments/PaymentResult.h"

#include "render/PieLabelLayout.h"
#include "render/PieMarkFitting.h"
#include "render/ResultChartBackground.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace valorama {

namespace {

// The window's chart, measured: the layout keeps 9 px round the background, the chart's own
// margins 2 px above the title, and the plot half a pixel inside what the title leaves.
constexpr qreal LayoutMargin = 9;
constexpr qreal TopMargin = 2;
constexpr qreal PlotInset = 0.5;
constexpr qreal PieSize = 0.55; // room beside the pie for the marks
constexpr qreal MarkGap = 2; // between two marks, as the layout keeps it
constexpr qreal SmallestPointSize = 6; // still readable on paper and on screen

const QString &title()
{
    static const QString text = QStringLiteral("Valores por Forma de Pagamento (R$)");
    return text;
}

QFont titleFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(19);
    return font;
}

// The picture's lines: the title bold, the others as the panel's period line.
QFont pictureLineFont(int line)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(line == 0 ? 15 : 13);
    font.setBold(line == 0);
    return font;
}

constexpr qreal PicturePadding = 6;

// The height the lines take above the chart.
qreal pictureBand(const QStringList &lines)
{
    qreal band = 2 * PicturePadding;
    for (int l = 0; l < lines.size(); ++l)
        band += QFontMetricsF(pictureLineFont(l)).height() + 2;
    return band;
}

// Inside the layout's margins: the background's rectangle.
QRectF backgroundRect(const QRectF &area)
{
    return area.adjusted(LayoutMargin, LayoutMargin, -LayoutMargin, -LayoutMargin);
}

QRectF contentRect(const QRectF &area)
{
    return backgroundRect(area).adjusted(0, TopMargin, 0, 0);
}

// What a value counts for in the pie: nothing below zero, nothing that is not a number.
qreal counted(qreal value)
{
    return std::isfinite(value) && value > 0 ? value : 0;
}

struct Drawn
{
    int index; // in the slices as given
    qreal start; // degrees, clockwise from twelve o'clock
    qreal span;
    QColor colour;
};

// The slices as the window's chart orders and colours them; empty when they add up to nothing.
QList<Drawn> drawnSlices(const QList<PiePicture::Slice> &slices)
{
    QList<int> order(slices.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return counted(slices[a].value) < counted(slices[b].value); });
    qreal sum = 0;
    for (const PiePicture::Slice &s : slices)
        sum += counted(s.value);
    if (!(sum > 0) || !std::isfinite(sum))
        return {};
    const QList<QColor> &colours = PiePicture::palette();
    QList<Drawn> out;
    qreal start = 0;
    for (int k = 0; k < order.size(); ++k) {
        const qreal span = counted(slices[order[k]].value) / sum * 360;
        out.append({ order[k], start, span, colours[k % colours.size()] });
        start += span;
    }
    return out;
}

struct Mark
{
    QStringList lines;
    QFont font;
    PieLabelLayout::Placement placement;
};

// Each side's marks fitted to the room beside the pie, then placed so that none covers another.
QList<Mark> layOutMarks(const QRectF &area, const QList<PiePicture::Slice> &slices, const QList<Drawn> &drawn)
{
    const PiePicture::PieGeometry pie = PiePicture::pieGeometry(area);
    // The marks may use the chart's whole width, below its title.
    const QRectF bounds = area.adjusted(4, pie.plot.top() - area.top(), -4, -4);
    QList<Mark> marks(drawn.size());
    for (const bool right : { true, false }) {
        QList<int> side;
        QList<PieMarkFitting::Mark> texts;
        for (int k = 0; k < drawn.size(); ++k) {
            if (PieLabelLayout::onRightSide(drawn[k].start + drawn[k].span / 2) != right)
                continue;
            side << k;
            texts << PieMarkFitting::split(slices[drawn[k].index].label);
        }
        if (side.isEmpty())
            continue;
        const PieMarkFitting::SideFit fit
            = PieMarkFitting::fitSide(texts, PieLabelLayout::room(bounds, pie.center, pie.radius, right) - 2,
                                      bounds.height(), MarkGap, QFont(), SmallestPointSize);
        for (int j = 0; j < side.size(); ++j) {
            marks[side[j]].lines = fit.lines[j];
            marks[side[j]].font = fit.font;
        }
    }
    QList<PieLabelLayout::Slice> input;
    for (int k = 0; k < drawn.size(); ++k) {
        const QFontMetricsF metrics(marks[k].font);
        qreal width = 0;
        for (const QString &line : std::as_const(marks[k].lines))
            width = std::max(width, metrics.horizontalAdvance(line));
        input.append({ drawn[k].start + drawn[k].span / 2,
                       QSizeF(width + 2, marks[k].lines.size() * metrics.lineSpacing()) });
    }
    const QList<PieLabelLayout::Placement> placed = PieLabelLayout::layout(bounds, pie.center, pie.radius, input);
    for (int k = 0; k < drawn.size(); ++k)
        marks[k].placement = placed[k];
    return marks;
}

} // namespace

const QList<QColor> &PiePicture::palette()
{
    // Distinct colours, as a chart of a few payment methods reads best.
    static const QList<QColor> colours
        = { QColor(255, 0, 0),     QColor(0, 160, 0),     QColor(255, 255, 0), QColor(0, 0, 255),
            QColor(255, 255, 255), QColor(128, 128, 128), QColor(255, 0, 255), QColor(0, 128, 128),
            QColor(0, 0, 128),     QColor(128, 0, 0),     QColor(0, 255, 0) };
    return colours;
}

PiePicture::PieGeometry PiePicture::pieGeometry(const QRectF &area)
{
    const QRectF content = contentRect(area);
    const qreal titleHeight = std::ceil(QFontMetricsF(titleFont()).height()) + 2;
    PieGeometry g;
    g.plot = content.adjusted(PlotInset, titleHeight + 1 + PlotInset, -PlotInset, -PlotInset);
    g.center = g.plot.center();
    g.radius = std::max<qreal>(0, std::min(g.plot.width(), g.plot.height()) * PieSize / 2);
    return g;
}

QList<QRectF> PiePicture::markRects(const QRectF &area, const QList<Slice> &slices)
{
    const QList<Drawn> drawn = drawnSlices(slices);
    if (drawn.isEmpty())
        return {};
    const QList<Mark> marks = layOutMarks(area, slices, drawn);
    QList<QRectF> rects(slices.size());
    for (int k = 0; k < drawn.size(); ++k)
        rects[drawn[k].index] = marks[k].placement.label;
    return rects;
}

void PiePicture::paintChart(QPainter &painter, const QRectF &area, const QList<Slice> &slices,
                            const QString &chartTitle)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(area, Qt::white);
    const QRectF background = backgroundRect(area);
    if (background.width() <= 0 || background.height() <= 0) {
        painter.restore();
        return;
    }
    painter.fillRect(background, resultChartBackground());

    const QRectF content = contentRect(area);
    const QFont font = titleFont();
    const QFontMetricsF titleMetrics(font);
    const QString shown = titleMetrics.elidedText(chartTitle.isEmpty() ? title() : chartTitle, Qt::ElideRight, std::max<qreal>(0, content.width() - 2));
    const qreal titleWidth = titleMetrics.horizontalAdvance(shown);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPointF(content.center().x() - titleWidth / 2 - 0.5, content.top() + 0.5 + titleMetrics.ascent()),
                     shown);

    const QList<Drawn> drawn = drawnSlices(slices);
    const PieGeometry pie = pieGeometry(area);
    if (drawn.isEmpty() || pie.radius <= 0) {
        painter.restore();
        return;
    }
    const QRectF circle(pie.center - QPointF(pie.radius, pie.radius), QSizeF(2 * pie.radius, 2 * pie.radius));
    painter.setPen(QPen(Qt::black, 1));
    for (const Drawn &d : drawn) {
        if (d.span <= 0)
            continue;
        painter.setBrush(d.colour);
        if (d.span >= 360) { // one slice: the whole disc, without a seam to the centre
            painter.drawEllipse(circle);
            continue;
        }
        // QPainterPath counts anticlockwise from three o'clock.
        QPainterPath path(pie.center);
        path.arcTo(circle, 90 - d.start, -d.span);
        path.closeSubpath();
        painter.drawPath(path);
    }

    const QList<Mark> marks = layOutMarks(area, slices, drawn);
    painter.setBrush(Qt::NoBrush);
    for (const Mark &m : marks)
        painter.drawLine(QLineF(m.placement.armStart, m.placement.armEnd));
    for (const Mark &m : marks) {
        const QFontMetricsF metrics(m.font);
        painter.setFont(m.font);
        qreal y = m.placement.label.top();
        for (const QString &line : m.lines) {
            y += metrics.leading();
            painter.drawText(QPointF(m.placement.label.left(), y + metrics.ascent()), line);
            y += metrics.height();
        }
    }
    painter.restore();
}

QSizeF PiePicture::pictureSize(const QStringList &lines, const QSizeF &chartSize)
{
    return QSizeF(chartSize.width(), pictureBand(lines) + chartSize.height());
}

void PiePicture::paintPicture(QPainter &painter, const QRectF &area, const QStringList &lines,
                              const QList<Slice> &slices, const QSizeF &chartSize, const QString &chartTitle)
{
    // Drawn at its own size, scaled to the area keeping its proportions, at the top of it: the
    // lines stay text, the chart a picture drawn at twice its size, so that paper keeps it sharp.
    const QSizeF natural = pictureSize(lines, chartSize);
    if (natural.isEmpty())
        return;
    const qreal scale = qMin(area.width() / natural.width(), area.height() / natural.height());
    painter.save();
    painter.translate(area.left() + (area.width() - natural.width() * scale) / 2, area.top());
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal band = pictureBand(lines);
    painter.fillRect(QRectF(0, 0, natural.width(), band), Qt::white);
    qreal y = PicturePadding;
    for (int l = 0; l < lines.size(); ++l) {
        const QFont font = pictureLineFont(l);
        const QFontMetricsF metrics(font);
        painter.setFont(font);
        // The comparison in the colour the panel gives it.
        painter.setPen(l == 3 ? QColor(Qt::darkRed) : QColor(0, 0, 128));
        painter.drawText(QPointF(PicturePadding + 2, y + metrics.ascent()),
                         metrics.elidedText(lines[l], Qt::ElideRight, chartSize.width() - 2 * PicturePadding - 4));
        y += metrics.height() + 2;
    }
    QImage chart((chartSize * 2).toSize(), QImage::Format_RGB32);
    chart.fill(Qt::white);
    {
        QPainter chartPainter(&chart);
        chartPainter.setRenderHint(QPainter::Antialiasing);
        chartPainter.setRenderHint(QPainter::TextAntialiasing);
        chartPainter.scale(2, 2);
        paintChart(chartPainter, QRectF(QPointF(0, 0), chartSize), slices, chartTitle);
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, band), chartSize), chart);
    painter.restore();
}

QList<PiePicture::Slice> PiePicture::slicesOf(const PaymentResult &result)
{
    return slicesOf(result.slices());
}

QList<PiePicture::Slice> PiePicture::slicesOf(const QList<PaymentResult::Slice> &resultSlices)
{
    QList<Slice> slices;
    for (const PaymentResult::Slice &slice : resultSlices)
        slices.append({ slice.method + QLatin1Char(' ') + QString::number(slice.value), qreal(slice.value) });
    return slices;
}

QImage PiePicture::picture(const QStringList &lines, const QList<Slice> &slices, const QSize &chartSize,
                          const QString &chartTitle)
{
    const QSizeF natural = pictureSize(lines, QSizeF(chartSize));
    QImage image(QSize(chartSize.width(), int(std::ceil(natural.height()))), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (image.isNull())
        return image;
    QPainter painter(&image);
    paintPicture(painter, QRectF(QPointF(0, 0), natural), lines, slices, QSizeF(chartSize), chartTitle);
    painter.end();
    return image;
}

} // namespace valorama
