/*
 * Maps a position in names() to a start and end date computed from today. Weeks run Monday to
 * Sunday, and an unknown position gives two invalid dates.
 */
#include "core/PeriodPresets.h"

namespace valorama {

QStringList PeriodPresets::names()
{
    return { QStringLiteral("Hoje"),           QStringLiteral("Ontem"),       QStringLiteral("Esta semana"),
             QStringLiteral("Semana passada"), QStringLiteral("Este mês"),    QStringLiteral("Mês passado"),
             QStringLiteral("Este ano"),       QStringLiteral("Ano passado"), QStringLiteral("Últimos 7 dias"),
             QStringLiteral("Últimos 30 dias") };
}

PeriodPresets::Period PeriodPresets::period(int preset, const QDate &today)
{
    // For a Thursday (dayOfWeek 4), this adds −3 days and lands on that week's Monday.
    const QDate monday = today.addDays(1 - today.dayOfWeek()); // Qt counts Monday as 1
    const QDate firstOfMonth(today.year(), today.month(), 1);
    switch (preset) {
    case 0:
        return { today, today };
    case 1:
        return { today.addDays(-1), today.addDays(-1) };
    case 2:
        return { monday, monday.addDays(6) };
    case 3:
        return { monday.addDays(-7), monday.addDays(-1) };
    case 4:
        // The first day of the next month minus one day gives this month's last day, whatever the
        // month's length.
        return { firstOfMonth, firstOfMonth.addMonths(1).addDays(-1) };
    case 5:
        // firstOfMonth.addDays(-1) is the last day of the previous month.
        return { firstOfMonth.addMonths(-1), firstOfMonth.addDays(-1) };
    case 6:
        return { QDate(today.year(), 1, 1), QDate(today.year(), 12, 31) };
    case 7:
        return { QDate(today.year() - 1, 1, 1), QDate(today.year() - 1, 12, 31) };
    case 8:
        // The seven days end today, so the start is six days back.
        return { today.addDays(-6), today };
    case 9:
        // These 30 days include today, hence −29.
        return { today.addDays(-29), today };
    default:
        // Default-constructed QDates are invalid.
        return {};
    }
}

} // namespace valorama
