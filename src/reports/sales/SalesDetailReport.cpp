/*
 * Lists the orders behind the sales detail. compute gives SalesComputation::run the columns from
 * columnsRead. Inside the read it builds the statement from the types run found, binds the type,
 * start and end, and, when grouped, also the group text and an unnamed flag. ordersOf then turns
 * each row into a SalesOrder. The comparison period is received but not used.
 */
#include "reports/sales/SalesDetailReport.h"

#include "data/MainDatabase.h"
#include "data/SqlConnection.h"
#include "data/ValueText.h"
#include "reports/sales/SalesComputation.h"
#include "reports/sales/SalesGroupings.h"
#include "reports/sales/SalesRows.h"

namespace valorama {

using Column = SalesColumns::Column;

QList<SalesColumns::Column> SalesDetailReport::columnsRead(const std::optional<SalesGrouping> &grouping)
{
    QList<Column> columns { Column::Formulas, Column::GrossValue, Column::Discount, Column::Doctor, Column::Seller };
    // Agreement is read only to filter by it. The other five columns appear in every statement's
    // SELECT.
    if (grouping == SalesGrouping::Agreement)
        columns << Column::Agreement;
    return columns;
}

QString SalesDetailReport::statement(const std::optional<SalesGrouping> &grouping, const SalesColumns::Types &types)
{
    // The SELECT order is what ordersOf reads by index: date, station.number, customer, doctor,
    // attendant, seller, formulas, gross, discount, final value.
    QString sql = QStringLiteral("SELECT PEDIDOS.DATAPEDIDO, PEDIDOS.ESTACAO||'.'||PEDIDOS.NPEDIDO, PEDIDOS.NOME, ")
        + SalesColumns::expression(Column::Doctor, types) + QStringLiteral(", PEDIDOS.RECEBIDOPOR, ")
        + SalesColumns::expression(Column::Seller, types) + QStringLiteral(", ")
        + SalesColumns::expression(Column::Formulas, types) + QStringLiteral(", ")
        + SalesColumns::expression(Column::GrossValue, types) + QStringLiteral(", ")
        + SalesColumns::expression(Column::Discount, types) + QStringLiteral(", PEDIDOS.PRECOFINAL ")
        + SalesColumns::ordersOfPeriod();
    if (grouping) {
        // The summary's line of the orders without a name holds any blank one as well; a name
        // spelt as that line's text ("Particular") is on the same line.
        const QString name = SalesGroupings::expression(*grouping, types);
        // Two extra parameters follow: the group text and a 0/1 flag. With the flag at 1, null or
        // blank names also match, so for "Particular" both the spelt name and the blanks are
        // listed.
        sql += QStringLiteral("and (") + name + QStringLiteral(" = CAST(? AS VARCHAR(200)) or (CAST(? AS INTEGER) = 1 and (")
            + name + QStringLiteral(" IS NULL or TRIM(") + name + QStringLiteral(") = ''))) ");
    }
    // Sorting by date, then station and number, gives oldest first with a fixed order within a
    // day.
    return sql + QStringLiteral("ORDER BY PEDIDOS.DATAPEDIDO, PEDIDOS.ESTACAO, PEDIDOS.NPEDIDO");
}

QList<SalesOrder> SalesDetailReport::ordersOf(const ResultTable &rows)
{
    QList<SalesOrder> orders;
    orders.reserve(rows.rows.size());
    for (const Row &row : rows.rows) {
        SalesOrder o;
        // A first field that is not a date leaves the order's date invalid.
        if (const auto *day = std::get_if<QDate>(&row[0]))
            o.date = *day;
        o.order = valueToText(row.value(1));
        o.customer = valueToText(row.value(2));
        o.doctor = SalesRows::name(row.value(3));
        o.attendant = SalesRows::name(row.value(4));
        o.seller = SalesRows::name(row.value(5));
        // Each row is one order, so adding these figures counts orders.
        o.figures.orders = 1;
        o.figures.formulas = SalesRows::count(row.value(6));
        o.figures.gross = SalesRows::amount(row.value(7));
        o.figures.discount = SalesRows::amount(row.value(8));
        o.figures.value = SalesRows::amount(row.value(9));
        orders << o;
    }
    return orders;
}

Outcome<SalesDetailResult> SalesDetailReport::compute(MainDatabase &mainDb, InterfaceDatabase &interfaceDb,
                                                      const SalesRequest &request)
{
    const std::optional<SalesGrouping> grouping
        = request.group ? std::optional<SalesGrouping>(request.grouping) : std::nullopt;
    return SalesComputation::run<SalesDetailResult>(
        mainDb, interfaceDb, request.orders, columnsRead(grouping), SalesDetailResult::reportTitle(),
        [&](const SalesColumns::Types &types, const PaymentRun &run, const std::optional<PeriodComparison::Period> &) {
            QList<Value> parameters { run.orderType, run.start, run.end };
            if (request.group) {
                // The flag is 1 only when the group text exactly equals the grouping's unnamed
                // text, such as "(não informado)" for doctors.
                const bool unnamed = *request.group == SalesGroupings::unnamedText(request.grouping);
                parameters << *request.group << qint64(unnamed ? 1 : 0);
            }
            const QList<SalesOrder> orders = ordersOf(mainDb.mainConnection.query(statement(grouping, types), parameters));
            return SalesDetailResult::of(run, request.grouping, request.group, orders);
        });
}

} // namespace valorama
