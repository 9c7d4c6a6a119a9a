/*
 * Runs the commission reports outside the panel and returns an Outcome, either a CommissionResult
 * or a Refusal. compute stores the requested period, calculates the summary and any earlier
 * period, and confirms the stored period did not change; given an attendant, it also calculates
 * the detail. detail reruns only the detail over whatever period is stored, and attendantsOf lists
 * the names to choose from. A lost connection becomes a ServerLost refusal, while every other
 * DatabaseError is rethrown to the caller.
 */
#include "reports/commissions/CommissionReport.h"

#include "data/ValueText.h"

#include "data/DatabaseError.h"
#include "reports/StoredPeriod.h"
#include "data/MainDatabase.h"
#include "data/OrderCatalog.h"
#include "reports/commissions/CommissionCalculation.h"
#include "reports/payments/PaymentTotals.h"

#include <QScopeGuard>

namespace valorama {

namespace {


// Pairs the shared connection-lost sentence with the server's own message.
Refusal serverLost(const DatabaseError &e)
{
    return Refusal { Refusal::Kind::ServerLost, connectionLostSentence(), e.message() };
}

// Wraps the text in double quotes without escaping any quote inside it.
QString quoted(const QString &value)
{
    return QLatin1Char('"') + value + QLatin1Char('"');
}

} // namespace

QString CommissionReport::periodChangedMessage()
{
    return QStringLiteral("Outra estação mudou o período das comissões durante o cálculo. Rode o relatório de novo.");
}

Outcome<CommissionResult> CommissionReport::compute(MainDatabase &mainDb, const CommissionRequest &request)
{
    // The busy check comes before the flag is set. The scope guard then clears the flag on every
    // return and throw below, including the early refusals.
    if (mainDb.reportRunning)
        return Refusal { Refusal::Kind::Busy, QStringLiteral("Um relatório já está sendo calculado.") };
    mainDb.reportRunning = true;
    const auto release = qScopeGuard([&mainDb] { mainDb.reportRunning = false; });
    // A missing date refuses before anything is stored, so PERIODO keeps its previous dates.
    if (!request.start.isValid() || !request.end.isValid())
        return Refusal { Refusal::Kind::EmptyPeriod, PaymentTotals::emptyPeriodMessage() };
    try {
        StoredPeriod::store(mainDb.Periodo, request.start, request.end);
        CommissionCalculation calculation(mainDb);
        calculation.calculateSummary();
        // With no earlier period, earlier stays empty and ofSummary leaves the comparison unset.
        std::optional<PeriodComparison::Period> earlierPeriod
            = PeriodComparison::comparedPeriod(request.comparison, request.start, request.end, request.today);
        QList<ComparedValues::Earlier> earlier;
        if (earlierPeriod)
            earlier = calculation.summaryOf(earlierPeriod->start, earlierPeriod->end);
        // The calculation reads the period stored for every workstation: if another changed it
        // meanwhile, the rows are not the period asked for.
        const ResultTable stored = mainDb.mainConnection.query(QStringLiteral("select DATAINICIAL, DATAFINAL from PERIODO"));
        // Exactly one PERIODO row holding both requested dates is accepted. No row or several rows
        // refuse just like changed dates.
        if (stored.rows.size() != 1 || stored.rows[0].value(0) != Value { request.start }
            || stored.rows[0].value(1) != Value { request.end })
            return Refusal { Refusal::Kind::PeriodChanged, periodChangedMessage() };
        const CommissionResult summary = CommissionResult::ofSummary(
            CommissionResult::summaryRowsOf(mainDb.Comiss), request.start, request.end, earlierPeriod, earlier);
        // An empty attendant means the summary alone.
        if (request.attendant.isEmpty())
            return summary;

        // The name as the suite keeps it, whatever its case or spaces as typed: the summary's
        // rows have it at hand; the orders are asked only for a name the period lacks.
        const QString wanted = request.attendant.simplified();
        QString name;
        // The first row whose name matches after collapsing spaces, ignoring case, wins. For
        // example, typed "  ana  maria" matches a stored "ANA MARIA", and the stored form, cut to
        // 60 characters, is used.
        for (const CommissionSummaryRow &row : summary.summary)
            if (name.isEmpty() && row.attendant.simplified().compare(wanted, Qt::CaseInsensitive) == 0)
                name = row.attendant.left(60);
        if (name.isEmpty()) {
            // A holiday month is a report with no orders, not a failure; a name no order ever
            // had is a mistake.
            const std::optional<QString> known = OrderCatalog::attendant(mainDb.mainConnection, request.attendant);
            if (!known)
                return Refusal { Refusal::Kind::UnknownAttendant,
                                 QStringLiteral("O atendente %1 não tem pedidos no banco de dados.")
                                     .arg(quoted(request.attendant)) };
            name = *known;
        }
        calculation.calculateDetail(name);
        return CommissionResult::ofDetail(name, CommissionResult::detailRowsOf(mainDb.ComissDet), request.start,
                                          request.end);
    } catch (const DatabaseError &e) {
        if (!e.isConnectionLost())
            throw;
        return serverLost(e);
    }
}

// Returns each receiver once, sorted. Only orders of type 'Pedido' dated within the inclusive
// range count, and null or empty receivers are skipped.
QStringList CommissionReport::attendantsOf(MainDatabase &mainDb, const QDate &start, const QDate &end)
{
    const ResultTable rows = mainDb.mainConnection.query(
        QStringLiteral("select distinct a.recebidopor from pedidos a where a.datapedido between ? and ? and "
                       "a.TipoPedido = 'Pedido' and a.recebidopor is not null and a.recebidopor <> '' "
                       "order by a.recebidopor"),
        { start, end });
    QStringList names;
    for (const Row &row : rows.rows)
        names << valueToText(row.value(0));
    return names;
}

// Unlike compute, this neither stores the period nor takes the reportRunning flag. The dates come
// from Periodo when it is open with a row, and otherwise stay invalid.
Outcome<CommissionResult> CommissionReport::detail(MainDatabase &mainDb, const QString &attendant)
{
    try {
        CommissionCalculation(mainDb).calculateDetail(attendant);
        QDate start, end;
        if (mainDb.Periodo.active() && !mainDb.Periodo.isEmpty()) {
            start = mainDb.Periodo.fieldByName(QStringLiteral("DATAINICIAL")).asDate();
            end = mainDb.Periodo.fieldByName(QStringLiteral("DATAFINAL")).asDate();
        }
        return CommissionResult::ofDetail(attendant, CommissionResult::detailRowsOf(mainDb.ComissDet), start, end);
    } catch (const DatabaseError &e) {
        if (!e.isConnectionLost())
            throw;
        return serverLost(e);
    }
}

} // namespace valorama
