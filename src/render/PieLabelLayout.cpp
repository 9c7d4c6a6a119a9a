#include "render/PieLabelLayout.h"

#include <QtMath>

#include <algorithm>

namespace valorama {

namespace {
constexpr qreal Gap = 2; // between two marks
constexpr qreal Reach = 10; // from the pie's edge to the column of marks
} // namespace

bool PieLabelLayout::onRightSide(qreal midAngle)
{
    return std::fmod(std::fmod(midAngle, 360.0) + 360.0, 360.0) < 180.0;
}

qreal PieLabelLayout::room(const QRectF &bounds, const QPointF &center, qreal radius, bool right)
{
    return std::max<qreal>(
        0, right ? bounds.right() - (center.x() + radius + Reach) : (center.x() - radius - Reach) - bounds.left());
}

QList<PieLabelLayout::Placement> PieLabelLayout::layout(const QRectF &bounds, const QPointF &center, qreal radius,
                                                        const QList<Slice> &slices)
{
    QList<Placement> out(slices.size());
    for (const bool right : { true, false }) {
        // The marks of one side, top to bottom by the height of their slice's middle.
        struct Item
        {
            int index;
            qreal wantedY;
            QPointF edge;
        };
        QList<Item> items;
        for (int i = 0; i < slices.size(); ++i) {
            const qreal a = qDegreesToRadians(slices[i].midAngle);
            const QPointF edge(center.x() + radius * qSin(a), center.y() - radius * qCos(a));
            if (onRightSide(slices[i].midAngle) == right)
                items.append({ i, center.y() - (radius + Reach) * qCos(a), edge });
        }
        std::stable_sort(items.begin(), items.end(),
                         [](const Item &a, const Item &b) { return a.wantedY < b.wantedY; });

        qreal needed = 0;
        for (const Item &it : items)
            needed += slices[it.index].labelSize.height() + Gap;
        // Squeeze every mark to an even share when the side cannot hold them all.
        const qreal squeeze = needed > bounds.height() && needed > 0 ? bounds.height() / needed : 1.0;
        QList<qreal> heights;
        for (const Item &it : items)
            heights.append(slices[it.index].labelSize.height() * squeeze);
        const qreal gap = Gap * squeeze;

        // Down from the top: each mark at its wanted height or just below the one above.
        QList<qreal> tops(items.size());
        qreal floor = bounds.top();
        for (int k = 0; k < items.size(); ++k) {
            tops[k] = std::max(items[k].wantedY - heights[k] / 2, floor);
            floor = tops[k] + heights[k] + gap;
        }
        // Up from the bottom: none may leave the bounds below.
        qreal ceiling = bounds.bottom();
        for (int k = int(items.size()) - 1; k >= 0; --k) {
            tops[k] = std::min(tops[k], ceiling - heights[k]);
            ceiling = tops[k] - gap;
        }

        const qreal columnX = right ? center.x() + radius + Reach : center.x() - radius - Reach;
        for (int k = 0; k < items.size(); ++k) {
            const Slice &s = slices[items[k].index];
            qreal left = right ? columnX : columnX - s.labelSize.width();
            qreal width = s.labelSize.width();
            if (left < bounds.left()) {
                width -= bounds.left() - left;
                left = bounds.left();
            }
            if (left + width > bounds.right())
                width = bounds.right() - left;
            Placement &p = out[items[k].index];
            p.label = QRectF(left, tops[k], std::max<qreal>(0, width), heights[k]);
            p.armStart = items[k].edge;
            p.armEnd = QPointF(right ? p.label.left() - 1 : p.label.right() + 1, p.label.center().y());
        }
    }
    return out;
}

} // namespace valorama
