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

// A result column by its name, as the select list names it (without regard to case); -1 when
// there is none.
int columnOf(const ResultTable &table, const QString &name)
{
    for (int c = 0; c < table.columns.size(); ++c)
        if (table.columns[c].name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// Appends one row per result row, each column copied by name.
void copyRows(const ResultTable &from, ClientDataSet &to, const QStringList &columns)
{
    for (const Row &row : from.rows) {
        to.append();
        for (const QString &name : columns)
            to.fieldByName(name).setValue(row.value(columnOf(from, name)));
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

CommissionCalculation::CommissionCalculation(MainDatabase &mainDb) : m_mainDb(mainDb) { }

double CommissionCalculation::rate(const QString &group)
{
    const ResultTable r = m_mainDb.mainConnection.query(
        QStringLiteral("Select COMISSAO from COMISSAO where GRUPO = CAST(? AS VARCHAR(5))"), { group });
    if (r.rows.isEmpty())
        return 0.0;
    const Value v = r.rows[0].value(0);
    if (const auto *d = std::get_if<double>(&v))
        return *d;
    if (const auto *n = std::get_if<qint64>(&v))
        return double(*n);
    if (std::holds_alternative<Decimal>(v) || std::holds_alternative<QString>(v))
        return valueToText(v).toDouble();
    return 0.0;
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
    BulkWriteScope scope(m_mainDb.mainConnection, reserving(QStringLiteral("REL_COMISSOES")));
    m_mainDb.ExecuteDirect(QStringLiteral("delete from REL_COMISSOES"));
    const ResultTable q = m_mainDb.mainConnection.query(summaryStatement(mp));
    comiss.close();
    comiss.open();
    copyRows(q, comiss, { QStringLiteral("ATENDENTE"), QStringLiteral("COMISSAO") });
    scope.commit();
}

void CommissionCalculation::calculateDetail(const QString &attendant)
{
    const double mp = rate();
    ClientDataSet &det = m_mainDb.ComissDet;
    BulkWriteScope scope(m_mainDb.mainConnection, reserving(QStringLiteral("REL_COMISSDET")));
    const ResultTable q = m_mainDb.mainConnection.query(detailStatement(mp), { attendant });
    m_mainDb.ExecuteDirect(QStringLiteral("delete from REL_COMISSDET"));
    det.close();
    det.open();
    // Each order's commission rounded on its own would not add up to the summary's, which rounds
    // the attendant's sum once: the cents are shared out so that both say the same.
    const int commissionColumn = columnOf(q, QStringLiteral("COMISSAO"));
    QList<Decimal> exact;
    for (const Row &row : q.rows)
        exact.append(exactCommission(row.value(commissionColumn))); // none: 0
    const QList<qint64> cents = CommissionAllocation::allocate(exact);
    for (int row = 0; row < q.rows.size(); ++row) {
        det.append();
        for (const QString &name : { QStringLiteral("ATENDENTE"), QStringLiteral("PEDIDO"), QStringLiteral("DATA"),
                                     QStringLiteral("CLIENTE"), QStringLiteral("VALOR") })
            det.fieldByName(name).setValue(q.rows[row].value(columnOf(q, name)));
        const Value commission = q.rows[row].value(commissionColumn);
        det.fieldByName(QStringLiteral("COMISSAO"))
            .setValue(std::holds_alternative<std::monostate>(commission) ? Value {}
                                                                          : Value { Decimal { cents.value(row), 2 } });
        det.post();
    }
    scope.commit();
}

} // namespace valorama
