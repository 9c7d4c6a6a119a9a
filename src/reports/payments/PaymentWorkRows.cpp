/*
 * Replaces a store's and station's rows in VALORPORFP inside one bulk-write transaction. It
 * deletes the old rows and points ValorFP's command at the same store and station, ordered by
 * VALOR descending. It then reopens ValorFP, appends each row read() returns stamped with period,
 * store, station and title, and commits.
 */
#include "reports/payments/PaymentWorkRows.h"

#include "data/BulkWriteScope.h"
#include "data/MainDatabase.h"
#include "data/SuiteColumns.h"

namespace valorama {

void PaymentWorkRows::replace(MainDatabase &mainDb, const QString &store, const QString &station,
                              const QString &period, const QString &title, const std::function<QList<Fields>()> &read)
{
    ClientDataSet &valorFP = mainDb.ValorFP;
    // ValorFP is closed before the delete so that it can be reopened on the command text set
    // below.
    valorFP.close();
    BulkWriteScope scope(mainDb.mainConnection, TransactionOptions { false, { QStringLiteral("VALORPORFP") } });
    mainDb.ExecuteDirect(QStringLiteral("Delete from VALORPORFP where CNPJ = CAST(? AS VARCHAR(20)) and "
                                        "ESTLOCAL = CAST(? AS VARCHAR(2))"),
                         { store, station });
    mainDb.SQLDS_ValorFP.setCommandText(QStringLiteral("Select ") + ValorFPColumns()
                                            + QStringLiteral(" from VALORPORFP where CNPJ = CAST(? AS VARCHAR(20)) "
                                                             "and ESTLOCAL = CAST(? AS VARCHAR(2)) ORDER BY VALOR DESC"),
                                        { store, station });
    // The data set is opened after the delete and inside the same transaction, so its query runs
    // against the table without the old rows.
    valorFP.open();
    for (const Fields &row : read()) {
        valorFP.append();
        valorFP.fieldByName(QStringLiteral("PERIODO")).setAsString(period);
        valorFP.fieldByName(QStringLiteral("CNPJ")).setAsString(store);
        valorFP.fieldByName(QStringLiteral("ESTLOCAL")).setAsString(station);
        valorFP.fieldByName(QStringLiteral("TITULO")).setAsString(title);
        // A row's own fields are set after the four common ones, so an entry naming PERIODO, CNPJ,
        // ESTLOCAL or TITULO overrides the common value.
        for (const auto &[field, value] : row)
            valorFP.fieldByName(field).setValue(value);
        valorFP.post();
    }
    // The commit is the last step; an exception from the delete, read() or a post never reaches
    // it.
    scope.commit();
}

} // namespace valorama
