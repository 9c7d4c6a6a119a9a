#include "reports/payments/PaymentStatusReport.h"

#include "data/DatabaseError.h"
#include "data/InterfaceDatabase.h"
#include "data/MainDatabase.h"
#include "data/StoreCheck.h"
#include "data/ValueText.h"
#include "reports/StoredPeriod.h"
#include "reports/payments/PaymentShares.h"
#include "reports/payments/PaymentTotals.h"
#include "reports/payments/PaymentWorkRows.h"

#include <QScopeGuard>

namespace valorama {

using Column = PaymentStatusColumns::Column;

QList<Column> PaymentStatusReport::columnsRead(PaymentStatusKind kind)
{
    if (kind == PaymentStatusKind::Paid)
        return { Column::PaidDate, Column::PaidValue };
    return { Column::DueDate, Column::PaidDate, Column::PaidValue };
}

QString PaymentStatusReport::paidExpression(PaymentStatusKind kind, const PaymentStatusColumns::Types &types)
{
    const QString paidDate = PaymentStatusColumns::expression(Column::PaidDate, types);
    const QString condition = kind == PaymentStatusKind::Paid ? paidDate + QStringLiteral(" IS NOT NULL")
                                                              : paidDate + QStringLiteral(" <= CAST(? AS DATE)");
    return QStringLiteral("CASE WHEN ") + condition + QStringLiteral(" THEN COALESCE(")
        + PaymentStatusColumns::expression(Column::PaidValue, types) + QStringLiteral(", 0) ELSE 0 END");
}

QString PaymentStatusReport::daysOverdueExpression(const PaymentStatusColumns::Types &types)
{
    return QStringLiteral("DATEDIFF(DAY FROM ") + PaymentStatusColumns::expression(Column::DueDate, types)
        + QStringLiteral(" TO CAST(? AS DATE))");
}

QString PaymentStatusReport::methodsStatement(PaymentStatusKind kind, const PaymentStatusColumns::Types &types)
{
    // Each payment's figures once, in a derived table over the totals' own join and filters (and
    // so their plan); summed per method outside it.
    const QString days
        = kind == PaymentStatusKind::Open ? daysOverdueExpression(types) : QStringLiteral("CAST(NULL AS INTEGER)");
    const QString open = QStringLiteral("COALESCE(VALOR, 0) - PAGO");
    auto overdue = [&open](const QString &days) {
        return QStringLiteral("SUM(CASE WHEN ") + days + QStringLiteral(" THEN ") + open + QStringLiteral(" END)");
    };
    return QStringLiteral("SELECT FORMAPAG, SUM(VALOR) AS VALOR, SUM(PAGO) AS PAGO, COUNT(DISTINCT PEDIDO) AS PEDIDOS, ")
        + overdue(QStringLiteral("ATRASO > 0")) + QStringLiteral(", ")
        + overdue(QStringLiteral("ATRASO BETWEEN 1 AND 30")) + QStringLiteral(", ")
        + overdue(QStringLiteral("ATRASO BETWEEN 31 AND 60")) + QStringLiteral(", ")
        + overdue(QStringLiteral("ATRASO BETWEEN 61 AND 90")) + QStringLiteral(", ")
        + overdue(QStringLiteral("ATRASO > 90"))
        + QStringLiteral(" FROM (SELECT PAGPEDID.FORMAPAG, PAGPEDID.VALOR, ") + paidExpression(kind, types)
        + QStringLiteral(" AS PAGO, ") + days
        + QStringLiteral(" AS ATRASO, PEDIDOS.ESTACAO || '.' || PEDIDOS.NPEDIDO AS PEDIDO ")
        + PaymentTotals::paymentsOfPeriod() + QStringLiteral(") GROUP BY FORMAPAG ORDER BY FORMAPAG");
}

QList<Value> PaymentStatusReport::methodsParameters(PaymentStatusKind kind, const PaymentRun &run,
                                                    const QDate &position)
{
    if (kind == PaymentStatusKind::Paid)
        return { run.orderType, run.start, run.end };
    // Seen from a day inside the period, the orders placed after it did not exist yet.
    return { position, position, run.orderType, run.start, qMin(run.end, position) };
}

QList<MethodStatus> PaymentStatusReport::methodsOf(const ResultTable &result)
{
    auto amount = [](const Value &v) {
        if (const auto *d = std::get_if<Decimal>(&v))
            return d->rescaled(2).value_or(Decimal { 0, 2 });
        if (const auto *n = std::get_if<qint64>(&v))
            return Decimal { *n * 100, 2 };
        return Decimal { 0, 2 };
    };
    QList<MethodStatus> methods;
    for (const Row &row : result.rows) {
        MethodStatus m;
        m.method = valueToText(row.value(0));
        m.value = amount(row.value(1));
        m.paid = amount(row.value(2));
        m.open = Decimal { m.value.units - m.paid.units, 2 };
        if (const auto *n = std::get_if<qint64>(&row[3]))
            m.orders = *n;
        m.overdue = amount(row.value(4));
        for (int b = 0; b < 4; ++b)
            m.overdueBy[b] = amount(row.value(5 + b));
        m.due = Decimal { m.open.units - m.overdue.units, 2 };
        methods << m;
    }
    return methods;
}

QList<ComparedValues::Earlier> PaymentStatusReport::measures(SqlConnection &connection, PaymentStatusKind kind,
                                                             const PaymentStatusColumns::Types &types,
                                                             const PaymentRun &run, const QDate &position)
{
    QList<ComparedValues::Earlier> earlier;
    const ResultTable rows = connection.query(methodsStatement(kind, types), methodsParameters(kind, run, position));
    for (const MethodStatus &m : methodsOf(rows))
        if (PaymentStatusResult::measureOf(kind, m).units != 0) // nothing paid (owed) is no line, then as now
            earlier.append({ m.method, PaymentStatusResult::measureOf(kind, m) });
    return earlier;
}

Outcome<PaymentStatusResult> PaymentStatusReport::compute(MainDatabase &mainDb, InterfaceDatabase &interfaceDb,
                                                          const Session &session, const PaymentRequest &request,
                                                          PaymentStatusKind kind)
{
    if (mainDb.reportRunning)
        return Refusal { Refusal::Kind::Busy, QStringLiteral("Um relatório já está sendo calculado.") };
    mainDb.reportRunning = true;
    const auto release = qScopeGuard([&mainDb] { mainDb.reportRunning = false; });
    if (!request.start.isValid() || !request.end.isValid())
        return Refusal { Refusal::Kind::EmptyPeriod, PaymentTotals::emptyPeriodMessage() };
    const QString title = PaymentStatusResult::reportTitle(kind);
    const QDate position = request.position.isValid() ? request.position : request.today;
    SqlConnection &connection = mainDb.mainConnection;
    try {
        StoredPeriod::store(interfaceDb.Periodo, request.start, request.end);
        if (!storeIsRegistered(mainDb, request.store))
            return Refusal { Refusal::Kind::StoreNotRegistered,
                             storeMissingMessage(QStringLiteral("(5)"), request.store) };
        const PaymentRun run { request.orderType, request.start, request.end, request.store };
        QList<PaymentRun> runsRead { run };
        const auto earlier
            = PeriodComparison::comparedPeriod(request.comparison, request.start, request.end, request.today);
        if (earlier)
            runsRead << PaymentRun { run.orderType, earlier->start, earlier->end, run.store };
        return PaymentStatusColumns::reading<PaymentStatusResult>(
            connection, columnsRead(kind), runsRead, title, [&](const PaymentStatusColumns::Types &types) {
                std::optional<PaymentComparison> comparison;
                if (earlier)
                    comparison
                        = PaymentComparison { *earlier, measures(connection, kind, types, runsRead.last(), position) };
                mainDb.DadosGer.close();
                QList<MethodStatus> methods;
                PaymentWorkRows::replace(
                    mainDb, run.store, session.station, PaymentTotals::periodText(run.start, run.end),
                    PaymentStatusResult::titleText(kind, run.orderType), [&] {
                        methods = methodsOf(connection.query(methodsStatement(kind, types),
                                                             methodsParameters(kind, run, position)));
                        QList<PaymentWorkRows::Fields> rows;
                        for (const MethodStatus &m : std::as_const(methods))
                            rows.append({ { QStringLiteral("FORMAPAG"), m.method },
                                          { QStringLiteral("VALOR"), m.value },
                                          { QStringLiteral("VALORPAGO"), m.paid },
                                          { QStringLiteral("VALORNAOPAGO"), m.open },
                                          { QStringLiteral("QDEPEDIDOS"), m.orders },
                                          { QStringLiteral("VALORI"), m.value.roundHalfEven() },
                                          { QStringLiteral("VALORPAGOI"), m.paid.roundHalfEven() },
                                          { QStringLiteral("VALORNAOPAGOI"), m.open.roundHalfEven() } });
                        return rows;
                    });
                // The totals' result panel reads ValorFP: these rows are not its.
                mainDb.ValorFP.close();
                return PaymentStatusResult::of(kind, run, position, methods, comparison);
            });
    } catch (const DatabaseError &e) {
        if (!e.isConnectionLost())
            throw;
        return Refusal { Refusal::Kind::ServerLost, connectionLostSentence(), e.message() };
    }
}

} // namespace valorama
