#pragma once

#include "TestSuite.h"
#include "core/SharedValues.h"
#include "reports/payments/PaymentTotals.h"

#include <QObject>
#include <QStringList>

#include <memory>

namespace valorama::test {

// Base of the tests that work on one workstation's data modules over a fresh copy of the
// suite: its two database modules, the shared values, and the messages the program shows.
// The payment totals of the values' store over the period the station stored (the interface
// PERIODO), as the run button computes them.
Outcome<PaymentResult> computeStoredTotals(MainDatabase &mainDb, InterfaceDatabase &interfaceDb,
                                           const SharedValues &values,
                                           const QString &orderType = QStringLiteral("Pedido"));

class WorkstationTest : public QObject
{
protected:
    // Call from init(), then VALORAMA_REQUIRE_SUITE(*suite): without the fixture the suite
    // is not usable and the modules are not made.
    void startWorkstation();
    // Call from cleanup().
    void stopWorkstation();
    // The payment totals of the values' store over the period the station stored (the
    // interface PERIODO), as the run button computes them.
    Outcome<PaymentResult> computeTotals(const QString &orderType = QStringLiteral("Pedido"));

    std::unique_ptr<TestSuite> suite;
    std::unique_ptr<SuiteModules> modules;
    MainDatabase *mainDb = nullptr;
    InterfaceDatabase *interfaceDb = nullptr;
    SharedValues values;
    QStringList messages;
};

} // namespace valorama::test
