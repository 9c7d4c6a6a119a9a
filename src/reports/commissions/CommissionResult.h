#pragma once

#include "data/Value.h"
#include "reports/ComparedValues.h"
#include "reports/ReportHeading.h"
#include "reports/ReportTable.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace valorama {

class ClientDataSet;

// One line of the summary (REL_COMISSOES) and of an attendant's detail (REL_COMISSDET), as
// the grids show them.
struct CommissionSummaryRow
{
    QString attendant;
    Value commission;
};

struct CommissionDetailRow
{
    QString attendant;
    Value date;
    QString order; // "01.1234"
    QString client;
    Value value;
    Value commission;
};

// What the user reads of the commissions: the summary per attendant with its total (and the
// comparison's columns when set against an earlier period), or the orders of one attendant
// with their totals; the title, and the table every output renders.
struct CommissionResult
{
    QDate start;
    QDate end;
    QList<CommissionSummaryRow> summary;
    std::optional<ComparedValues> comparison;
    QList<ComparedValues::Earlier> earlierTotals; // the comparison's, as read
    bool detailed = false; // the detail of one attendant rather than the summary
    QString attendant; // the detail's, as the suite keeps the name
    QList<CommissionDetailRow> details;

    static CommissionResult ofSummary(const QList<CommissionSummaryRow> &rows, const QDate &start, const QDate &end,
                                      const std::optional<PeriodComparison::Period> &earlierPeriod,
                                      const QList<ComparedValues::Earlier> &earlier);
    static CommissionResult ofDetail(const QString &attendant, const QList<CommissionDetailRow> &rows,
                                     const QDate &start, const QDate &end);
    static QList<CommissionSummaryRow> summaryRowsOf(const ClientDataSet &comiss);
    static QList<CommissionDetailRow> detailRowsOf(const ClientDataSet &comissDet);

    // "Comissões de venda", or "Detalhamento da comissão de ANA".
    QString title() const;
    // "Total" and the sums of the money columns (with the comparison's total and change).
    QStringList summaryTotalRow() const;
    QStringList detailTotalRow() const;
    // The summary's grid, or the detail's, with its total row and empty text.
    ReportTable table() const;
    // storeCnpj: the user's store (the commissions are the whole database's).
    ReportHeading heading(const QString &storeCnpj, const QDate &issued) const;
};

} // namespace valorama
