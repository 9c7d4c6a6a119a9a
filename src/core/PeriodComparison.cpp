/*
 * Works out the earlier period that a report's totals are compared with, and formats that
 * comparison. comparedPeriod checks the dates, cuts a still-running period at today, and hands
 * start and end to earlierPeriod, which shifts them according to the kind. changeText turns two
 * decimal totals into a signed percentage change in tenths, rounded half away from zero.
 */
#include "core/PeriodComparison.h"

#include "core/Formats.h"

namespace valorama {

namespace {

std::optional<PeriodComparison::Period> earlierPeriod(PeriodComparison::Kind kind, const QDate &start,
                                                      const QDate &end)
{
    using Kind = PeriodComparison::Kind;
    using Period = PeriodComparison::Period;
    switch (kind) {
    case Kind::None:
        return std::nullopt;
    case Kind::PreviousPeriod: {
        // The count includes both ends, so a 10-day period starting on day d compares with days
        // d−10 to d−1.
        const qint64 days = start.daysTo(end) + 1;
        return Period { start.addDays(-days), start.addDays(-1) };
    }
    case Kind::SameDatesLastYear: // Qt moves 29 February to the 28th of a common year
        return Period { start.addYears(-1), end.addYears(-1) };
    case Kind::SameWeekdaysLastYear:
        // 364 days are exactly 52 weeks, so every date keeps its weekday.
        return Period { start.addDays(-364), end.addDays(-364) };
    }
    // This is reached only for a Kind value outside the enumerators.
    return std::nullopt;
}

} // namespace

QStringList PeriodComparison::choiceTexts()
{
    return { QStringLiteral("Nenhum"), QStringLiteral("Período anterior"), QStringLiteral("Mesmo período do ano anterior"),
             QStringLiteral("Mesmos dias da semana do ano anterior") };
}

PeriodComparison::Kind PeriodComparison::kindAt(int index)
{
    // The indexes follow the order of choiceTexts(), and any other index, such as −1, gives None.
    switch (index) {
    case 1:
        return Kind::PreviousPeriod;
    case 2:
        return Kind::SameDatesLastYear;
    case 3:
        return Kind::SameWeekdaysLastYear;
    default:
        return Kind::None;
    }
}

std::optional<PeriodComparison::Kind> PeriodComparison::kindOfWord(const QString &word)
{
    if (word == QLatin1String("anterior"))
        return Kind::PreviousPeriod;
    if (word == QLatin1String("ano"))
        return Kind::SameDatesLastYear;
    if (word == QLatin1String("semana"))
        return Kind::SameWeekdaysLastYear;
    return std::nullopt;
}

std::optional<PeriodComparison::Period> PeriodComparison::comparedPeriod(Kind kind, const QDate &start,
                                                                         const QDate &asked, const QDate &today)
{
    // An invalid date, or an end before the start, gives no comparison.
    if (!start.isValid() || !asked.isValid() || asked < start)
        return std::nullopt;
    // The days still to come have no sales yet: the earlier period covers the days gone by.
    const bool untilToday = today.isValid() && start <= today && today < asked;
    const QDate end = untilToday ? today : asked;
    std::optional<Period> earlier = earlierPeriod(kind, start, end);
    if (earlier)
        earlier->untilToday = untilToday;
    return earlier;
}

QString PeriodComparison::comparedTitle(const Period &period)
{
    return QStringLiteral("Comparado com ") + Formats::date(period.start) + QStringLiteral(" a ")
        + Formats::date(period.end) + (period.untilToday ? QStringLiteral(" (até hoje)") : QString());
}

QString PeriodComparison::changeText(const Decimal &now, const Decimal &before)
{
    // Both amounts are taken in cents, and an amount that cannot be rescaled counts as zero.
    const qint64 n = now.rescaled(2).value_or(Decimal {}).units;
    const qint64 b = before.rescaled(2).value_or(Decimal {}).units;
    if (b == 0)
        return n == 0 ? QStringLiteral("0.0") : QStringLiteral("novo");
    __extension__ using Wide = __int128; // a difference of cents times 1000 may pass 64 bits
    // The factor 2000 is 1000 for tenths of a percent times 2 for the half step.
    const Wide scaled = (Wide(n) - b) * 2000;
    const Wide size = b < 0 ? -Wide(b) : Wide(b);
    // Tenths of a percent, half away from zero: (2 × difference × 1000 / size ± 1) / 2.
    Wide doubled = scaled / size;
    // For example, n=1125 and b=1000 give scaled=250000 and doubled=250, then 251, and 251/2
    // truncates to 125, which gives "+12.5". A negative quotient gets −1 instead, because division
    // truncates toward zero.
    doubled += doubled < 0 || (doubled == 0 && scaled < 0) ? -1 : 1;
    const qint64 tenths = qint64(doubled / 2);
    const QString text = Decimal { tenths, 1 }.toString();
    // Only a positive change gets '+', so a zero change reads "0.0".
    return tenths > 0 ? QLatin1Char('+') + text : text;
}

} // namespace valorama
