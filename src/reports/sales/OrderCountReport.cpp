/*
 * Counts the orders of a type per day, with their formula counts and values, and hands the days to
 * OrderCountResult. compute() runs inside SalesComputation::run, which supplies the column types,
 * the run and any earlier period. The same statement runs first for the earlier period, whose days
 * are summed into one set of figures, and then for the run's own period, whose days are kept one
 * by one.
 */
#include "reports/sales/OrderCountReport.h"

#include "data/SqlConnection.h"
#include "reports/sales/SalesComputation.h"
#include "reports/sales/SalesRows.h"

namespace valorama {

using Column = SalesColumns::Column;

// The inner select yields one row per order of the period with its formula expression and final
// price; the outer one counts those rows per day and sums both.
QString OrderCountReport::statement(const SalesColumns::Types &types)
{
    // Grouped by the day as an expression: by the column itself the server walks the date index
    // in its order, reading the period's pages at random, which costs twice the sort of the
    // period's orders read as they lie.
    return QStringLiteral("SELECT DIA, COUNT(*), SUM(FORMULAS), SUM(VALOR) FROM (SELECT PEDIDOS.DATAPEDIDO + 0 AS DIA, ")
        + SalesColumns::expression(Column::Formulas, types)
        + QStringLiteral(" AS FORMULAS, PEDIDOS.PRECOFINAL AS VALOR ") + SalesColumns::ordersOfPeriod()
        + QStringLiteral(") GROUP BY DIA");
}

QList<QPair<QDate, SalesFigures>> OrderCountReport::daysOf(const ResultTable &rows)
{
    QList<QPair<QDate, SalesFigures>> days;
    for (const Row &row : rows.rows) {
        // A row whose first column holds no date, such as a null day, is skipped rather than
        // counted.
        const auto *day = std::get_if<QDate>(&row[0]);
        if (!day)
            continue;
        SalesFigures f;
        f.orders = SalesRows::count(row.value(1));
        f.formulas = SalesRows::count(row.value(2));
        f.value = SalesRows::amount(row.value(3));
        days.append({ *day, f });
    }
    return days;
}

Outcome<OrderCountResult> OrderCountReport::compute(MainDatabase &mainDb, InterfaceDatabase &interfaceDb,
                                                    const PaymentRequest &request)
{
    return SalesComputation::run<OrderCountResult>(
        mainDb, interfaceDb, request, { Column::Formulas }, OrderCountResult::reportTitle(),
        [&](const SalesColumns::Types &types, const PaymentRun &run,
            const std::optional<PeriodComparison::Period> &earlierPeriod) {
            SqlConnection &connection = SalesComputation::connectionOf(mainDb);
            SalesFigures earlier;
            // The earlier period needs only its totals, so its days are added together and not
            // kept.
            if (earlierPeriod)
                for (const auto &[day, figures] :
                     daysOf(connection.query(statement(types), { run.orderType, earlierPeriod->start, earlierPeriod->end })))
                    earlier.add(figures);
            const QList<QPair<QDate, SalesFigures>> days
                = daysOf(connection.query(statement(types), { run.orderType, run.start, run.end }));
            return OrderCountResult::of(run, days, earlierPeriod, earlier);
        });
}

} // namespace valorama
