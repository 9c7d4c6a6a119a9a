#pragma once

#include "reports/payments/PaymentResult.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

QT_BEGIN_NAMESPACE
class QPainter;
QT_END_NAMESPACE

namespace valorama {


// The payment methods' pie as the window shows it, drawn with QPainter alone, so that a run
// without a window can make the chart's picture: the sky-blue background, the white title, the
// pie and its marks ("name value") beside it, joined to their slices by arms. Slices are drawn
// smallest first, clockwise from twelve o'clock, taking the palette's colours in turn, as the
// window's chart does. A pie whose values add up to nothing draws the background and title only;
// a value below zero (or not a number) takes no room in the pie but keeps its mark.
namespace PiePicture {

struct Slice
{
    QString label; // "CARTÃO 1234", as the pie's marks read
    qreal value = 0;
};

// The payment result's pie: "method value" of each method, smallest first.
QList<Slice> slicesOf(const PaymentResult &result);
QList<Slice> slicesOf(const QList<PaymentResult::Slice> &slices);
// The colours slices take, in turn.
const QList<QColor> &palette();

// Where the pie goes in a chart filling area.
struct PieGeometry
{
    QRectF plot; // below the title, the room the pie is centred in
    QPointF center;
    qreal radius = 0;
};
PieGeometry pieGeometry(const QRectF &area);

// The chart alone, filling area. chartTitle: the payment methods' ("Valores por Forma de
// Pagamento (R$)") when empty.
void paintChart(QPainter &painter, const QRectF &area, const QList<Slice> &slices, const QString &chartTitle = {});

// The marks' rectangles as paintChart lays them out, one per slice in the order given; empty
// when no pie is drawn.
QList<QRectF> markRects(const QRectF &area, const QList<Slice> &slices);

// The chart under its lines (the title bold, then the period and the store in navy, a fourth
// line, the comparison, in dark red), the chart drawn at chartSize below them.
QImage picture(const QStringList &lines, const QList<Slice> &slices, const QSize &chartSize,
              const QString &chartTitle = {});
// The same drawn within area (a printer's page), keeping its proportions, at the top of it.
void paintPicture(QPainter &painter, const QRectF &area, const QStringList &lines, const QList<Slice> &slices,
                  const QSizeF &chartSize, const QString &chartTitle = {});
// The picture's size at its own scale: the chart under the band of its lines.
QSizeF pictureSize(const QStringList &lines, const QSizeF &chartSize);

} // namespace PiePicture

} // namespace valorama
