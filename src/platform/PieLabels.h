#pragma once

#include <QList>
#include <QObject>

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QGraphicsLineItem;
class QGraphicsSimpleTextItem;
class QPieSeries;
QT_END_NAMESPACE

namespace valorama {

// Draws the marks of a pie ("label value" of each slice), fitted by PieMarkFitting to the room
// beside the pie, where PieLabelLayout puts them, so that
// close small slices never get marks on top of each other, and tells the marks to screen
// readers through the chart view's accessible description. Follows the series and the chart's
// size.
class PieLabels : public QObject
{
    Q_OBJECT

public:
    PieLabels(QChartView *view, QPieSeries *series, QObject *parent = nullptr);

    // The marks as drawn: their texts and rectangles in the chart's coordinates.
    QList<QGraphicsSimpleTextItem *> labels() const { return m_labels; }
    void relayout();

private:
    void scheduleRelayout();

    QChartView *m_view;
    QChart *m_chart;
    QPieSeries *m_series;
    QList<QGraphicsSimpleTextItem *> m_labels;
    QList<QGraphicsLineItem *> m_arms;
    bool m_pending = false;
};

} // namespace valorama
