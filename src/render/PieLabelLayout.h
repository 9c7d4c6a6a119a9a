#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace valorama {

// Where the marks of a pie's slices go so that none covers another or leaves the chart. Each
// mark sits beside the pie on the side of its slice (right half to the right, left half to the
// left), as near the height of its slice's middle as the marks above and below it allow; an arm
// joins it to the slice's edge. Pure geometry: the chart draws what this computes.
namespace PieLabelLayout {

struct Slice
{
    qreal midAngle = 0; // degrees, clockwise from twelve o'clock, as Qt Charts counts them
    QSizeF labelSize;
};

struct Placement
{
    QRectF label;
    QPointF armStart; // on the slice's edge
    QPointF armEnd; // beside the label
};

// bounds: the area the marks must stay in (the chart's plot area). A mark wider than the room
// beside the pie is given the room there is (its text was fitted to that room); when the marks
// of one side are taller together than the bounds, they share the height evenly.
QList<Placement> layout(const QRectF &bounds, const QPointF &center, qreal radius, const QList<Slice> &slices);

// The width a mark has on one side of the pie, from its column beside the pie to the bounds.
qreal room(const QRectF &bounds, const QPointF &center, qreal radius, bool right);

// Which side a slice's mark goes to: the right half (0 to 180 degrees) to the right.
bool onRightSide(qreal midAngle);

} // namespace PieLabelLayout

} // namespace valorama
