#pragma once

#include "reports/ComparisonRows.h"
#include "reports/payments/PaymentOrders.h"

#include <QString>

#include <optional>

#include <functional>

namespace valorama {

class SqlConnection;
class MainDatabase;
class InterfaceDatabase;
struct SharedValues;

// The payment-method totals of every order of a type in the stored period, written as the
// work rows of the store and workstation in VALORPORFP.
class PaymentTotals
{
public:
    PaymentTotals(MainDatabase &mainDb, InterfaceDatabase &interfaceDb, SharedValues &values,
                  std::function<void()> processPendingMessages);

    // Leaves ValorFP open on the store's rows, largest total first. The store is checked on
    // every run; the old rows are replaced in one transaction, so a failure keeps them.
    // Returns false when it computed nothing (a run already busy, an empty period, the store
    // not registered): the rows are then those of the run before.
    bool ComputePaymentTotals(const QString &orderType);

    // Each method's total for the order type and period by the run's own statement, read and
    // kept in memory only: the earlier period of a comparison. By method.
    static QList<ComparisonRows::Earlier> methodTotals(SqlConnection &connection, const QString &orderType,
                                                       const QDate &start, const QDate &end);

    // Parameters: order type, start date, end date.
    static QString totalsStatement();
    static QString referenceTotalsStatement();
    static QString emptyPeriodMessage();
    // What every work row of a run carries: "Período de 01/03/08 a 31/03/08" and
    // "Valor Total por Forma de Pagamento (Pedido)".
    static QString periodText(const QDate &start, const QDate &end);
    static QString titleText(const QString &orderType);
    // The run a work row tells of, read back from those two texts; nullopt when they do not
    // say it whole (a title cut to its column).
    static std::optional<PaymentRun> runOfRow(const QString &period, const QString &title);

private:
    MainDatabase &m_mainDb;
    InterfaceDatabase &m_interfaceDb;
    SharedValues &m_values;
    std::function<void()> m_processPendingMessages;
};

} // namespace valorama
