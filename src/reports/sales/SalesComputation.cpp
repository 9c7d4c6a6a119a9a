/*
 * Wraps every sales report run. begin refuses when a run is under way, a date is missing or the
 * store is unregistered, and it stores the period. Only after all checks pass does it set
 * mainDb.reportRunning. end clears that flag and has to follow every begin that returned nothing.
 */
#include "reports/sales/SalesComputation.h"

#include "data/InterfaceDatabase.h"
#include "data/MainDatabase.h"
#include "data/StoreCheck.h"
#include "reports/StoredPeriod.h"
#include "reports/payments/PaymentTotals.h"

namespace valorama {

std::optional<Refusal> SalesComputation::begin(MainDatabase &mainDb, InterfaceDatabase &interfaceDb,
                                               const PaymentRequest &request)
{
    // The busy check comes first, so a second run writes nothing.
    if (mainDb.reportRunning)
        return Refusal { Refusal::Kind::Busy, QStringLiteral("Um relatório já está sendo calculado.") };
    if (!request.start.isValid() || !request.end.isValid())
        return Refusal { Refusal::Kind::EmptyPeriod, PaymentTotals::emptyPeriodMessage() };
    try {
        StoredPeriod::store(interfaceDb.Periodo, request.start, request.end);
        if (!storeIsRegistered(mainDb, request.store))
            return Refusal { Refusal::Kind::StoreNotRegistered,
                             storeMissingMessage(QStringLiteral("(5)"), request.store) };
    } catch (const DatabaseError &e) {
        if (!e.isConnectionLost())
            throw;
        return Refusal { Refusal::Kind::ServerLost, connectionLostSentence(), e.message() };
    }
    // The flag is set last, so none of the refusals above leaves a run marked as under way.
    mainDb.reportRunning = true;
    return std::nullopt;
}

void SalesComputation::end(MainDatabase &mainDb)
{
    mainDb.reportRunning = false;
}

SqlConnection &SalesComputation::connectionOf(MainDatabase &mainDb)
{
    return mainDb.mainConnection;
}

} // namespace valorama
