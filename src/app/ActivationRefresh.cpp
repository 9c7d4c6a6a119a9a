/*
 * Runs the refresh steps for when the program is activated, through the database modules and
 * shared values it is given; it keeps them by reference, so they must outlive it. checkStore looks
 * for the store's CNPJ among the registered stores. When it is missing, checkStore sets
 * StoreMissing and shows a message. refillInsumos empties INSUMOS and rebuilds it from COMPONEN in
 * one bulk write. storeList returns the distinct CNPJs of ESTACOES and where the current store
 * stands among them.
 */
#include "app/ActivationRefresh.h"

#include "core/SharedValues.h"
#include "data/BulkWriteScope.h"
#include "data/DatabaseError.h"
#include "data/InterfaceDatabase.h"
#include "data/MainDatabase.h"
#include "data/StoreCheck.h"
#include "data/SuiteColumns.h"
#include "platform/Messages.h"

namespace valorama {

ActivationRefresh::ActivationRefresh(MainDatabase &mainDb, InterfaceDatabase &interfaceDb, SharedValues &values)
    : m_mainDb(mainDb), m_interfaceDb(interfaceDb), m_values(values)
{
}

// StoreMissing is cleared first, so a true left by an earlier check does not survive once the
// store is found.
bool ActivationRefresh::checkStore()
{
    const bool registered = storeIsRegistered(m_mainDb, m_values.StoreCnpj);
    m_values.StoreMissing = false;
    if (!registered) {
        m_values.StoreMissing = true;
        Messages::show(storeMissingMessage(QStringLiteral("(2)"), m_values.StoreCnpj));
        return false;
    }
    return true;
}

// Components in the REV and HOM groups, and those with an empty DCB, are not copied. The count
// returned is the rows posted minus the rows the scope refused, so it counts only rows that were
// kept.
int ActivationRefresh::refillInsumos()
{
    ClientDataSet &insumos = m_mainDb.Insumos;
    ClientDataSet &componen = m_mainDb.Componen;
    int written = 0;
    // One transaction for the whole refill: another workstation never sees INSUMOS half built.
    BulkWriteScope scope(m_mainDb.mainConnection);
    scope.setSkipRefusedRows(true); // a component the database refuses is left out
    insumos.close();
    m_mainDb.ExecuteDirect(QStringLiteral("Delete from INSUMOS"));
    insumos.open();
    componen.close();
    m_mainDb.SQLDS_Componen.setCommandText(
        QStringLiteral("Select ") + ComponenColumns()
        + QStringLiteral(" from COMPONEN where (GRUPO <> 'REV') and (GRUPO <> 'HOM') "
                         "order by COMPONENTE"));
    componen.open();
    // The field handles are taken once after opening and are read again on each row as the cursor
    // moves.
    const Field dcb = componen.fieldByName(QStringLiteral("DCB"));
    const Field name = componen.fieldByName(QStringLiteral("COMPONENTE"));
    const Field prescription = componen.fieldByName(QStringLiteral("TIPORECEITA"));
    const Field list = componen.fieldByName(QStringLiteral("LISTA"));
    const Field factor = componen.fieldByName(QStringLiteral("FATORCORRECAO"));
    for (componen.first(); !componen.eof(); componen.next()) {
        if (dcb.asString().isEmpty())
            continue;
        try {
            insumos.append();
            insumos.fieldByName(QStringLiteral("DCB")).setAsString(dcb.asString());
            insumos.fieldByName(QStringLiteral("DESCRICAO")).setAsString(name.asString());
            insumos.fieldByName(QStringLiteral("TIPORECEITA")).setAsString(prescription.asString());
            insumos.fieldByName(QStringLiteral("LISTA")).setAsString(list.asString());
            insumos.fieldByName(QStringLiteral("FATCORR")).setAsString(factor.asString());
            insumos.post();
            ++written;
        } catch (const DatabaseError &e) {
            // A lost connection is passed on to the caller; every other database error drops only
            // the current component.
            if (e.isConnectionLost())
                throw;
            insumos.cancel(); // this component is left out; the others go on
        }
    }
    componen.close();
    // INSUMOS and COMPONEN are closed before the commit, so the commit has no open data set to
    // refresh.
    insumos.close(); // closed first, the commit has nothing to re-read
    scope.commit();
    return written - scope.refusedRows();
}

// selected gets the index of the current store's CNPJ in the list, 0 when it is not there, and -1
// when the list is empty. For example, with A, B, C and the current store B, selected is 1.
QStringList ActivationRefresh::storeList(int *selected)
{
    ClientDataSet &q = m_interfaceDb.generalQuery;
    q.close();
    q.command().setCommandText(QStringLiteral("Select distinct(CNPJ) from ESTACOES"));
    q.open();
    QStringList stores;
    int position = 0;
    for (q.first(); !q.eof(); q.next()) {
        const QString cnpj = q.fieldByName(QStringLiteral("CNPJ")).asString();
        if (cnpj == m_values.StoreCnpj)
            position = int(stores.size());
        stores << cnpj;
    }
    q.close();
    *selected = stores.isEmpty() ? -1 : position;
    return stores;
}

} // namespace valorama
