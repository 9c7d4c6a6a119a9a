/*
 * Gives workstation tests a fresh suite and the two database modules over it for each test.
 * startWorkstation makes the suite, and only when it is usable builds the modules, sets the raw
 * mainDb and interfaceDb pointers into them, and routes program messages into the messages list.
 * stopWorkstation undoes this in the reverse order. computeStoredTotals reads the period stored in
 * the interface PERIODO and runs the payment totals for the shared values' store over it.
 */
#include "WorkstationTest.h"

#include "platform/Messages.h"

namespace valorama::test {

void WorkstationTest::startWorkstation()
{
    // Replaces any earlier suite, so each call starts from new database copies; values and
    // messages are reset as well.
    suite = std::make_unique<TestSuite>();
    values = SharedValues {};
    messages.clear();
    // Without the fixture the modules are never built and the pointers stay null. That is why
    // tests must check with VALORAMA_REQUIRE_SUITE before using them.
    if (!suite->ok())
        return;
    modules = std::make_unique<SuiteModules>(*suite);
    mainDb = &modules->mainDb;
    interfaceDb = &modules->interfaceDb;
    // The sink captures this, so it must be cleared before the object goes away. It records every
    // message text regardless of its kind and returns true.
    Messages::setSink([this](Messages::Kind, const QString &text) {
        messages << text;
        return true;
    });
}

void WorkstationTest::stopWorkstation()
{
    // Clears the sink first, so a message raised while the modules are torn down no longer reaches
    // this object's list. The pointers are nulled before the modules they point into are
    // destroyed.
    Messages::setSink({});
    mainDb = nullptr;
    interfaceDb = nullptr;
    modules.reset();
    suite.reset();
}

Outcome<PaymentResult> WorkstationTest::computeTotals(const QString &orderType)
{
    return computeStoredTotals(*mainDb, *interfaceDb, values, orderType);
}

Outcome<PaymentResult> computeStoredTotals(MainDatabase &mainDb, InterfaceDatabase &interfaceDb,
                                           const SharedValues &values, const QString &orderType)
{
    // Only the first PERIODO row is read. A cell that does not hold a QDate, such as NULL, becomes
    // an invalid QDate.
    const ResultTable stored
        = interfaceDb.interfaceConnection.query(QStringLiteral("select DATAINICIAL, DATAFINAL from PERIODO"));
    PaymentRequest request;
    request.store = values.StoreCnpj;
    request.orderType = orderType;
    // With no stored row, start and end keep whatever PaymentRequest gives them by default.
    if (!stored.rows.isEmpty()) {
        const auto *start = std::get_if<QDate>(&stored.rows[0][0]);
        const auto *end = std::get_if<QDate>(&stored.rows[0][1]);
        request.start = start ? *start : QDate();
        request.end = end ? *end : QDate();
    }
    return PaymentTotals::compute(mainDb, interfaceDb, values.session(), request);
}

} // namespace valorama::test
