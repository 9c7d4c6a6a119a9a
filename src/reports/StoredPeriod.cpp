/*
 * Writes a period into the single PERIODO row through its dataset, opening the dataset only for
 * the write.
 */
#include "reports/StoredPeriod.h"

#include "data/ClientDataSet.h"

#include <QScopeGuard>

namespace valorama {

void StoredPeriod::store(ClientDataSet &periodo, const QDate &start, const QDate &end)
{
    const bool wasOpen = periodo.active();
    if (!wasOpen)
        periodo.open();
    else if (periodo.state() == ClientDataSet::State::Browse)
        periodo.refresh();
    // Closes on every exit, including the early return, but only when the dataset was opened here.
    const auto close = qScopeGuard([&periodo, wasOpen] {
        if (!wasOpen)
            periodo.close();
    });
    // A row that already holds these dates is left alone, which avoids a needless write.
    if (periodo.state() == ClientDataSet::State::Browse && !periodo.isEmpty()
        && periodo.fieldByName(QStringLiteral("DATAINICIAL")).value() == Value { start }
        && periodo.fieldByName(QStringLiteral("DATAFINAL")).value() == Value { end })
        return;
    periodo.edit(); // an empty PERIODO gets a new row
    periodo.fieldByName(QStringLiteral("DATAINICIAL")).setValue(start);
    periodo.fieldByName(QStringLiteral("DATAFINAL")).setValue(end);
    periodo.post();
}

} // namespace valorama
