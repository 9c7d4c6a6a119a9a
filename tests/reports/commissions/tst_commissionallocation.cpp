// The per-order commissions of an attendant add up to the attendant's commission: the cents the
// summary's single rounding leaves over go to the largest remainders, each order within a cent.
#include "reports/commissions/CommissionAllocation.h"

#include <QRandomGenerator>
#include <QTest>

using namespace valorama;
using namespace Qt::StringLiterals;

namespace {

QList<Decimal> decimals(const QStringList &texts, int places)
{
    QList<Decimal> out;
    for (const QString &t : texts)
        out.append(*Decimal::parse(t, places));
    return out;
}

QStringList cents(const QList<qint64> &values)
{
    QStringList out;
    for (qint64 v : values)
        out << Decimal { v, 2 }.toString();
    return out;
}

} // namespace

class TestCommissionAllocation : public QObject
{
    Q_OBJECT

private slots:
    void knownAnswers_data()
    {
        QTest::addColumn<QStringList>("exact");
        QTest::addColumn<int>("places");
        QTest::addColumn<QStringList>("allocated");
        QTest::addColumn<QString>("total");
        // Three 0.0125 add up to 0.0375, which rounds to 0.04. Each order alone gives 0.01, so one
        // cent is left over. The remainders are equal, so the first order takes it.
        QTest::newRow("three of 1.25 cents: 4 cents, the first order takes the one left")
            << QStringList { u"0.0125"_s, u"0.0125"_s, u"0.0125"_s } << 4
            << QStringList { u"0.02"_s, u"0.01"_s, u"0.01"_s } << u"0.04"_s;
        // 0.0149 + 0.0151 + 0.0100 = 0.0400. Each order alone gives 0.01, which makes 0.03, so one
        // cent is left. It goes to 0.0151, whose remainder of 0.51 of a cent is the largest.
        QTest::newRow("the largest remainder first")
            << QStringList { u"0.0149"_s, u"0.0151"_s, u"0.0100"_s } << 4
            << QStringList { u"0.01"_s, u"0.02"_s, u"0.01"_s } << u"0.04"_s;
        QTest::newRow("exact cents stay as they are")
            << QStringList { u"2.50"_s, u"1.25"_s } << 2 << QStringList { u"2.50"_s, u"1.25"_s } << u"3.75"_s;
        // -0.005 + 0.015 = 0.010, a total of 0.01. The refund stays at 0.00 and the sale takes the
        // cent.
        QTest::newRow("a refund of minus half a cent beside a sale")
            << QStringList { u"-0.005"_s, u"0.015"_s } << 3 << QStringList { u"0.00"_s, u"0.01"_s } << u"0.01"_s;
        // Half a cent is rounded away from zero, so -0.005 becomes -0.01 and not 0.00.
        QTest::newRow("refunds alone: minus half a cent is minus one")
            << QStringList { u"-0.005"_s } << 3 << QStringList { u"-0.01"_s } << u"-0.01"_s;
        // The sum 11.0000 rounds to 11.00. The 10.00 order has no remainder, so the cent the three
        // thirds leave (0.99) goes to the first third.
        QTest::newRow("an order of whole reais beside thirds")
            << QStringList { u"10.0000"_s, u"0.3333"_s, u"0.3333"_s, u"0.3333"_s } << 4
            << QStringList { u"10.00"_s, u"0.34"_s, u"0.33"_s, u"0.33"_s } << u"11.00"_s;
        QTest::newRow("nothing") << QStringList {} << 2 << QStringList {} << u"0.00"_s;
    }

    void knownAnswers()
    {
        QFETCH(QStringList, exact);
        QFETCH(int, places);
        QFETCH(QStringList, allocated);
        QFETCH(QString, total);
        const QList<Decimal> values = decimals(exact, places);
        // allocate gives each order's commission as a whole number of cents. total gives the
        // rounded sum as a Decimal.
        QCOMPARE(cents(CommissionAllocation::allocate(values)), allocated);
        QCOMPARE(CommissionAllocation::total(values)->toString(), total);
    }

    void mixedPlaces()
    {
        // 0.125 + 0.03 = 0.155, kept as 0.16: the thousandth's order takes the cent.
        const QList<Decimal> values { Decimal { 125, 3 }, Decimal { 3, 2 } };
        QCOMPARE(cents(CommissionAllocation::allocate(values)), (QStringList { u"0.13"_s, u"0.03"_s }));
    }

    // Many orders, refunds among them, at the scales the rates give: the lines add up to the
    // summary's value and none is a cent or more away from its exact commission.
    void addsUpWithinACent()
    {
        // A fixed seed makes the 500 rounds the same on every run, so a failure repeats.
        QRandomGenerator random(20261213);
        for (int round = 0; round < 500; ++round) {
            // Places run from 3 to 7. The scale is the number of units in a cent: 4 places give a
            // scale of 100.
            const int places = 3 + int(random.bounded(5));
            qint64 scale = 1;
            for (int i = 0; i < places - 2; ++i)
                scale *= 10;
            QList<Decimal> values;
            const int n = 1 + int(random.bounded(60));
            for (int i = 0; i < n; ++i) {
                // Every seventh order, starting at index 0, falls in [-1500000, 500000) units,
                // which makes refunds likely. The others fall in [-100000, 1900000).
                const qint64 units = qint64(random.bounded(2000000)) - (i % 7 == 0 ? 1500000 : 100000);
                values.append(Decimal { units, places });
            }
            const QList<qint64> allocated = CommissionAllocation::allocate(values);
            QCOMPARE(allocated.size(), values.size());
            qint64 sum = 0;
            for (int i = 0; i < n; ++i) {
                // The allocated cents, taken to the value's scale, must lie strictly within one
                // cent of the exact units on either side.
                const qint64 difference = allocated[i] * scale - values[i].units;
                QVERIFY2(difference > -scale && difference < scale, qPrintable(values[i].toString()));
                sum += allocated[i];
            }
            QCOMPARE(sum, CommissionAllocation::total(values)->units);
        }
    }
};

QTEST_GUILESS_MAIN(TestCommissionAllocation)
#include "tst_commissionallocation.moc"
