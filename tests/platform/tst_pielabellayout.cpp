// The marks of a pie never cover one another, stay inside the chart and beside the pie,
// whatever the slices: close small ones, many, one.
#include "platform/PieLabelLayout.h"

#include <QTest>

using namespace valorama;

Q_DECLARE_METATYPE(QList<double>)

class TestPieLabelLayout : public QObject
{
    Q_OBJECT

private slots:
    void marksNeitherOverlapNorLeave_data()
    {
        QTest::addColumn<QList<double>>("values"); // slice values, ascending as the chart sorts them
        QTest::addColumn<int>("labelWidth");
        QTest::newRow("close small slices beside large ones")
            << QList<double> { 1, 1, 2, 2, 3, 3, 400, 800, 1200 } << 120;
        QTest::newRow("ten methods") << QList<double> { 10, 20, 30, 40, 50, 60, 70, 80, 90, 100 } << 110;
        QTest::newRow("one method") << QList<double> { 5 } << 100;
        QTest::newRow("tiny slices at the bottom") << QList<double> { 1000, 1, 1, 1, 1, 1000 } << 90;
        QTest::newRow("more marks than a side holds") << QList<double>(60, 1.0) << 80;
        QTest::newRow("marks wider than the room") << QList<double> { 1, 1, 50 } << 400;
    }

    void marksNeitherOverlapNorLeave()
    {
        QFETCH(QList<double>, values);
        QFETCH(int, labelWidth);
        const QRectF bounds(0, 30, 604, 460);
        const qreal radius = 140;
        const QPointF center = bounds.center();
        double total = 0;
        for (double v : values)
            total += v;
        QList<PieLabelLayout::Slice> slices;
        double start = 0;
        for (double v : values) {
            const double span = 360.0 * v / total;
            slices.append({ start + span / 2, QSizeF(labelWidth, 15) });
            start += span;
        }
        const QList<PieLabelLayout::Placement> placed = PieLabelLayout::layout(bounds, center, radius, slices);
        QCOMPARE(placed.size(), slices.size());
        for (int i = 0; i < placed.size(); ++i) {
            const QRectF r = placed[i].label;
            QVERIFY2(bounds.contains(r), qPrintable(QStringLiteral("mark %1 leaves the chart").arg(i)));
            // Beside the pie, on its slice's side.
            QVERIFY(r.left() >= center.x() + radius || r.right() <= center.x() - radius);
            QVERIFY(QLineF(placed[i].armStart, center).length() <= radius + 0.5);
            for (int j = i + 1; j < placed.size(); ++j)
                QVERIFY2(!r.intersects(placed[j].label), qPrintable(QStringLiteral("marks %1 and %2").arg(i).arg(j)));
        }
    }

    void aMarkStaysNearItsSliceWhenThereIsRoom()
    {
        // Two slices, one on each side: each mark at its slice's middle height.
        const QList<PieLabelLayout::Placement> placed = PieLabelLayout::layout(
            QRectF(0, 0, 600, 400), QPointF(300, 200), 100, { { 90, QSizeF(60, 14) }, { 270, QSizeF(60, 14) } });
        QCOMPARE(placed[0].label.center().y(), 200.0);
        QVERIFY(placed[0].label.left() > 400);
        QCOMPARE(placed[1].label.center().y(), 200.0);
        QVERIFY(placed[1].label.right() < 200);
    }
};

QTEST_GUILESS_MAIN(TestPieLabelLayout)
#include "tst_pielabellayout.moc"
