#include "reports/payments/PaymentTotals.h"

#include "core/Formats.h"
#include "core/SharedValues.h"
#include "data/BulkWriteScope.h"
#include "data/InterfaceDatabase.h"
#include "data/MainDatabase.h"
#include "data/StoreCheck.h"
#include "data/SuiteColumns.h"
#include "data/ValueText.h"
#include "platform/Messages.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace valorama {

PaymentTotals::PaymentTotals(MainDatabase &mainDb, InterfaceDatabase &interfaceDb, SharedValues &values,
                             std::function<void()> processPendingMessages)
    : m_mainDb(mainDb)
    , m_interfaceDb(interfaceDb)
    , m_values(values)
    , m_processPendingMessages(std::move(processPendingMessages))
{
}

QString PaymentTotals::totalsStatement()
{
    // The same rows as referenceTotalsStatement(), with one change: the order number is joined
    // as PEDIDOS.NPEDIDO+0. Without it, whenever the index statistics are stale (a suite loaded
    // after its indexes were made) the server starts from PAGPEDID and reads every payment of the
    // store's history, probing PEDIDOS by its key. With the order number hidden from that key,
    // PEDIDOS could only be probed by station, so the server starts from the orders of the period
    // (the date index) and reaches the payments through their own key. An outer join from PEDIDOS
    // fixes that order too, but costs a quarter more over a long period. Adding zero changes
    // neither the values compared nor the rows.
    return QStringLiteral("SELECT PAGPEDID.FORMAPAG, SUM(PAGPEDID.VALOR) as TOTAL ") + paymentsOfPeriod()
        + QStringLiteral("GROUP BY PAGPEDID.FORMAPAG order by PAGPEDID.FORMAPAG");
}

QString PaymentTotals::paymentsOfPeriod()
{
    return QStringLiteral("FROM PEDIDOS INNER JOIN PAGPEDID "
                          "ON PAGPEDID.ESTACAO=PEDIDOS.ESTACAO AND PAGPEDID.NPEDIDO=PEDIDOS.NPEDIDO+0 "
                          "WHERE (PEDIDOS.TIPOPEDIDO = CAST(? AS VARCHAR(25))) and (PEDIDOS.DATAPEDIDO between ? and ?) ");
}

QList<ComparisonRows::Earlier> PaymentTotals::methodTotals(SqlConnection &connection, const QString &orderType,
                                                           const QDate &start, const QDate &end)
{
    const ResultTable result = connection.query(totalsStatement(), { orderType, start, end });
    QList<ComparisonRows::Earlier> totals;
    for (const Row &row : result.rows) {
        const Value total = row.value(1);
        const auto *sum = std::get_if<Decimal>(&total);
        // The method as a run writes it to its work row: an empty one is its own group.
        totals.append({ valueToText(row.value(0)), sum ? *sum : Decimal { 0, 2 } });
    }
    return totals;
}

QString PaymentTotals::referenceTotalsStatement()
{
    // The suite's statement as first written, values bound: what totalsStatement() must match.
    return QStringLiteral(
        "SELECT  PAGPEDID.FORMAPAG, SUM(PAGPEDID.VALOR) as TOTAL FROM PAGPEDID INNER JOIN PEDIDOS "
        "ON PAGPEDID.ESTACAO=PEDIDOS.ESTACAO AND PAGPEDID.NPEDIDO=PEDIDOS.NPEDIDO "
        "WHERE (PEDIDOS.TIPOPEDIDO = CAST(? AS VARCHAR(25))) and (PEDIDOS.DATAPEDIDO between ? and ?) "
        "GROUP BY PAGPEDID.FORMAPAG order by PAGPEDID.FORMAPAG");
}

QString PaymentTotals::periodText(const QDate &start, const QDate &end)
{
    return QStringLiteral("Período de ") + Formats::date(start) + QStringLiteral(" a ") + Formats::date(end);
}

QString PaymentTotals::titleText(const QString &orderType)
{
    return QStringLiteral("Valor Total por Forma de Pagamento (") + orderType + QLatin1Char(')');
}

std::optional<PaymentRun> PaymentTotals::runOfRow(const QString &period, const QString &title)
{
    static const QRegularExpression periodPattern(
        QStringLiteral("^Período de (\\d\\d/\\d\\d/\\d\\d) a (\\d\\d/\\d\\d/\\d\\d)$"));
    static const QRegularExpression titlePattern(QStringLiteral("^Valor Total por Forma de Pagamento \\((.*)\\)$"));
    const QRegularExpressionMatch p = periodPattern.match(period);
    const QRegularExpressionMatch t = titlePattern.match(title);
    if (!p.hasMatch() || !t.hasMatch())
        return std::nullopt; // a title cut to its column has lost its order type's end
    const std::optional<QDate> start = Formats::parseDate(p.captured(1));
    const std::optional<QDate> end = Formats::parseDate(p.captured(2));
    if (!start || !end)
        return std::nullopt;
    return PaymentRun { t.captured(1), *start, *end };
}

QString PaymentTotals::emptyPeriodMessage()
{
    return QStringLiteral("Informe a data inicial e a data final do período.");
}

bool PaymentTotals::ComputePaymentTotals(const QString &orderType, PeriodComparison::Kind compare,
                                         const QDate &today)
{
    if (m_values.ReportBusy)
        return false;
    m_values.ReportBusy = true;
    const auto release = qScopeGuard([this] { m_values.ReportBusy = false; });

    ClientDataSet &periodo = m_interfaceDb.Periodo;
    periodo.open();
    const QDate start = periodo.fieldByName(QStringLiteral("DATAINICIAL")).asDate();
    const QDate end = periodo.fieldByName(QStringLiteral("DATAFINAL")).asDate();
    periodo.close();
    if (!start.isValid() || !end.isValid()) {
        Messages::show(emptyPeriodMessage());
        return false;
    }

    const bool registered = storeIsRegistered(m_mainDb, m_values.StoreCnpj);
    if (!registered) {
        m_values.StoreMissing = true;
        Messages::show(storeMissingMessage(QStringLiteral("(5)"), m_values.StoreCnpj));
        return false;
    }
    m_values.StoreMissing = false;
    std::optional<PaymentComparison> comparison;
    if (const auto earlier = PeriodComparison::comparedPeriod(compare, start, end, today))
        comparison = PaymentComparison { *earlier, methodTotals(m_mainDb.mainConnection, orderType, earlier->start,
                                                                earlier->end) };
    m_mainDb.DadosGer.close();
    ClientDataSet &valorFP = m_mainDb.ValorFP;
    valorFP.close();

    const QString station = m_values.StationCode;
    const QString store = m_values.StoreCnpj;
    {
        // The old rows and the new ones change together or not at all; a second run of the same
        // station (the same user on two machines) waits for this one instead of adding its rows
        // beside these.
        BulkWriteScope scope(m_mainDb.mainConnection, TransactionOptions { false, { QStringLiteral("VALORPORFP") } });
        m_mainDb.ExecuteDirect(QStringLiteral("Delete from VALORPORFP where CNPJ = CAST(? AS VARCHAR(20)) and "
                                              "ESTLOCAL = CAST(? AS VARCHAR(2))"),
                               { store, station });
        m_mainDb.SQLDS_ValorFP.setCommandText(
            QStringLiteral("Select ") + ValorFPColumns()
                + QStringLiteral(" from VALORPORFP where CNPJ = CAST(? AS VARCHAR(20)) "
                                 "and ESTLOCAL = CAST(? AS VARCHAR(2)) ORDER BY VALOR DESC"),
            { store, station });
        valorFP.open();
        ClientDataSet &totals = m_mainDb.generalQuery;
        totals.close();
        totals.command().setCommandText(totalsStatement(), { orderType, start, end });
        totals.open();
        const QString period = periodText(start, end);
        const QString title = titleText(orderType);
        for (totals.first(); !totals.eof(); totals.next()) {
            const Field total = totals.fieldByName(QStringLiteral("TOTAL"));
            valorFP.append();
            valorFP.fieldByName(QStringLiteral("PERIODO")).setAsString(period);
            valorFP.fieldByName(QStringLiteral("FORMAPAG"))
                .setAsString(totals.fieldByName(QStringLiteral("FORMAPAG")).asString());
            valorFP.fieldByName(QStringLiteral("CNPJ")).setAsString(store);
            valorFP.fieldByName(QStringLiteral("ESTLOCAL")).setAsString(station);
            valorFP.fieldByName(QStringLiteral("VALOR"))
                .setValue(total.isNull() ? Value {} : Value { total.asDecimal() });
            valorFP.fieldByName(QStringLiteral("VALORI"))
                .setValue(total.isNull() ? Value {} : Value { total.asDecimal().roundHalfEven() });
            valorFP.fieldByName(QStringLiteral("TITULO")).setAsString(title);
            valorFP.post();
        }
        scope.commit();
    }
    if (m_processPendingMessages)
        m_processPendingMessages();
    valorFP.first();
    m_mainDb.DadosGer.close();
    m_run = PaymentRun { orderType, start, end, store };
    m_comparison = comparison;
    return true;
}

} // namespace valorama
