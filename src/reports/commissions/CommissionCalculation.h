#pragma once

#include "reports/ComparisonRows.h"

#include <QDate>
#include <QString>


namespace valorama {

class MainDatabase;

// The commission reports over the period stored in the main PERIODO: the summary per
// attendant into REL_COMISSOES and one attendant's orders into REL_COMISSDET. Each run
// replaces its work table whole, in one transaction that reserves the table, so runs of two
// workstations follow one another instead of mixing their rows.
class CommissionCalculation
{
public:
    explicit CommissionCalculation(MainDatabase &mainDb);

    // The rate of group MP, 0 when the table has no such row.
    double rate(const QString &group = QStringLiteral("MP"));
    // Leaves Comiss open on the new rows.
    void calculateSummary();
    // Leaves ComissDet open on the attendant's orders, by date.
    void calculateDetail(const QString &attendant);

    // Each attendant's commission over a period other than the stored one, by the summary's
    // rules, kept in memory only: the earlier period of a comparison.
    QList<ComparisonRows::Earlier> summaryOf(const QDate &start, const QDate &end);

    static QString summaryStatement(double rate);
    // Parameters: start date, end date.
    static QString comparedSummaryStatement(double rate);
    static QString detailStatement(double rate);

private:
    static QString summaryOver(double rate, const QString &from, const QString &between);

    MainDatabase &m_mainDb;
};

} // namespace valorama
