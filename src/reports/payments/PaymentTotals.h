#pragma once

#include "core/PeriodComparison.h"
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
// The earlier period a run was set against, and each method's total in it.
struct PaymentComparison
{
    PeriodComparison::Period period;
    QList<ComparisonRows::Earlier> totals;
};

class PaymentTotals
{
public:
    PaymentTotals(MainDatabase &mainDb, InterfaceDatabase &interfaceDb, SharedValues &values,
                  std::function<void()> processPendingMessages);

    // Leaves ValorFP open on the store's rows, largest total first. The store is checked on
    // every run; the old rows are replaced in one transaction, so a failure keeps them.
    // Returns false when it computed nothing (a run already busy, an empty period, the store
    // not registered): the rows are then those of the run before.
    // compare: the earlier period to read beside the run, after the checks and before the rows
    // are replaced (a failure to read it leaves the old rows), over the period the run reads
    // (up to today when that period is still running).
    bool ComputePaymentTotals(const QString &orderType,
                              PeriodComparison::Kind compare = PeriodComparison::Kind::None,
                              const QDate &today = QDate::currentDate());
    // What the last computation that returned true computed: the order type and the stored
    // period it read, and the earlier period's totals (none without a comparison).
    const PaymentRun &computedRun() const { return m_run; }
    const std::optional<PaymentComparison> &computedComparison() const { return m_comparison; }

    // Each method's total for the order type and period by the run's own statement, read and
    // kept in memory only: the earlier period of a comparison. By method.
    static QList<ComparisonRows::Earlier> methodTotals(SqlConnection &connection, const QString &orderType,
                                                       const QDate &start, const QDate &end);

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

private:
    MainDatabase &m_mainDb;
    InterfaceDatabase &m_interfaceDb;
    SharedValues &m_values;
    std::function<void()> m_processPendingMessages;
    PaymentRun m_run;
    std::optional<PaymentComparison> m_comparison;
};

} // namespace valorama
