// The pie drawn without a widget: the picture's lines above the chart, each slice in its colour
// where its angle puts it, nothing of a pie when the values add up to nothing, and marks that
// never cover one another.
#include "render/PiePicture.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTest>
#include <QtMath>

#include <cmath>

using namespace valorama;
using PiePicture::Slice;

using Expected = QList<QPair<qreal, int>>; // a slice's mid-angle (clockwise from twelve), its colour's index
// These types must be registered as metatypes so the data columns and QFETCH can carry them.
Q_DECLARE_METATYPE(QList<PiePicture::Slice>)
Q_DECLARE_METATYPE(Expected)

namespace {

const QSize ChartSize(614, 433); // the window's chart view

// Paints only the chart on a black image, without the band of lines, so two images can be compared
// pixel by pixel.
QImage chartImage(const QList<Slice> &slices)
{
    QImage image(ChartSize, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    PiePicture::paintChart(painter, QRectF(QPointF(0, 0), QSizeF(ChartSize)), slices);
    return image;
}

QFont lineFont(int line)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(line == 0 ? 15 : 13);
    font.setBold(line == 0);
    return font;
}

// Both edges are inclusive, because QRect's right() and bottom() name the last pixel inside it.
int countPixels(const QImage &image, const QRect &rect, bool (*match)(const QColor &))
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += match(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

} // namespace

class TestPiePicture : public QObject
{
    Q_OBJECT

private slots:
    void pictureStacksTheChartUnderItsLines()
    {
        const QStringList lines { QStringLiteral("Valores por Forma de Pagamento"), QStringLiteral("01/03/2024 a 31/03/2024"),
                                  QStringLiteral("FARMÁCIA CENTRAL"), QStringLiteral("Comparado a fevereiro: 12,5 %") };
        const QImage picture = PiePicture::picture(lines, { { QStringLiteral("PIX 10"), 10 } }, ChartSize);
        // Predicts the band's height: 12 px plus each line's font height and a 2 px gap. The
        // picture must be that height, rounded up, plus the chart.
        qreal band = 12;
        for (int l = 0; l < lines.size(); ++l)
            band += QFontMetricsF(lineFont(l)).height() + 2;
        QCOMPARE(picture.size(), QSize(ChartSize.width(), int(std::ceil(band)) + ChartSize.height()));
        // The first three lines navy, the comparison dark red, all within the band.
        const int fourthTop = int(band - 6 - QFontMetricsF(lineFont(3)).height() - 2);
        const QRect above(0, 0, picture.width(), fourthTop);
        const QRect fourth(0, fourthTop, picture.width(), int(band) - fourthTop);
        auto navy = [](const QColor &c) { return c.blue() > 90 && c.red() < 60 && c.green() < 60; };
        auto darkRed = [](const QColor &c) { return c.red() > 90 && c.green() < 60 && c.blue() < 60; };
        QVERIFY(countPixels(picture, above, navy) > 50);
        QCOMPARE(countPixels(picture, above, darkRed), 0);
        QVERIFY(countPixels(picture, fourth, darkRed) > 20);
        // The chart right under the band: its background, not the band's white.
        QVERIFY(picture.pixelColor(picture.width() / 2, int(std::ceil(band)) + 60) != QColor(Qt::white));
    }

    void slicesTakeTheirColoursClockwise_data()
    {
        QTest::addColumn<QList<Slice>>("slices");
        QTest::addColumn<Expected>("expected");
        // Drawn smallest first from twelve o'clock, whatever order they come in.
        QTest::newRow("six methods, largest first")
            << QList<Slice> { { QStringLiteral("DINHEIRO 60"), 60 }, { QStringLiteral("PIX 50"), 50 },
                              { QStringLiteral("CARTÃO 40"), 40 }, { QStringLiteral("CHEQUE 30"), 30 },
                              { QStringLiteral("CONVÊNIO 20"), 20 }, { QStringLiteral("CREDIÁRIO 10"), 10 } }
            << Expected { { 8.57, 0 }, { 34.29, 1 }, { 77.14, 2 }, { 137.14, 3 }, { 214.29, 4 }, { 308.57, 5 } };
        // A single slice fills the disc, so points on both sides of it show colour 0.
        QTest::newRow("one method: the whole disc") << QList<Slice> { { QStringLiteral("PIX 5"), 5 } }
                                                     << Expected { { 90, 0 }, { 270, 0 } };
        // Nothing and a refund take no room, but their colours as the window gives them.
        QTest::newRow("a zero and a negative value")
            << QList<Slice> { { QStringLiteral("PIX 0"), 0 }, { QStringLiteral("ESTORNO -5"), -5 },
                              { QStringLiteral("DINHEIRO 30"), 30 }, { QStringLiteral("CARTÃO 10"), 10 } }
            << Expected { { 80, 2 }, { 225, 3 }, { 350, 3 } };
    }

    void slicesTakeTheirColoursClockwise()
    {
        QFETCH(QList<Slice>, slices);
        QFETCH(Expected, expected);
        const QImage picture = PiePicture::picture({ QStringLiteral("Título") }, slices, ChartSize);
        // The band is whatever height the picture has above the chart, so the pie's geometry is
        // taken from the chart rectangle shifted down by that amount.
        const int band = picture.height() - ChartSize.height();
        const PiePicture::PieGeometry pie = PiePicture::pieGeometry(QRectF(QPointF(0, band), QSizeF(ChartSize)));
        QVERIFY(pie.radius > 50);
        for (const auto &[angle, colour] : expected) {
            const qreal a = qDegreesToRadians(angle);
            // Probes at half the radius. Sine gives x and minus cosine gives y, because y grows
            // downward. For example, 90° lands r/2 to the right of the centre.
            const QPoint at = (pie.center + QPointF(qSin(a), -qCos(a)) * pie.radius / 2).toPoint();
            QVERIFY2(picture.pixelColor(at) == PiePicture::palette()[colour],
                     qPrintable(QStringLiteral("%1 degrees").arg(angle)));
        }
    }

    void zeroSumDrawsBackgroundAndTitleOnly()
    {
        const QList<Slice> zeros { { QStringLiteral("PIX 0"), 0 }, { QStringLiteral("DINHEIRO 0"), 0 } };
        const QImage image = chartImage(zeros);
        // Values that add up to zero must draw exactly what an empty list draws.
        QCOMPARE(image, chartImage({}));
        QVERIFY(PiePicture::markRects(QRectF(QPointF(0, 0), QSizeF(ChartSize)), zeros).isEmpty());
        // Where the pie would be, the background's own colour, as at the plot's left edge.
        const PiePicture::PieGeometry pie = PiePicture::pieGeometry(QRectF(QPointF(0, 0), QSizeF(ChartSize)));
        const QPoint center = pie.center.toPoint();
        // The pixel 3 px inside the plot's left edge stands for the background, so the centre must
        // match it and show no slice.
        QCOMPARE(image.pixelColor(center), image.pixelColor(int(pie.plot.left()) + 3, center.y()));
        QVERIFY(image.pixelColor(center) != QColor(Qt::white));
        // The white title above the plot.
        const QRect titleStrip(20, 12, ChartSize.width() - 40, int(pie.plot.top()) - 12);
        // Counts near-white pixels between the top margin and the plot, where the title is drawn.
        QVERIFY(countPixels(image, titleStrip, [](const QColor &c) { return qMin(c.red(), qMin(c.green(), c.blue())) > 235; }) > 100);
    }

    void marksOfManySmallSlicesNeitherOverlapNorLeave()
    {
        QList<Slice> slices;
        // Twenty slices of 1 beside 500 and 800 give many thin slices whose marks would crowd one
        // another.
        for (int i = 0; i < 20; ++i)
            slices.append({ QStringLiteral("CARTÃO DE CRÉDITO %1 1").arg(i), 1 });
        slices.append({ QStringLiteral("DINHEIRO 500"), 500 });
        slices.append({ QStringLiteral("PIX 800"), 800 });
        const QRectF area(QPointF(0, 0), QSizeF(ChartSize));
        const QList<QRectF> rects = PiePicture::markRects(area, slices);
        // Every slice gets a mark, including the thinnest ones.
        QCOMPARE(rects.size(), slices.size());
        const QImage image = chartImage(slices);
        const PiePicture::PieGeometry pie = PiePicture::pieGeometry(area);
        for (int i = 0; i < rects.size(); ++i) {
            QVERIFY2(area.contains(rects[i]) && !rects[i].isEmpty(), qPrintable(QString::number(i)));
            // Each mark must lie wholly to the right or wholly to the left of the pie's horizontal
            // extent, never over the disc.
            QVERIFY2(rects[i].left() >= pie.center.x() + pie.radius || rects[i].right() <= pie.center.x() - pie.radius,
                     qPrintable(QStringLiteral("mark %1 on the pie").arg(i)));
            for (int j = i + 1; j < rects.size(); ++j)
                QVERIFY2(!rects[i].intersects(rects[j]), qPrintable(QStringLiteral("marks %1 and %2").arg(i).arg(j)));
            // The mark's text drawn there, in black.
            const QRect inside = rects[i].toAlignedRect().adjusted(2, 0, -2, 0);
            QVERIFY2(countPixels(image, inside, [](const QColor &c) { return qMax(c.red(), qMax(c.green(), c.blue())) < 80; }) > 0,
                     qPrintable(QString::number(i)));
        }
    }
};

QTEST_MAIN(TestPiePicture)
#include "tst_piepicture.moc"
