// The marks of a pie never cover one another, stay inside the chart and beside the pie,
// whatever the slices: close small ones, many, one.
#include "render/PieLabelLayout.h"
#include "platform/PieLabels.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QPieSeries>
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

    // The marks as drawn on a chart of the result panel's size: every mark keeps its whole value;
    // a crowded side wraps the names or steps the font down before it cuts a name short; the
    // drawn texts stay inside the chart and off each other.
    void drawnMarksKeepTheirValues_data()
    {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QSize>("chartSize");
        QTest::addColumn<bool>("namesWhole");
        QTest::addColumn<qreal>("pointSize"); // the smallest font of a mark: wrapping comes first

        const QStringList year {
            QStringLiteral("CARTÃO DE DÉBITO 7810245"),  QStringLiteral("CARTÃO DE CRÉDITO 6543210"),
            QStringLiteral("DINHEIRO 5432100"),          QStringLiteral("PIX 4321000"),
            QStringLiteral("CHEQUE PRÉ-DATADO 1200000"), QStringLiteral("BOLETO BANCÁRIO 1100000"),
            QStringLiteral("CREDIÁRIO DA LOJA 900000")
        };
        QTest::newRow("a year of seven-digit values") << year << QSize(604, 492) << true << 9.0;
        QTest::newRow("the window at its smallest") << year << QSize(420, 300) << true << 9.0;
        // Only a smaller font fits a word this long; only wrapping fits a name this long.
        QTest::newRow("one long word") << QStringList { QStringLiteral("CREDIÁRIO-CONVÊNIO-EMPRESARIAL 1234567"),
                                                        QStringLiteral("PIX 2345678") }
                                       << QSize(604, 492) << true << 7.0;
        QTest::newRow("many words") << QStringList { QStringLiteral("CARTÃO DE CRÉDITO PARCELADO EM DOZE VEZES SEM "
                                                                    "JUROS PELA ADMINISTRADORA 1234567"),
                                                     QStringLiteral("PIX 2345678") }
                                    << QSize(604, 492) << true << 9.0;
        QStringList many;
        for (int i = 0; i < 24; ++i)
            many << QStringLiteral("FORMA DE PAGAMENTO NÚMERO %1 %2").arg(i).arg(1000000 + i);
        QTest::newRow("more methods than fit whole") << many << QSize(420, 300) << false << 6.0;
    }

    void drawnMarksKeepTheirValues()
    {
        QFETCH(QStringList, labels);
        QFETCH(QSize, chartSize);
        QFETCH(bool, namesWhole);
        QFETCH(qreal, pointSize);
        QChart *chart = new QChart;
        QFont font = chart->font();
        font.setPointSizeF(9);
        chart->setFont(font);
        chart->legend()->hide();
        chart->setTitle(QStringLiteral("Valores por Forma de Pagamento (R$)"));
        auto *series = new QPieSeries(chart);
        series->setPieSize(0.55);
        for (int i = 0; i < labels.size(); ++i)
            series->append(labels[i], labels[i].section(QLatin1Char(' '), -1).toDouble())->setLabelVisible(false);
        chart->addSeries(series);
        QChartView view(chart);
        view.resize(chartSize);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        PieLabels marks(&view, series);
        marks.relayout();
        QCOMPARE(marks.labels().size(), labels.size());
        const QRectF inside = QRectF(QPointF(0, 0), chart->size());
        QList<QRectF> drawn;
        qreal smallest = 100;
        for (QGraphicsSimpleTextItem *item : marks.labels()) {
            const QString text = item->text();
            const QString flat = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
            const auto slice = std::find_if(labels.begin(), labels.end(), [&](const QString &l) {
                return text.endsWith(l.section(QLatin1Char(' '), -1));
            });
            QVERIFY2(slice != labels.end(), qPrintable(QStringLiteral("a mark without its value: ") + flat));
            if (namesWhole)
                QCOMPARE(flat, *slice);
            smallest = std::min(smallest, item->font().pointSizeF());
            const QRectF r = item->mapRectToScene(item->boundingRect());
            QVERIFY2(inside.contains(r), qPrintable(QStringLiteral("%1 leaves the chart").arg(flat)));
            if (namesWhole) // with every name whole the marks have their height and never meet
                for (const QRectF &other : std::as_const(drawn))
                    QVERIFY2(!r.intersects(other), qPrintable(QStringLiteral("%1 covers another mark").arg(flat)));
            drawn << r;
        }
        QCOMPARE(smallest, pointSize);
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

QTEST_MAIN(TestPieLabelLayout)
#include "tst_pielabellayout.moc"
