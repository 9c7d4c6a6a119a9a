#pragma once

#include "core/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace valorama {

// The period a report's totals are set against, worked out from the period asked for.
namespace PeriodComparison {

enum class Kind {
    None,
    PreviousPeriod, // the same number of days right before the start
    SameDatesLastYear, // the dates one year earlier; 29 February becomes 28 February
    SameWeekdaysLastYear, // 364 days earlier, so that the weekdays line up
};

struct Period
{
    QDate start;
    QDate end;
    // The period asked for runs past today: only its days up to today are set against these.
    bool untilToday = false;
};

// "Nenhum", "Período anterior", "Mesmo período do ano anterior", "Mesmos dias da semana do ano
// anterior": the choices of the box, in the order of Kind.
QStringList choiceTexts();
Kind kindAt(int index);
// The command line's words: "anterior", "ano", "semana"; nullopt for any other.
std::optional<Kind> kindOfWord(const QString &word);
// The compared period; nullopt for Kind::None or an invalid period. A period that has begun and
// ends after today is compared by its days up to today: thirteen days of a month against the
// thirteen like them, not against a whole month.
std::optional<Period> comparedPeriod(Kind kind, const QDate &start, const QDate &end, const QDate &today);
// "Comparado com 01/02/26 a 28/02/26", followed by " (até hoje)" for a period still running.
QString comparedTitle(const Period &period);
// The change from before to now in percent of before, one decimal, signed ("+12.5", "-3.0",
// "0.0"), rounded half away from zero; "novo" when before is zero and now is not. A negative
// before (refunds above sales) is measured by its size, so a rise still reads as a rise.
QString changeText(const Decimal &now, const Decimal &before);

} // namespace PeriodComparison

} // namespace valorama
