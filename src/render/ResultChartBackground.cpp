/*
 * Builds a two-stop gradient that, in object-bounding mode, runs top to bottom across whatever
 * shape fills with it.
 */
#include "render/ResultChartBackground.h"

#include <QColor>

namespace valorama {

QLinearGradient resultChartBackground()
{
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, QColor(145, 211, 251));
    gradient.setColorAt(1, QColor(0, 123, 183));
    return gradient;
}

} // namespace valorama
