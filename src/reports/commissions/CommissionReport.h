#pragma once

#include "reports/Refusal.h"
#include "reports/ReportRequests.h"
#include "reports/commissions/CommissionResult.h"

namespace valorama {

class MainDatabase;

// The commission reports as the window and the command run them.
namespace CommissionReport {

// Stores the period as every workstation's (the main PERIODO) when it is not that already,
// computes the summary into REL_COMISSOES, reads the earlier period of a comparison, and checks
// that no other workstation changed the stored period meanwhile. With an attendant, then the
// detail of that attendant into REL_COMISSDET: the name as the summary has it (matched without
// regard to case or spaces), or as the orders keep it when the period has none of theirs.
// Leaves Comiss (and ComissDet) open on the new rows. Refuses when a date is missing, the
// period changed, no order ever had the attendant, or the server is gone; other errors of the
// server are thrown.
Outcome<CommissionResult> compute(MainDatabase &mainDb, const CommissionRequest &request);

// The detail of one attendant, as named (up to 60 characters), over the stored period.
Outcome<CommissionResult> detail(MainDatabase &mainDb, const QString &attendant);

// The attendants with orders in the period that the commissions count (the summary's own
// filter), each once, by name: the choice of "Comissões / Detalhado". Server errors are thrown.
QStringList attendantsOf(MainDatabase &mainDb, const QDate &start, const QDate &end);

QString periodChangedMessage();

} // namespace CommissionReport

} // namespace valorama
