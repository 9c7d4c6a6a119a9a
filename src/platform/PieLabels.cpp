#include "platform/PieLabels.h"

#include "platform/PieLabelLayout.h"

#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <QPieSeries>
#include <QPieSlice>
#include <QTimer>

namespace valorama {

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
    QTimer::singleShot(0, this, [this] {
        m_pending = false;
        relayout();
    });
}

void PieLabels::relayout()
{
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
    const qreal radius = std::min(plot.width(), plot.height()) * m_series->pieSize() / 2;
    const QPointF center(plot.left() + plot.width() * m_series->horizontalPosition(),
                         plot.top() + plot.height() * m_series->verticalPosition());
    const QFont font = m_chart->font();
    const QFontMetricsF metrics(font);
    QList<PieLabelLayout::Slice> input;
    for (const QPieSlice *s : slices)
        input.append({ s->startAngle() + s->angleSpan() / 2,
                       QSizeF(metrics.horizontalAdvance(s->label()) + 2, metrics.height()) });
    // The marks may use the chart's whole width, below its title.
    const QRectF bounds = QRectF(QPointF(0, 0), m_chart->size()).adjusted(4, plot.top(), -4, -4);
    const QList<PieLabelLayout::Placement> placed = PieLabelLayout::layout(bounds, center, radius, input);
    for (int i = 0; i < slices.size(); ++i) {
        const PieLabelLayout::Placement &p = placed[i];
        auto *arm = new QGraphicsLineItem(QLineF(p.armStart, p.armEnd), m_chart);
        arm->setPen(QPen(Qt::black, 1));
        auto *text = new QGraphicsSimpleTextItem(
            metrics.elidedText(slices[i]->label(), Qt::ElideRight, p.label.width()), m_chart);
        text->setFont(font);
        text->setBrush(Qt::black);
        text->setPos(p.label.topLeft());
        text->setZValue(10);
        arm->setZValue(9);
        m_arms.append(arm);
        m_labels.append(text);
    }
}

} // namespace valorama
