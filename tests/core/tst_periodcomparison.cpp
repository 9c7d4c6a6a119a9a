// The earlier period of each comparison, and the change in percent as the grids show it.
#include "core/PeriodComparison.h"

#include <QTest>

using namespace valorama;
using Kind = PeriodComparison::Kind;

// Registers Kind as a metatype so it can be a test-data column and be read back with QFETCH.
Q_DECLARE_METATYPE(PeriodComparison::Kind)

class TestPeriodComparison : public QObject
{
    Q_OBJECT

private slots:
    void comparedPeriods_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QDate>("earlierStart");
        QTest::addColumn<QDate>("earlierEnd");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("untilToday");
        const QDate later(2027, 6, 1); // a day after every period of the rows without one of their own
        // 31 days ending the day before March 1: January 29 to 31 plus February's 28 days make 31.
        QTest::newRow("previous: the 31 days before March") << Kind::PreviousPeriod << QDate(2026, 3, 1)
                                                            << QDate(2026, 3, 31) << QDate(2026, 1, 29)
                                                            << QDate(2026, 2, 28) << later << false;
        // Ten days ending on December 31 of the year before.
        QTest::newRow("previous: across the year's change") << Kind::PreviousPeriod << QDate(2026, 1, 1)
                                                             << QDate(2026, 1, 10) << QDate(2025, 12, 22)
                                                             << QDate(2025, 12, 31) << later << false;
        QTest::newRow("previous: one day") << Kind::PreviousPeriod << QDate(2026, 3, 1) << QDate(2026, 3, 1)
                                           << QDate(2026, 2, 28) << QDate(2026, 2, 28) << later << false;
        // 2023 has no 29 February, so the end moves to the 28th.
        QTest::newRow("last year: 29 February becomes the 28th")
            << Kind::SameDatesLastYear << QDate(2024, 2, 1) << QDate(2024, 2, 29) << QDate(2023, 2, 1)
            << QDate(2023, 2, 28) << later << false;
        QTest::newRow("last year: a period across the year's change")
            << Kind::SameDatesLastYear << QDate(2025, 12, 15) << QDate(2026, 1, 15) << QDate(2024, 12, 15)
            << QDate(2025, 1, 15) << later << false;
        // 364 days are 52 whole weeks, so the weekday is kept: 2 March 2026 minus 364 days is 3
        // March 2025.
        QTest::newRow("weekdays: 364 days before") << Kind::SameWeekdaysLastYear << QDate(2026, 3, 2)
                                                   << QDate(2026, 3, 8) << QDate(2025, 3, 3) << QDate(2025, 3, 9) << later << false;
        // 1 March 2024 to 1 March 2025 is 365 days, so going back 364 days lands on 2 March, and
        // the end on 1 April.
        QTest::newRow("weekdays: over a 29 February") << Kind::SameWeekdaysLastYear << QDate(2025, 3, 1)
                                                      << QDate(2025, 3, 31) << QDate(2024, 3, 2)
                                                      << QDate(2024, 4, 1) << later << false;
        // A period still running is compared by its days up to today, by the same rule.
        QTest::newRow("previous: this month on the 13th")
            << Kind::PreviousPeriod << QDate(2026, 12, 1) << QDate(2026, 12, 31) << QDate(2026, 11, 18)
            << QDate(2026, 11, 30) << QDate(2026, 12, 13) << true;
        // In a running period, December 1 to 13 is compared, so last year's period also ends on
        // the 13th.
        QTest::newRow("last year: this month on the 13th")
            << Kind::SameDatesLastYear << QDate(2026, 12, 1) << QDate(2026, 12, 31) << QDate(2025, 12, 1)
            << QDate(2025, 12, 13) << QDate(2026, 12, 13) << true;
        // 13 December 2026 minus 364 days is 14 December 2025, one calendar day later, which keeps
        // the weekday.
        QTest::newRow("weekdays: this month on the 13th")
            << Kind::SameWeekdaysLastYear << QDate(2026, 12, 1) << QDate(2026, 12, 31) << QDate(2025, 12, 2)
            << QDate(2025, 12, 14) << QDate(2026, 12, 13) << true;
        // On the period's first day only that day is compared, against the single day before it.
        QTest::newRow("previous: first day of a running month")
            << Kind::PreviousPeriod << QDate(2026, 12, 1) << QDate(2026, 12, 31) << QDate(2026, 11, 30)
            << QDate(2026, 11, 30) << QDate(2026, 12, 1) << true;
        // untilToday stays false when the period ends on today itself, and also when it starts
        // after today (next row), so the whole period is compared.
        QTest::newRow("previous: a period ending today is whole")
            << Kind::PreviousPeriod << QDate(2026, 12, 1) << QDate(2026, 12, 13) << QDate(2026, 11, 18)
            << QDate(2026, 11, 30) << QDate(2026, 12, 13) << false;
        QTest::newRow("previous: a period not begun is whole")
            << Kind::PreviousPeriod << QDate(2027, 1, 1) << QDate(2027, 1, 31) << QDate(2026, 12, 1)
            << QDate(2026, 12, 31) << QDate(2026, 12, 13) << false;
    }

    void comparedPeriods()
    {
        QFETCH(Kind, kind);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QDate, earlierStart);
        QFETCH(QDate, earlierEnd);
        QFETCH(QDate, today);
        QFETCH(bool, untilToday);
        // today decides whether the period is still running and so is cut at today.
        const auto earlier = PeriodComparison::comparedPeriod(kind, start, end, today);
        QVERIFY(earlier);
        QCOMPARE(earlier->start, earlierStart);
        QCOMPARE(earlier->end, earlierEnd);
        QCOMPARE(earlier->untilToday, untilToday);
        const QDate compared = untilToday ? today : end; // the days the earlier ones stand for
        // The weekday kind must keep the start's day of the week.
        if (kind == Kind::SameWeekdaysLastYear)
            QCOMPARE(earlier->start.dayOfWeek(), start.dayOfWeek());
        if (kind == Kind::PreviousPeriod) // as many days, ending the day before
            QCOMPARE(earlier->start.daysTo(earlier->end), start.daysTo(compared));
        // The title gives the earlier dates as dd/MM/yy and carries the " (até hoje)" suffix only
        // for a running period.
        const QString title = PeriodComparison::comparedTitle(*earlier);
        QCOMPARE(title.endsWith(QStringLiteral(" (até hoje)")), untilToday);
        QVERIFY(title.startsWith(QStringLiteral("Comparado com ") + earlierStart.toString(QStringLiteral("dd/MM/yy"))
                                 + QStringLiteral(" a ") + earlierEnd.toString(QStringLiteral("dd/MM/yy"))));
    }

    void noComparison()
    {
        const QDate today(2026, 3, 15);
        // Kind::None, a start after the end and an invalid start all yield no earlier period.
        QVERIFY(!PeriodComparison::comparedPeriod(Kind::None, QDate(2026, 3, 1), QDate(2026, 3, 31), today));
        QVERIFY(
            !PeriodComparison::comparedPeriod(Kind::PreviousPeriod, QDate(2026, 3, 31), QDate(2026, 3, 1), today));
        QVERIFY(!PeriodComparison::comparedPeriod(Kind::PreviousPeriod, QDate(), QDate(2026, 3, 1), today));
        QCOMPARE(PeriodComparison::choiceTexts(),
                 (QStringList { QStringLiteral("Nenhum"), QStringLiteral("Período anterior"),
                                QStringLiteral("Mesmo período do ano anterior"),
                                QStringLiteral("Mesmos dias da semana do ano anterior") }));
        for (int i = 0; i < 4; ++i) // the box's order is the kinds'
            QCOMPARE(int(PeriodComparison::kindAt(i)), i);
        // Words match case-sensitively, so "Ano" finds no kind.
        QCOMPARE(PeriodComparison::kindOfWord(QStringLiteral("anterior")), Kind::PreviousPeriod);
        QCOMPARE(PeriodComparison::kindOfWord(QStringLiteral("ano")), Kind::SameDatesLastYear);
        QCOMPARE(PeriodComparison::kindOfWord(QStringLiteral("semana")), Kind::SameWeekdaysLastYear);
        QVERIFY(!PeriodComparison::kindOfWord(QStringLiteral("Ano")));
        // A period built from two dates alone gets a title with no suffix.
        QCOMPARE(PeriodComparison::comparedTitle({ QDate(2026, 2, 1), QDate(2026, 2, 28) }),
                 QStringLiteral("Comparado com 01/02/26 a 28/02/26"));
    }

    void changes_data()
    {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("change");
        // The change is (now − before) / before × 100, shown with one decimal, '+' on rises and
        // '-' on falls: 112.50 against 100.00 is +12.5.
        QTest::newRow("a rise") << "112.50" << "100.00" << "+12.5";
        QTest::newRow("a fall") << "97.00" << "100.00" << "-3.0";
        QTest::newRow("the same") << "100.00" << "100.00" << "0.0";
        QTest::newRow("a third") << "40.00" << "30.00" << "+33.3";
        QTest::newRow("two thirds") << "50.00" << "30.00" << "+66.7";
        // 80.04 against 80.00 is exactly +0.05%, which rounds away from zero to +0.1. 80.03 is
        // +0.0375%, shown as 0.0 with no sign.
        QTest::newRow("half a tenth up, away from zero") << "80.04" << "80.00" << "+0.1";
        QTest::newRow("half a tenth down, away from zero") << "79.96" << "80.00" << "-0.1";
        QTest::newRow("under half a tenth") << "80.03" << "80.00" << "0.0";
        QTest::newRow("nothing now") << "0.00" << "5.00" << "-100.0";
        // With nothing to divide by, a rise from zero reads "novo" and zero against zero reads
        // 0.0.
        QTest::newRow("nothing before: new") << "12.00" << "0.00" << "novo";
        QTest::newRow("nothing either time") << "0.00" << "0.00" << "0.0";
        // The base is taken by its size, so moving up from refunds is a rise: (−5 − (−10)) / 10 =
        // +50%, and (10 − (−10)) / 10 = +200%.
        QTest::newRow("refunds shrinking count as a rise") << "-5.00" << "-10.00" << "+50.0";
        QTest::newRow("from refunds to sales") << "10.00" << "-10.00" << "+200.0";
        // 123456788.99 / 0.01 × 100 = 1234567889900, printed in full with no separators.
        QTest::newRow("more than a hundredfold") << "123456789.00" << "0.01" << "+1234567889900.0";
        // The operands have different scales: 33.333 against 100 is −66.667%, rounded to −66.7.
        QTest::newRow("sums of many places") << "33.333" << "100" << "-66.7";
    }

    void changes()
    {
        QFETCH(QString, now);
        QFETCH(QString, before);
        QFETCH(QString, change);
        // The scale is the number of digits after the point, 6 − 3 − 1 = 2 for "112.50", or 0 when
        // there is no point.
        const auto n = Decimal::parse(now, now.contains(QLatin1Char('.')) ? int(now.size() - now.indexOf(QLatin1Char('.')) - 1) : 0);
        const auto b = Decimal::parse(before, before.contains(QLatin1Char('.')) ? int(before.size() - before.indexOf(QLatin1Char('.')) - 1) : 0);
        QVERIFY(n && b);
        QCOMPARE(PeriodComparison::changeText(*n, *b), change);
    }
};

QTEST_MAIN(TestPeriodComparison)
#include "tst_periodcomparison.moc"
