/*
 * Draws the pie's marks and arms as graphics items on the chart, redrawing them all when the plot
 * area, the slices or their sum change. Changes are coalesced by scheduleRelayout into one
 * deferred relayout. The relayout deletes the previous items and fits each side's texts with
 * PieMarkFitting. It then places marks and arms with PieLabelLayout, using the pie's centre and
 * radius. labels() hands out the items of the last layout.
 */
#include "platform/PieLabels.h"

#include "render/PieLabelLayout.h"
#include "render/PieMarkFitting.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <QPieSeries>
#include <QPieSlice>
#include <QTimer>

namespace valorama {

namespace {
constexpr qreal MarkGap = 2; // between two marks, as the layout keeps it
constexpr qreal SmallestPointSize = 6; // still readable on paper and on screen
} // namespace

PieLabels::PieLabels(QChartView *view, QPieSeries *series, QObject *parent)
    : QObject(parent), m_view(view), m_chart(view->chart()), m_series(series)
{
    connect(m_chart, &QChart::plotAreaChanged, this, &PieLabels::scheduleRelayout);
    connect(m_series, &QPieSeries::added, this, &PieLabels::scheduleRelayout);
    connect(m_series, &QPieSeries::removed, this, &PieLabels::scheduleRelayout);
    connect(m_series, &QPieSeries::sumChanged, this, &PieLabels::scheduleRelayout);
    relayout();
}

void PieLabels::scheduleRelayout()
{
    // Many slices change at once when the series is rebuilt: lay out once, afterwards.
    if (m_pending)
        return;
    m_pending = true;
    // m_pending is cleared before relayout runs, so changes made during it schedule another pass.
    QTimer::singleShot(0, this, [this] {
        m_pending = false;
        relayout();
    });
}

void PieLabels::relayout()
{
    // The items are children of the chart and are deleted here before new ones are made; items
    // taken from an earlier labels() call are gone after this.
    qDeleteAll(m_labels);
    qDeleteAll(m_arms);
    m_labels.clear();
    m_arms.clear();
    const QList<QPieSlice *> slices = m_series->slices();
    QStringList marks;
    for (const QPieSlice *s : slices)
        marks << s->label();
    m_view->setAccessibleDescription(marks.join(QStringLiteral("; ")));
    if (slices.isEmpty())
        return;

    const QRectF plot = m_chart->plotArea();
    // Example: a 400 by 300 plot with pie size 0.7 gives a radius of 300 × 0.7 / 2 = 105.
    const qreal radius = std::min(plot.width(), plot.height()) * m_series->pieSize() / 2;
    const QPointF center(plot.left() + plot.width() * m_series->horizontalPosition(),
                         plot.top() + plot.height() * m_series->verticalPosition());
    // The marks may use the chart's whole width, below its title.
    const QRectF bounds = QRectF(QPointF(0, 0), m_chart->size()).adjusted(4, plot.top(), -4, -4);

    // Each side's marks fitted to the room beside the pie: wrapped, then smaller, never without
    // their value.
    QList<QGraphicsSimpleTextItem *> texts(slices.size(), nullptr);
    // Each slice goes to the side of its middle angle, so every slice gets a text on one of the
    // two passes. One font serves a whole side.
    for (const bool right : { true, false }) {
        QList<int> side;
        QList<PieMarkFitting::Mark> marks;
        for (int i = 0; i < slices.size(); ++i) {
            if (PieLabelLayout::onRightSide(slices[i]->startAngle() + slices[i]->angleSpan() / 2) != right)
                continue;
            side << i;
            marks << PieMarkFitting::split(slices[i]->label());
        }
        if (side.isEmpty())
            continue;
        const PieMarkFitting::SideFit fit
            = PieMarkFitting::fitSide(marks, PieLabelLayout::room(bounds, center, radius, right) - 2, bounds.height(),
                                      MarkGap, m_chart->font(), SmallestPointSize);
        for (int k = 0; k < side.size(); ++k) {
            auto *text = new QGraphicsSimpleTextItem(fit.lines[k].join(QLatin1Char('\n')), m_chart);
            text->setFont(fit.font);
            text->setBrush(Qt::black);
            text->setZValue(10);
            texts[side[k]] = text;
        }
    }
    QList<PieLabelLayout::Slice> input;
    for (int i = 0; i < slices.size(); ++i)
        input.append(
            { slices[i]->startAngle() + slices[i]->angleSpan() / 2, texts[i]->boundingRect().size() + QSizeF(2, 0) });
    const QList<PieLabelLayout::Placement> placed = PieLabelLayout::layout(bounds, center, radius, input);
    for (int i = 0; i < slices.size(); ++i) {
        const PieLabelLayout::Placement &p = placed[i];
        auto *arm = new QGraphicsLineItem(QLineF(p.armStart, p.armEnd), m_chart);
        arm->setPen(QPen(Qt::black, 1));
        // Arms sit at z 9, under the texts at 10.
        arm->setZValue(9);
        texts[i]->setPos(p.label.topLeft());
        m_arms.append(arm);
        m_labels.append(texts[i]);
    }
}

} // namespace valorama
