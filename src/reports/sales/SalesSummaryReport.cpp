/*
 * Builds the grouped sales statement, runs it over a period and turns its rows into a
 * SalesSummaryResult. compute hands SalesComputation::run a callback. When a comparison is asked
 * for, the callback queries the earlier period first, then the chosen one. groupsOf reads the
 * rows, and SalesSummaryResult::of merges and sorts them. For seller and doctor the same result is
 * built inside PaymentWorkRows::replace, which writes one work row per line.
 */
#include "reports/sales/SalesSummaryReport.h"

#include "data/MainDatabase.h"
#include "data/SqlConnection.h"
#include "reports/payments/PaymentTotals.h"
#include "reports/payments/PaymentWorkRows.h"
#include "reports/sales/SalesComputation.h"
#include "reports/sales/SalesGroupings.h"

namespace valorama {

using Column = SalesColumns::Column;

QString SalesSummaryReport::statement(SalesGrouping grouping, const SalesColumns::Types &types)
{
    // The CRM is read only by doctor: it is trimmed, and NULLIF makes a blank one NULL. Otherwise
    // a typed NULL keeps the outer select's seven columns the same for every grouping.
    const QString crm = grouping == SalesGrouping::Doctor
        ? QStringLiteral("NULLIF(TRIM(") + SalesColumns::expression(Column::Crm, types) + QStringLiteral("), '')")
        : QStringLiteral("CAST(NULL AS VARCHAR(1))");
    // The inner select gives one row per order, so COUNT(*) is the number of orders, and MAX(CRM)
    // keeps a single CRM for each group.
    return QStringLiteral("SELECT GRUPO, MAX(CRM), COUNT(*), SUM(FORMULAS), SUM(BRUTO), SUM(DESCONTO), SUM(VALOR) "
                          "FROM (SELECT ")
        + SalesGroupings::expression(grouping, types) + QStringLiteral(" AS GRUPO, ") + crm + QStringLiteral(" AS CRM, ")
        + SalesColumns::expression(Column::Formulas, types) + QStringLiteral(" AS FORMULAS, ")
        + SalesColumns::expression(Column::GrossValue, types) + QStringLiteral(" AS BRUTO, ")
        + SalesColumns::expression(Column::Discount, types)
        + QStringLiteral(" AS DESCONTO, PEDIDOS.PRECOFINAL AS VALOR ") + SalesColumns::ordersOfPeriod()
        + QStringLiteral(") GROUP BY GRUPO");
}

QList<SalesGroup> SalesSummaryReport::groupsOver(SqlConnection &connection, SalesGrouping grouping,
                                                 const SalesColumns::Types &types, const PaymentRun &run)
{
    // The values bind in the order the statement expects: order type, start, end.
    return SalesSummaryResult::groupsOf(
        connection.query(statement(grouping, types), { run.orderType, run.start, run.end }).rows);
}

bool SalesSummaryReport::writesWorkRows(SalesGrouping grouping)
{
    return grouping == SalesGrouping::Seller || grouping == SalesGrouping::Doctor;
}

Outcome<SalesSummaryResult> SalesSummaryReport::compute(MainDatabase &mainDb, InterfaceDatabase &interfaceDb,
                                                        const Session &session, const SalesRequest &request)
{
    const SalesGrouping grouping = request.grouping;
    const QString title = SalesSummaryResult::reportTitle(grouping);
    return SalesComputation::run<SalesSummaryResult>(
        mainDb, interfaceDb, request.orders, SalesGroupings::columnsRead(grouping), title,
        [&](const SalesColumns::Types &types, const PaymentRun &run,
            const std::optional<PeriodComparison::Period> &earlierPeriod) {
            SqlConnection &connection = mainDb.mainConnection;
            std::optional<PaymentComparison> comparison;
            // The earlier period reuses the run's order type and store with the earlier dates. Its
            // values are keyed by line text so SalesSummaryResult::of can match them.
            if (earlierPeriod)
                comparison = PaymentComparison {
                    *earlierPeriod,
                    SalesSummaryResult::valuesOf(
                        grouping,
                        groupsOver(connection, grouping, types,
                                   PaymentRun { run.orderType, earlierPeriod->start, earlierPeriod->end, run.store }))
                };
            if (!writesWorkRows(grouping))
                return SalesSummaryResult::of(grouping, run, groupsOver(connection, grouping, types, run), comparison);
            // The suite's work table has a column for the seller and one for the doctor: their
            // summaries take the station's rows, as any report of the table does.
            const bool sellers = grouping == SalesGrouping::Seller;
            const QString nameField = sellers ? QStringLiteral("VENDEDOR") : QStringLiteral("MEDICO");
            // Names are cut to 30 characters for sellers and 40 for doctors before they are
            // written.
            const int width = sellers ? 30 : 40;
            SalesSummaryResult result;
            mainDb.DadosGer.close();
            // The result is built inside the callback, so what is returned is the set of lines
            // written. The work rows' heading is the title with the order type, cut to 60
            // characters.
            PaymentWorkRows::replace(
                mainDb, run.store, session.station, PaymentTotals::periodText(run.start, run.end),
                (title + QStringLiteral(" (") + run.orderType + QLatin1Char(')')).left(60), [&] {
                    // The lines as the grid shows them: a name spelt as the unnamed line's is on it.
                    result = SalesSummaryResult::of(grouping, run, groupsOver(connection, grouping, types, run),
                                                    comparison);
                    QList<PaymentWorkRows::Fields> rows;
                    for (const SalesGroup &g : std::as_const(result.groups))
                        rows.append({ { nameField, SalesSummaryResult::lineText(grouping, g).left(width) },
                                      { QStringLiteral("VALOR"), g.figures.value },
                                      { QStringLiteral("QDEPEDIDOS"), g.figures.orders },
                                      { QStringLiteral("VALORI"), g.figures.value.roundHalfEven() } });
                    return rows;
                });
            // The totals' result panel reads ValorFP: these rows are not its.
            mainDb.ValorFP.close();
            return result;
        });
}

} // namespace valorama
