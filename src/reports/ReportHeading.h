#pragma once

#include <QDate>
#include <QString>

namespace valorama {

// What a report says about itself above its table, on paper and in the files people open: its
// title, the store it is about, its period, the day it was issued and the period it is compared
// with. An empty text is left out.
struct ReportHeading
{
    QString title;
    QString storeName;
    QString storeCnpj;
    QDate periodStart; // both invalid: no period line
    QDate periodEnd;
    QDate issued;
    QString comparison; // "Comparado com 01/02/26 a 28/02/26", or empty
    QString position = {}; // "Posição em 31/03/26": the day a report looks from, or empty
};

} // namespace valorama
