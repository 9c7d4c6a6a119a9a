#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace valorama {

// The usual periods a manager asks for, worked out from today's date. Weeks start on Monday.
namespace PeriodPresets {

struct Period
{
    QDate start;
    QDate end;
};

// "Hoje", "Ontem", "Esta semana", "Semana passada", "Este mês", "Mês passado", "Este ano",
// "Ano passado", "Últimos 7 dias", "Últimos 30 dias", in that order.
QStringList names();
// The period of the preset at that position of names(); an invalid period for any other.
Period period(int preset, const QDate &today);

} // namespace PeriodPresets

} // namespace valorama
