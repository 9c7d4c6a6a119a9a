#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

namespace valorama {

// The texts of the marks on one side of a pie, fitted to the width beside the pie and to the
// chart's height. A mark reads "name value" on one line when that fits; otherwise its name wraps
// at spaces, over the value on a line of its own. When the side still cannot hold its marks the
// font steps down, half a point at a time, to a smallest size; only there is a name that still
// does not fit cut short ("…"). The value is never cut.
namespace PieMarkFitting {

struct Mark
{
    QString name;
    QString value;
};

struct SideFit
{
    QFont font;
    QList<QStringList> lines; // one list per mark, top line first
    bool elided = false; // true when a name had to be cut short
};

// gap: the space kept between two marks.
SideFit fitSide(const QList<Mark> &marks, qreal width, qreal height, qreal gap, const QFont &font,
                qreal smallestPointSize);

// "CARTÃO DE DÉBITO 7810245" as name and value (the value is the last word).
Mark split(const QString &label);

} // namespace PieMarkFitting

} // namespace valorama
