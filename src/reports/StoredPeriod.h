#pragma once

#include <QDate>

namespace valorama {

class ClientDataSet;

// The period a report reads as the suite stores it: the one row of a PERIODO table.
namespace StoredPeriod {

// Makes start and end the stored period through the table's dataset. The row is read from the
// server again first (another workstation may have stored its own since) unless it is being
// edited, and written only when it says another period. A dataset the window keeps open for its
// boxes stays open; one opened here is closed.
void store(ClientDataSet &periodo, const QDate &start, const QDate &end);

} // namespace StoredPeriod

} // namespace valorama
