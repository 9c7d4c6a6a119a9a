#include "reports/payments/PaymentTotals.h"

#include "core/Formats.h"
#include "data/InterfaceDatabase.h"
#include "data/MainDatabase.h"
#include "data/StoreCheck.h"
#include "data/SuiteColumns.h"
#include "data/ValueText.h"
#include "data/DatabaseError.h"
#include "reports/StoredPeriod.h"
#include "reports/payments/PaymentWorkRows.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace valorama {

QStringList PaymentTotals::orderTypes()
{
    return { QStringLiteral("Pedido"), QStringLiteral("Orçam"), QStringLiteral("Repos"), QStringLiteral("Cancel"),
             QStringLiteral("Próprio") };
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

QList<ComparedValues::Earlier> PaymentTotals::methodTotals(SqlConnection &connection, const QString &orderType,
                                                           const QDate &start, const QDate &end)
{
    const ResultTable result = connection.query(totalsStatement(), { orderType, start, end });
    QList<ComparedValues::Earlier> totals;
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

QList<PaymentMethodRow> PaymentTotals::rowsOf(const ClientDataSet &valorFP)
{
    QList<PaymentMethodRow> rows;
    if (!valorFP.active())
        return rows;
    const int method = valorFP.fieldIndex(QStringLiteral("FORMAPAG"));
    const int value = valorFP.fieldIndex(QStringLiteral("VALOR"));
    const int rounded = valorFP.fieldIndex(QStringLiteral("VALORI"));
    const int period = valorFP.fieldIndex(QStringLiteral("PERIODO"));
    const int title = valorFP.fieldIndex(QStringLiteral("TITULO"));
    const int store = valorFP.fieldIndex(QStringLiteral("CNPJ"));
    auto text = [&](int row, int field) { return field >= 0 ? valueToText(valorFP.value(row, field)) : QString(); };
    for (int row = 0; row < valorFP.recordCount(); ++row)
        rows.append({ text(row, method), value >= 0 ? valorFP.value(row, value) : Value {},
                      rounded >= 0 ? valorFP.value(row, rounded) : Value {}, text(row, period), text(row, title),
                      text(row, store) });
    return rows;
}

Outcome<PaymentResult> PaymentTotals::compute(MainDatabase &mainDb, InterfaceDatabase &interfaceDb,
                                              const Session &session, const PaymentRequest &request)
{
    if (mainDb.reportRunning)
        return Refusal { Refusal::Kind::Busy, QStringLiteral("Um relatório já está sendo calculado.") };
    mainDb.reportRunning = true;
    const auto release = qScopeGuard([&mainDb] { mainDb.reportRunning = false; });
    const QDate start = request.start;
    const QDate end = request.end;
    if (!start.isValid() || !end.isValid())
        return Refusal { Refusal::Kind::EmptyPeriod, emptyPeriodMessage() };
    try {
        StoredPeriod::store(interfaceDb.Periodo, start, end);
        const QString store = request.store;
        if (!storeIsRegistered(mainDb, store))
            return Refusal { Refusal::Kind::StoreNotRegistered, storeMissingMessage(QStringLiteral("(5)"), store) };
        std::optional<PaymentComparison> comparison;
        if (const auto earlier = PeriodComparison::comparedPeriod(request.comparison, start, end, request.today))
            comparison = PaymentComparison { *earlier, methodTotals(mainDb.mainConnection, request.orderType,
                                                                    earlier->start, earlier->end) };
        mainDb.DadosGer.close();
        const QString orderType = request.orderType;
        PaymentWorkRows::replace(mainDb, store, session.station, periodText(start, end), titleText(orderType), [&] {
            const ResultTable totals = mainDb.mainConnection.query(totalsStatement(), { orderType, start, end });
            QList<PaymentWorkRows::Fields> rows;
            for (const Row &row : totals.rows) {
                const Value total = row.value(1);
                std::optional<Decimal> sum;
                if (const auto *d = std::get_if<Decimal>(&total))
                    sum = *d;
                else if (const auto *n = std::get_if<qint64>(&total))
                    sum = Decimal { *n, 0 };
                rows.append({ { QStringLiteral("FORMAPAG"), valueToText(row.value(0)) },
                              { QStringLiteral("VALOR"), sum ? Value { *sum } : Value {} },
                              { QStringLiteral("VALORI"), sum ? Value { sum->roundHalfEven() } : Value {} } });
            }
            return rows;
        });
        ClientDataSet &valorFP = mainDb.ValorFP;
        valorFP.first();
        mainDb.DadosGer.close();
        return PaymentResult::of(rowsOf(valorFP), PaymentRun { orderType, start, end, store }, comparison);
    } catch (const DatabaseError &e) {
        if (!e.isConnectionLost())
            throw;
        return Refusal { Refusal::Kind::ServerLost, connectionLostSentence(), e.message() };
    }
}

} // namespace valorama
