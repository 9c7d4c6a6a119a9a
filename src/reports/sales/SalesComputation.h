#pragma once

#include "core/PeriodComparison.h"
#include "data/DatabaseError.h"
#include "reports/ColumnReading.h"
#include "reports/Refusal.h"
#include "reports/ReportRequests.h"
#include "reports/sales/SalesColumns.h"

#include <QList>
#include <QString>

#include <optional>

namespace valorama {

class InterfaceDatabase;
class MainDatabase;
class SqlConnection;

// What every quantity and sales report does around its own reading: one run at a time, the
// period complete and stored, the store registered, the earlier period of a comparison worked
// out, the columns' types read, a column missing or unreadable and a lost server told as the
// refusal.
namespace SalesComputation {

// The checks before the reading: a refusal, or nothing. Marks the run as under way (busy).
std::optional<Refusal> begin(MainDatabase &mainDb, InterfaceDatabase &interfaceDb, const PaymentRequest &request);
// The end of a run begun, whatever came of it.
void end(MainDatabase &mainDb);
SqlConnection &connectionOf(MainDatabase &mainDb);

// Runs read(types, run, earlierPeriod) (the earlier period of the comparison, when one is
// chosen) after the checks. Refuses when a date is missing, the store is not registered,
// another run is under way, the server is gone, or a column is missing or holds what cannot be
// read (told naming it and the report); other server errors are thrown.
template<class Result, class Read>
Outcome<Result> run(MainDatabase &mainDb, InterfaceDatabase &interfaceDb, const PaymentRequest &request,
                    const QList<SalesColumns::Column> &columns, const QString &reportTitle, Read read)
{
    if (std::optional<Refusal> refused = begin(mainDb, interfaceDb, request))
        return *refused;
    struct Ending
    {
        MainDatabase &db;
        ~Ending() { end(db); }
    } ending { mainDb };
    const PaymentRun run { request.orderType, request.start, request.end, request.store };
    const std::optional<PeriodComparison::Period> earlier
        = PeriodComparison::comparedPeriod(request.comparison, request.start, request.end, request.today);
    SqlConnection &connection = connectionOf(mainDb);
    try {
        return ColumnReading::read<Result>(
            SalesColumns::typesOf(connection, columns, reportTitle),
            [&](const SalesColumns::Types &types) -> std::optional<Refusal> {
                QList<PaymentRun> runs { run };
                if (earlier)
                    runs << PaymentRun { run.orderType, earlier->start, earlier->end, run.store };
                for (const PaymentRun &r : runs)
                    if (std::optional<Refusal> refusal
                        = SalesColumns::unreadable(connection, columns, types, r, reportTitle))
                        return refusal;
                return std::nullopt;
            },
            [&](const SalesColumns::Types &types) { return read(types, run, earlier); });
    } catch (const DatabaseError &e) {
        if (!e.isConnectionLost())
            throw;
        return Refusal { Refusal::Kind::ServerLost, connectionLostSentence(), e.message() };
    }
}

} // namespace SalesComputation

} // namespace valorama
