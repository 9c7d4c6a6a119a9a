/*
 * Lists the payments behind one method's line of the paid or the open report, with their sum
 * checked against the figure the grid shows. compute runs the shared column reading for the single
 * run, which works out each column's cast and then calls statement and parameters, whose
 * placeholders must agree in order. of turns the result rows into StatusPayment entries by column
 * position and sums them. title, totalLine, differenceLine, totalRow and table only format what of
 * stored. The open kind carries the position date; the paid kind carries an invalid one.
 */
#include "reports/payments/PaymentStatusPayments.h"

#include "core/Formats.h"
#include "data/DatabaseError.h"
#include "data/SqlConnection.h"
#include "data/ValueText.h"
#include "reports/payments/PaymentShares.h"
#include "reports/payments/PaymentStatusColumns.h"
#include "reports/payments/PaymentStatusReport.h"
#include "reports/payments/PaymentTotals.h"

namespace valorama {

using Column = PaymentStatusColumns::Column;

// The derived table lets the outer query filter and sort on the worked figures without repeating
// their expressions. Its placeholders come in text order: for the open report the overdue days'
// position, then the paid amount's position, then those of paymentsOfPeriod, then the method. The
// paid report's paid amount has no placeholder. ESTACAO and NPEDIDO are carried out only to sort
// by.
QString PaymentStatusPayments::statement(PaymentStatusKind kind, const PaymentStatusColumns::Types &types)
{
    // The totals' payments of one method, each with its figures worked out once in a derived
    // table, the lines kept outside it.
    const QString method = QStringLiteral("and COALESCE(PAGPEDID.FORMAPAG, '') = CAST(? AS VARCHAR(30)) ");
    const QString order = QStringLiteral("PEDIDOS.ESTACAO || '.' || PEDIDOS.NPEDIDO AS PEDIDO, PEDIDOS.NOME, "
                                         "PEDIDOS.RECEBIDOPOR, PAGPEDID.VALOR, ");
    // Keeps payments whose VALOR less paid is not zero, a missing VALOR counting 0, so overpaid
    // payments are listed as well as owed ones.
    if (kind == PaymentStatusKind::Open)
        return QStringLiteral("SELECT VENCIMENTO, ATRASO, PEDIDO, NOME, RECEBIDOPOR, VALOR, PAGO, "
                              "COALESCE(VALOR, 0) - PAGO AS ABERTO FROM (SELECT ")
            + PaymentStatusColumns::expression(Column::DueDate, types) + QStringLiteral(" AS VENCIMENTO, ")
            + PaymentStatusReport::daysOverdueExpression(types) + QStringLiteral(" AS ATRASO, ") + order
            + PaymentStatusReport::paidExpression(kind, types) + QStringLiteral(" AS PAGO, PEDIDOS.ESTACAO, PEDIDOS.NPEDIDO ")
            + PaymentTotals::paymentsOfPeriod() + method
            + QStringLiteral(") WHERE COALESCE(VALOR, 0) - PAGO <> 0 "
                             "ORDER BY VENCIMENTO NULLS LAST, ESTACAO, NPEDIDO");
    // Only payments with a paid date are listed, oldest first, so a payment of the period that is
    // still unpaid drops out here even though the derived table reads it.
    return QStringLiteral("SELECT PAGOEM, PEDIDO, NOME, RECEBIDOPOR, VALOR, PAGO FROM (SELECT ")
        + PaymentStatusColumns::expression(Column::PaidDate, types) + QStringLiteral(" AS PAGOEM, ") + order
        + PaymentStatusReport::paidExpression(kind, types) + QStringLiteral(" AS PAGO, PEDIDOS.ESTACAO, PEDIDOS.NPEDIDO ")
        + PaymentTotals::paymentsOfPeriod() + method
        + QStringLiteral(") WHERE PAGOEM IS NOT NULL ORDER BY PAGOEM, ESTACAO, NPEDIDO");
}

// Built in the order of statement's placeholders. For the open report the position fills both the
// overdue days and the paid cutoff, and the period ends at the position when that is earlier: a
// period from 01/06 to 30/06 seen from 15/06 reads orders up to 15/06 only.
QList<Value> PaymentStatusPayments::parameters(PaymentStatusKind kind, const QString &method, const PaymentRun &run,
                                               const QDate &position)
{
    if (kind == PaymentStatusKind::Paid)
        return { run.orderType, run.start, run.end, method };
    return { position, position, run.orderType, run.start, qMin(run.end, position), method };
}

namespace {

// A column's type decides whether an amount comes back as a decimal or an integer; both end at two
// places. For example, the integer 12 becomes 1200 units, which is 12.00. A decimal that cannot be
// brought to two places, a NULL or any other type counts as 0.00.
Decimal amount(const Value &v)
{
    if (const auto *d = std::get_if<Decimal>(&v))
        return d->rescaled(2).value_or(Decimal { 0, 2 });
    if (const auto *n = std::get_if<qint64>(&v))
        return Decimal { *n * 100, 2 };
    return Decimal { 0, 2 };
}

// A NULL or a value of any other type gives an invalid date, which dateCell shows as blank.
QDate dateOf(const Value &v)
{
    const auto *d = std::get_if<QDate>(&v);
    return d ? *d : QDate();
}

// An invalid date gives an empty cell rather than a formatted one, so payments without a due or
// paid date still get their row.
ReportTable::Cell dateCell(const QDate &date)
{
    return date.isValid() ? ReportTable::Cell::ofValue(Value { date }, Formats::date(date))
                          : ReportTable::Cell::worked(QString());
}

} // namespace

// Reads each row by position, so the indexes here must follow statement's SELECT list for the
// kind: eight columns for the open report, six for the paid one. The total adds the open amounts
// for the open report and the paid amounts for the paid one, matching the measure of the method's
// line.
PaymentStatusPayments PaymentStatusPayments::of(PaymentStatusKind kind, const QString &method, const PaymentRun &run,
                                                const QDate &position, const QList<Row> &rows,
                                                const Decimal &gridValue)
{
    PaymentStatusPayments r;
    r.kind = kind;
    r.method = method;
    r.run = run;
    // parameters ignores the position for the paid report, so an invalid date is kept for it
    // instead.
    r.position = kind == PaymentStatusKind::Open ? position : QDate();
    r.gridValue = gridValue;
    QList<Decimal> measures;
    for (const Row &row : rows) {
        StatusPayment p;
        if (kind == PaymentStatusKind::Open) {
            p.due = dateOf(row.value(0));
            const auto *days = std::get_if<qint64>(&row[1]);
            // The server gives a negative number or zero when the payment is not yet due, and NULL
            // when it has no due date; each of these is stored as 0.
            p.daysOverdue = days && *days > 0 ? *days : 0;
            p.order = valueToText(row.value(2));
            p.customer = valueToText(row.value(3));
            p.attendant = valueToText(row.value(4));
            p.value = amount(row.value(5));
            p.paid = amount(row.value(6));
            p.open = amount(row.value(7));
            measures << p.open;
        } else {
            p.paidOn = dateOf(row.value(0));
            p.order = valueToText(row.value(1));
            p.customer = valueToText(row.value(2));
            p.attendant = valueToText(row.value(3));
            p.value = amount(row.value(4));
            p.paid = amount(row.value(5));
            measures << p.paid;
        }
        r.payments << p;
    }
    r.total = PaymentShares::total(measures).rescaled(2).value_or(Decimal { 0, 2 });
    return r;
}

// The run is passed as the only run the column check scans for unreadable values, so the check
// covers exactly the payments this query reads.
Outcome<PaymentStatusPayments> PaymentStatusPayments::compute(SqlConnection &connection, PaymentStatusKind kind,
                                                              const QString &method, const PaymentRun &run,
                                                              const QDate &position, const Decimal &gridValue)
{
    try {
        return PaymentStatusColumns::reading<PaymentStatusPayments>(
            connection, PaymentStatusReport::columnsRead(kind), { run }, PaymentStatusResult::reportTitle(kind),
            [&](const PaymentStatusColumns::Types &types) {
                const ResultTable rows
                    = connection.query(statement(kind, types), parameters(kind, method, run, position));
                return of(kind, method, run, position, rows.rows, gridValue);
            });
    } catch (const DatabaseError &e) {
        if (!e.isConnectionLost())
            throw;
        return Refusal { Refusal::Kind::ServerLost, connectionLostSentence(), e.message() };
    }
}

QString PaymentStatusPayments::title() const
{
    // A payment without a method is titled with a placeholder name instead of an empty one.
    const QString name = method.isEmpty() ? QStringLiteral("(sem forma)") : method;
    QString t = (kind == PaymentStatusKind::Open ? QStringLiteral("Em aberto em ") : QStringLiteral("Recebido em "))
        + name + QStringLiteral(" — ") + run.orderType + QStringLiteral(", ") + Formats::date(run.start)
        + QStringLiteral(" a ") + Formats::date(run.end);
    if (kind == PaymentStatusKind::Open && position.isValid())
        t += QStringLiteral(", posição em ") + Formats::date(position);
    return t;
}

QString PaymentStatusPayments::totalLine() const
{
    return QStringLiteral("Total: ") + total.format(QStringLiteral("0.00")) + QStringLiteral(" (")
        + QString::number(payments.size()) + QStringLiteral(" pagamentos)");
}

bool PaymentStatusPayments::differs() const
{
    // Both sides are compared at two places, so equal amounts held at different scales do not
    // count as a difference.
    return total.rescaled(2) != gridValue.rescaled(2);
}

QString PaymentStatusPayments::differenceLine() const
{
    // Empty when the two figures agree, so the line only appears when they differ.
    return differs() ? QStringLiteral("Atenção: os pagamentos somam agora %1, mas a tabela mostra %2. "
                                      "Calcule o relatório de novo para atualizar a tabela.")
                           .arg(total.format(QStringLiteral("0.00")), gridValue.format(QStringLiteral("0.00")))
                     : QString();
}

// The cells line up with table's columns. The open report has eight, with the VALOR, paid and open
// sums in the last three. The paid report has four, with the paid sum under "Valor pago". VALOR
// and paid are summed here because of keeps no sum of them; the open sum is the stored total.
QStringList PaymentStatusPayments::totalRow() const
{
    if (kind == PaymentStatusKind::Open) {
        Decimal value { 0, 2 }, paid { 0, 2 };
        for (const StatusPayment &p : payments) {
            value = PaymentShares::total({ value, p.value });
            paid = PaymentShares::total({ paid, p.paid });
        }
        const QString f = QStringLiteral("0.00");
        return { QStringLiteral("Total"), {}, {}, {}, {}, value.format(f), paid.format(f), total.format(f) };
    }
    return { QStringLiteral("Total"), {}, {}, total.format(QStringLiteral("0.00")) };
}

ReportTable PaymentStatusPayments::table() const
{
    ReportTable t;
    if (kind == PaymentStatusKind::Open) {
        t.columns = { { QStringLiteral(" Vencimento"), false, true },  { QStringLiteral(" Dias em atraso"), true, true },
                      { QStringLiteral(" Pedido"), false, true },      { QStringLiteral(" Cliente"), false, false },
                      { QStringLiteral(" Atendente"), false, false },  { QStringLiteral(" Valor"), true, true },
                      { QStringLiteral(" Pago"), true, true },         { QStringLiteral(" Em aberto"), true, true } };
        for (const StatusPayment &p : payments)
            t.rows << QList<ReportTable::Cell> { dateCell(p.due),
                                                 ReportTable::Cell::ofValue(Value { p.daysOverdue },
                                                                            QString::number(p.daysOverdue)),
                                                 ReportTable::Cell::name(p.order),
                                                 ReportTable::Cell::name(p.customer),
                                                 ReportTable::Cell::name(p.attendant),
                                                 ReportTable::Cell::amount(p.value),
                                                 ReportTable::Cell::amount(p.paid),
                                                 ReportTable::Cell::amount(p.open) };
        t.emptyText = QStringLiteral("Nenhum pagamento em aberto");
    } else {
        // The paid table has fewer cells than of reads: the attendant and the payment's VALOR stay
        // in the payments but get no column here.
        t.columns = { { QStringLiteral(" Pago em"), false, true },
                      { QStringLiteral(" Pedido"), false, true },
                      { QStringLiteral(" Cliente"), false, false },
                      { QStringLiteral(" Valor pago"), true, true } };
        for (const StatusPayment &p : payments)
            t.rows << QList<ReportTable::Cell> { dateCell(p.paidOn), ReportTable::Cell::name(p.order),
                                                 ReportTable::Cell::name(p.customer), ReportTable::Cell::amount(p.paid) };
        t.emptyText = QStringLiteral("Nenhum pagamento recebido");
    }
    t.totalRow = totalRow();
    return t;
}

} // namespace valorama
