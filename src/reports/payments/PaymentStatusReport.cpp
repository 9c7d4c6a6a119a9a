/*
 * Computes the paid and open reports per payment method, and builds the SQL they rest on. compute
 * blocks a second run and checks the request. It then hands the column storage to a callback that
 * reads any comparison period through measures, builds the method rows through methodsStatement,
 * methodsParameters and methodsOf while the work rows are replaced, and wraps them in a
 * PaymentStatusResult. PaymentStatusPayments uses the same expression builders, so the per-method
 * sums and the per-payment lists share one rule for what was paid and what is overdue. Every
 * parameter list follows its statement's placeholders in text order.
 */
#include "reports/payments/PaymentStatusReport.h"

#include "core/Formats.h"
#include "data/DatabaseError.h"
#include "data/InterfaceDatabase.h"
#include "data/MainDatabase.h"
#include "data/StoreCheck.h"
#include "data/ValueText.h"
#include "reports/ComparisonRows.h"
#include "reports/StoredPeriod.h"
#include "reports/payments/PaymentShares.h"
#include "reports/payments/PaymentTotals.h"
#include "reports/payments/PaymentWorkRows.h"

#include <QScopeGuard>

namespace valorama {

using Column = PaymentStatusColumns::Column;

// This order is the order the column check walks, so of several missing or unreadable columns the
// refusal names the first listed here.
QList<Column> PaymentStatusReport::columnsRead(PaymentStatusKind kind)
{
    if (kind == PaymentStatusKind::Paid)
        return { Column::PaidDate, Column::PaidValue };
    return { Column::DueDate, Column::PaidDate, Column::PaidValue };
}

// For the paid report a payment counts as paid whenever it has a paid date. For the open report it
// counts only when that date is on or before the position, so a payment made after the position
// still counts as owed at it. A NULL paid date makes the open condition NULL, which the CASE
// treats as false, giving 0.
QString PaymentStatusReport::paidExpression(PaymentStatusKind kind, const PaymentStatusColumns::Types &types)
{
    const QString paidDate = PaymentStatusColumns::expression(Column::PaidDate, types);
    const QString condition = kind == PaymentStatusKind::Paid ? paidDate + QStringLiteral(" IS NOT NULL")
                                                              : paidDate + QStringLiteral(" <= CAST(? AS DATE)");
    return QStringLiteral("CASE WHEN ") + condition + QStringLiteral(" THEN COALESCE(")
        + PaymentStatusColumns::expression(Column::PaidValue, types) + QStringLiteral(", 0) ELSE 0 END");
}

// Counts from the due date to the position. A payment due 31/05 seen from 30/06 gives 30; one due
// 05/07 gives -5.
QString PaymentStatusReport::daysOverdueExpression(const PaymentStatusColumns::Types &types)
{
    return QStringLiteral("DATEDIFF(DAY FROM ") + PaymentStatusColumns::expression(Column::DueDate, types)
        + QStringLiteral(" TO CAST(? AS DATE))");
}

// For the open report the placeholders come in this order: the eight bucket limits in the outer
// sums, then the position inside paidExpression, then those of paymentsOfPeriod. methodsParameters
// lists them the same way. No method filter applies here: each method becomes its own group.
QString PaymentStatusReport::methodsStatement(PaymentStatusKind kind, const PaymentStatusColumns::Types &types)
{
    // Each payment's figures in a derived table over the totals' own join and filters (and so
    // their plan), summed outside it per method and station: the orders are counted by number
    // within their station, which an integer does cheaply, and added up per method afterwards.
    // The due date's buckets are ranges of dates worked out beforehand (bucketLimits): comparing a
    // date costs far less per row than counting its days.
    QString sums = QStringLiteral("SUM(VALOR) AS VALOR, SUM(PAGO) AS PAGO, COUNT(DISTINCT NPEDIDO) AS PEDIDOS");
    QString due;
    if (kind == PaymentStatusKind::Open) {
        const QString open = QStringLiteral("COALESCE(VALOR, 0) - PAGO");
        // The first sum holds every overdue amount. The next three hold the 1-30, 31-60 and 61-90
        // day ranges, and the last holds amounts due more than 90 days before the position. A
        // payment without a due date matches none of them and so counts as due.
        for (const char *range : { "VENCIMENTO < ?", "VENCIMENTO >= ? AND VENCIMENTO < ?",
                                   "VENCIMENTO >= ? AND VENCIMENTO < ?", "VENCIMENTO >= ? AND VENCIMENTO < ?",
                                   "VENCIMENTO < ?" })
            sums += QStringLiteral(", SUM(CASE WHEN ") + QLatin1String(range) + QStringLiteral(" THEN ") + open
                + QStringLiteral(" END)");
        due = QStringLiteral(", ") + PaymentStatusColumns::expression(Column::DueDate, types)
            + QStringLiteral(" AS VENCIMENTO");
    }
    return QStringLiteral("SELECT FORMAPAG, ESTACAO, ") + sums
        + QStringLiteral(" FROM (SELECT PAGPEDID.FORMAPAG, PAGPEDID.VALOR, ") + paidExpression(kind, types)
        + QStringLiteral(" AS PAGO") + due + QStringLiteral(", PEDIDOS.ESTACAO, PEDIDOS.NPEDIDO ")
        + PaymentTotals::paymentsOfPeriod() + QStringLiteral(") GROUP BY FORMAPAG, ESTACAO ORDER BY FORMAPAG, ESTACAO");
}

// Worked at 30/06: overdue means due before 30/06. The 1-30 day bucket runs from 31/05 to 29/06,
// 31-60 days from 01/05 to 30/05, and 61-90 days from 01/04 to 30/04. Over 90 days means due
// before 01/04.
QList<QDate> PaymentStatusReport::bucketLimits(const QDate &position)
{
    // Overdue: due before the position. 1-30 days: due from position-30 to the day before; and so on.
    return { position,
             position.addDays(-30), position,
             position.addDays(-60), position.addDays(-30),
             position.addDays(-90), position.addDays(-60),
             position.addDays(-90) };
}

QList<Value> PaymentStatusReport::methodsParameters(PaymentStatusKind kind, const PaymentRun &run,
                                                    const QDate &position)
{
    // The paid statement's only placeholders are those of paymentsOfPeriod: order type, start and
    // end.
    if (kind == PaymentStatusKind::Paid)
        return { run.orderType, run.start, run.end };
    QList<Value> parameters;
    for (const QDate &limit : bucketLimits(position))
        parameters << limit;
    // Seen from a day inside the period, the orders placed after it did not exist yet.
    return parameters << position << run.orderType << run.start << qMin(run.end, position);
}

// The statement gives one row per method and station; this folds them into one entry per method.
// plus adds units directly, which holds because amount always returns two places.
QList<MethodStatus> PaymentStatusReport::methodsOf(const ResultTable &result)
{
    auto amount = [](const Value &v) {
        if (const auto *d = std::get_if<Decimal>(&v))
            return d->rescaled(2).value_or(Decimal { 0, 2 });
        if (const auto *n = std::get_if<qint64>(&v))
            return Decimal { *n * 100, 2 };
        return Decimal { 0, 2 };
    };
    auto plus = [](const Decimal &a, const Decimal &b) { return Decimal { a.units + b.units, 2 }; };
    QList<MethodStatus> methods;
    QString lastKey;
    for (const Row &row : result.rows) {
        // A method's stations come one after another; the server groups a method with its
        // trailing blanks and without as one, and so do we (FORMAPAG is never NULL: it is part of
        // the payments' key).
        const QString method = valueToText(row.value(0));
        // A new entry starts only when the normalised key changes, and the spelling of the
        // method's first row is the one kept.
        if (methods.isEmpty() || ComparisonRows::keyText(method) != lastKey) {
            MethodStatus m;
            m.method = method;
            methods << m;
            lastKey = ComparisonRows::keyText(method);
        }
        MethodStatus &m = methods.last();
        m.value = plus(m.value, amount(row.value(2)));
        m.paid = plus(m.paid, amount(row.value(3)));
        // Adding the per-station counts gives the method's count, since the statement counts
        // orders by number within each station. A count of any type other than an integer adds
        // nothing.
        if (const auto *n = std::get_if<qint64>(&row[4]))
            m.orders += *n;
        m.overdue = plus(m.overdue, amount(row.value(5)));
        for (int b = 0; b < 4; ++b)
            m.overdueBy[b] = plus(m.overdueBy[b], amount(row.value(6 + b)));
    }
    for (MethodStatus &m : methods) {
        // Worked example: VALOR 100.00, paid 30.00 and overdue 50.00 give open 70.00 and due
        // 20.00.
        m.open = Decimal { m.value.units - m.paid.units, 2 };
        m.due = Decimal { m.open.units - m.overdue.units, 2 };
    }
    return methods;
}

QList<ComparedValues::Earlier> PaymentStatusReport::measures(SqlConnection &connection, PaymentStatusKind kind,
                                                             const PaymentStatusColumns::Types &types,
                                                             const PaymentRun &run, const QDate &position)
{
    QList<ComparedValues::Earlier> earlier;
    // Runs the report's own statement over the comparison run, so both periods are measured by the
    // same rules.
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
    // The flag blocks a second computation on the same database. The scope guard clears it on
    // every exit, refusals and exceptions included, so a failed run does not leave reports locked.
    if (mainDb.reportRunning)
        return Refusal { Refusal::Kind::Busy, QStringLiteral("Um relatório já está sendo calculado.") };
    mainDb.reportRunning = true;
    const auto release = qScopeGuard([&mainDb] { mainDb.reportRunning = false; });
    if (!request.start.isValid() || !request.end.isValid())
        return Refusal { Refusal::Kind::EmptyPeriod, PaymentTotals::emptyPeriodMessage() };
    const QString title = PaymentStatusResult::reportTitle(kind);
    // Without a position, the report is seen from today.
    const QDate position = request.position.isValid() ? request.position : request.today;
    // A year typed wrong would show nothing owed, as if that were the answer.
    if (kind == PaymentStatusKind::Open && position < request.start)
        return Refusal { Refusal::Kind::PositionBeforePeriod,
                         QStringLiteral("A posição (%1) é anterior ao início do período (%2).")
                             .arg(Formats::date(position), Formats::date(request.start)) };
    SqlConnection &connection = mainDb.mainConnection;
    try {
        // The period is stored before the store check, so it is kept even when the store is
        // refused.
        StoredPeriod::store(interfaceDb.Periodo, request.start, request.end);
        if (!storeIsRegistered(mainDb, request.store))
            return Refusal { Refusal::Kind::StoreNotRegistered,
                             storeMissingMessage(QStringLiteral("(5)"), request.store) };
        const PaymentRun run { request.orderType, request.start, request.end, request.store };
        QList<PaymentRun> runsRead { run };
        const auto earlier
            = PeriodComparison::comparedPeriod(request.comparison, request.start, request.end, request.today);
        // The comparison run goes last, so the column check also scans its payments and measures
        // can take it as runsRead.last().
        if (earlier)
            runsRead << PaymentRun { run.orderType, earlier->start, earlier->end, run.store };
        return PaymentStatusColumns::reading<PaymentStatusResult>(
            connection, columnsRead(kind), runsRead, title, [&](const PaymentStatusColumns::Types &types) {
                // Reading the comparison before the replacement means a failure there leaves the
                // old work rows as they were.
                std::optional<PaymentComparison> comparison;
                if (earlier)
                    comparison
                        = PaymentComparison { *earlier, measures(connection, kind, types, runsRead.last(), position) };
                mainDb.DadosGer.close();
                QList<MethodStatus> methods;
                // methods is filled inside the callback and used after it, so the result shows the
                // same figures that were written. Each amount is written twice: as it is, and
                // rounded half to even.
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
        // Only a lost connection becomes a refusal. Any other database error, including one raised
        // while storing the period, goes on to the caller.
        if (!e.isConnectionLost())
            throw;
        return Refusal { Refusal::Kind::ServerLost, connectionLostSentence(), e.message() };
    }
}

} // namespace valorama
