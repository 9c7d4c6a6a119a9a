#include "reports/commissions/CommissionCalculation.h"

#include "core/Formats.h"
#include "data/BulkWriteScope.h"
#include "data/MainDatabase.h"
#include "data/ValueText.h"
#include "reports/commissions/CommissionAllocation.h"

namespace valorama {

namespace {

// One transaction that reserves the work table: another workstation's run waits for it.
TransactionOptions reserving(const QString &table)
{
    TransactionOptions options;
    options.protectedWrites = { table };
    return options;
}

// Appends one row per result row, each column copied by name.
void copyRows(ClientDataSet &from, ClientDataSet &to, const QStringList &columns)
{
    for (from.first(); !from.eof(); from.next()) {
        to.append();
        for (const QString &name : columns)
            to.fieldByName(name).setValue(from.fieldByName(name).value());
        to.post();
    }
}

// A commission as the server computed it: exact, or a double when the rate has more digits than
// exact arithmetic holds (then to a millionth of a real, far below the cent).
Decimal exactCommission(const Value &v)
{
    if (const auto *d = std::get_if<Decimal>(&v))
        return *d;
    if (const auto *f = std::get_if<double>(&v))
        return Decimal::parse(QString::number(*f, 'f', 6), 6).value_or(Decimal { 0, 2 });
    if (const auto *n = std::get_if<qint64>(&v))
        return Decimal { *n, 0 };
    return Decimal { 0, 2 };
}

} // namespace

CommissionCalculation::CommissionCalculation(MainDatabase &mainDb, std::function<void()> processPendingMessages)
    : m_mainDb(mainDb), m_processPendingMessages(std::move(processPendingMessages))
{
}

double CommissionCalculation::rate(const QString &group)
{
    ClientDataSet &q = m_mainDb.generalQuery;
    q.close();
    q.command().setCommandText(QStringLiteral("Select COMISSAO from COMISSAO where GRUPO = CAST(? AS VARCHAR(5))"),
                               { group });
    q.open();
    const double value = q.isEmpty() ? 0.0 : q.fieldByName(QStringLiteral("COMISSAO")).asFloat();
    q.close();
    return value;
}

// The rate is the suite's number, not typed text: it stays a literal so that the server's
// exact arithmetic on it is the suite's own.
QString CommissionCalculation::summaryStatement(double rate)
{
    return summaryOver(rate, QStringLiteral("from pedidos a, periodo b "),
                       QStringLiteral("between b.datainicial and b.datafinal"));
}

QString CommissionCalculation::comparedSummaryStatement(double rate)
{
    // The summary's own filters over a period given to it rather than the stored one.
    return summaryOver(rate, QStringLiteral("from pedidos a "), QStringLiteral("between ? and ?"));
}

QString CommissionCalculation::summaryOver(double rate, const QString &from, const QString &between)
{
    return QStringLiteral("select DISTINCT(a.recebidopor) AS ATENDENTE, SUM(a.precofinal*")
        + Formats::generalFloat(rate) + QStringLiteral("/100) AS COMISSAO ") + from
        + QStringLiteral("where a.datapedido ") + between + QStringLiteral(" and ")
        + QStringLiteral("a.TipoPedido = 'Pedido' and ")
        + QStringLiteral("a.recebidopor is not null and a.recebidopor <> '' ")
        + QStringLiteral("group by a.recebidopor ") + QStringLiteral("order by a.recebidopor");
}

QList<ComparisonRows::Earlier> CommissionCalculation::summaryOf(const QDate &start, const QDate &end)
{
    const ResultTable result = m_mainDb.mainConnection.query(comparedSummaryStatement(rate()), { start, end });
    QList<ComparisonRows::Earlier> rows;
    for (const Row &row : result.rows) {
        const Value commission = row.value(1);
        const auto *exact = std::get_if<Decimal>(&commission);
        const auto *floating = std::get_if<double>(&commission);
        Decimal value { 0, 2 };
        if (exact)
            value = exact->rescaled(2).value_or(Decimal { 0, 2 });
        else if (floating) // a rate of many decimals makes the server's product a double
            value = Decimal::parse(QString::number(*floating, 'f', 2), 2).value_or(Decimal { 0, 2 });
        // As the summary's work row keeps it: cents.
        rows.append({ valueToText(row.value(0)), value });
    }
    return rows;
}

QString CommissionCalculation::detailStatement(double rate)
{
    return QStringLiteral(
               "select a.recebidopor as Atendente, a.Estacao||'.'||a.npedido as Pedido, a.DataPedido as data, "
               "a.nome as CLIENTE, a.PrecoFinal as Valor, a.precofinal*")
        + Formats::generalFloat(rate) + QStringLiteral("/100 as Comissao ")
        + QStringLiteral("from pedidos a, periodo b ")
        + QStringLiteral("where a.datapedido between b.datainicial and b.datafinal and ")
        + QStringLiteral("a.TipoPedido = 'Pedido' and ") + QStringLiteral("a.recebidopor = CAST(? AS VARCHAR(60))");
}

void CommissionCalculation::calculateSummary()
{
    const double mp = rate();
    ClientDataSet &comiss = m_mainDb.Comiss;
    ClientDataSet &q = m_mainDb.generalQuery;
    BulkWriteScope scope(m_mainDb.mainConnection, reserving(QStringLiteral("REL_COMISSOES")));
    m_mainDb.ExecuteDirect(QStringLiteral("delete from REL_COMISSOES"));
    q.close();
    q.command().setCommandText(summaryStatement(mp));
    q.open();
    comiss.close();
    comiss.open();
    copyRows(q, comiss, { QStringLiteral("ATENDENTE"), QStringLiteral("COMISSAO") });
    scope.commit();
    if (m_processPendingMessages)
        m_processPendingMessages();
    q.close();
}

void CommissionCalculation::calculateDetail(const QString &attendant)
{
    const double mp = rate();
    ClientDataSet &det = m_mainDb.ComissDet;
    ClientDataSet &q = m_mainDb.generalQuery;
    BulkWriteScope scope(m_mainDb.mainConnection, reserving(QStringLiteral("REL_COMISSDET")));
    q.close();
    q.command().setCommandText(detailStatement(mp), { attendant });
    q.open();
    m_mainDb.ExecuteDirect(QStringLiteral("delete from REL_COMISSDET"));
    det.close();
    det.open();
    // Each order's commission rounded on its own would not add up to the summary's, which rounds
    // the attendant's sum once: the cents are shared out so that both say the same.
    QList<Decimal> exact;
    for (q.first(); !q.eof(); q.next())
        exact.append(exactCommission(q.fieldByName(QStringLiteral("COMISSAO")).value())); // none: 0
    const QList<qint64> cents = CommissionAllocation::allocate(exact);
    int row = 0;
    for (q.first(); !q.eof(); q.next(), ++row) {
        det.append();
        for (const QString &name : { QStringLiteral("ATENDENTE"), QStringLiteral("PEDIDO"), QStringLiteral("DATA"),
                                     QStringLiteral("CLIENTE"), QStringLiteral("VALOR") })
            det.fieldByName(name).setValue(q.fieldByName(name).value());
        const Field commission = q.fieldByName(QStringLiteral("COMISSAO"));
        det.fieldByName(QStringLiteral("COMISSAO"))
            .setValue(commission.isNull() ? Value {} : Value { Decimal { cents.value(row), 2 } });
        det.post();
    }
    scope.commit();
    q.close();
}

} // namespace valorama
