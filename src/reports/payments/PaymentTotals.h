#pragma once

#include "core/PeriodComparison.h"
#include "reports/Refusal.h"
#include "reports/ReportRequests.h"
#include "reports/payments/PaymentResult.h"
#include "reports/payments/PaymentOrders.h"

#include <QString>

#include <optional>


namespace valorama {

class ClientDataSet;
class SqlConnection;
class MainDatabase;
class InterfaceDatabase;

// The payment-method totals of every order of a type in a period, written as the work rows of
// the store and workstation in VALORPORFP.
class PaymentTotals
{
public:
    // Stores the period as the station's (the interface PERIODO) when it is not stored already,
    // checks the store, reads the earlier period of a comparison (up to today when the period
    // is still running), then replaces the old rows in one transaction, so that a failure keeps
    // them, and leaves ValorFP open on the new ones, largest total first. Refuses, computing
    // nothing, when a date is missing, the store is not registered, another run of this
    // program is under way or the server is gone; other errors of the server are thrown.
    static Outcome<PaymentResult> compute(MainDatabase &mainDb, InterfaceDatabase &interfaceDb, const Session &session,
                                          const PaymentRequest &request);

    // Each method's total for the order type and period by the run's own statement, read and
    // kept in memory only: the earlier period of a comparison. By method.
    static QList<ComparedValues::Earlier> methodTotals(SqlConnection &connection, const QString &orderType,
                                                       const QDate &start, const QDate &end);
    // The work rows as the result reads them (ValorFP, open or not).
    static QList<PaymentMethodRow> rowsOf(const ClientDataSet &valorFP);

    // The order types the parameter panel offers, in its order.
    static QStringList orderTypes();
    // Parameters: order type, start date, end date.
    static QString totalsStatement();
    // The payments the totals add up, from their FROM to their WHERE (same parameters): what
    // every statement over a run's payments is built on.
    static QString paymentsOfPeriod();
    static QString referenceTotalsStatement();
    static QString emptyPeriodMessage();
    // What every work row of a run carries: "Período de 01/03/08 a 31/03/08" and
    // "Valor Total por Forma de Pagamento (Pedido)".
    static QString periodText(const QDate &start, const QDate &end);
    static QString titleText(const QString &orderType);
    // The run a work row tells of, read back from those two texts; nullopt when they do not
    // say it whole (a title cut to its column).
    static std::optional<PaymentRun> runOfRow(const QString &period, const QString &title);
};

} // namespace valorama
