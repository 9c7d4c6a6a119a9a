#pragma once

#include "data/ClientDataSet.h"
#include "data/DataSetProvider.h"
#include "data/DataSource.h"
#include "data/SqlConnection.h"
#include "data/SqlDataSet.h"
#include "data/SuiteLocations.h"

#include <QObject>

namespace valorama {

// The main-database data module: its connection, the dataset chains over the suite's main
// tables and the write-back handlers. Computations read with their own statements.
class MainDatabase : public QObject
{
    Q_OBJECT

public:
    explicit MainDatabase(QObject *parent = nullptr);

    // Points the connection at <centralServerAddress>:<main database>. Throws when the
    // client-library location file exists but cannot be read; the connection then keeps its
    // design-time database.
    void pointAtServer(const QString &centralServerAddress, const SuiteLocations &locations = {});

    qint64 ExecuteDirect(const QString &sql, const QList<Value> &params = {})
    {
        return mainConnection.executeDirect(sql, params);
    }

    SqlConnection mainConnection { QStringLiteral("QuintoraDados") };
    // A report is writing this module's work rows: a second one (started by the window's events
    // meanwhile) is refused instead of mixing its rows in.
    bool reportRunning = false;

    SqlDataSet SQLDS_Usuarios, SQLDS_Estacoes, SQLDS_DadosGer, SQLDS_Componen, SQLDS_Insumos, SQLDS_ValorFP,
        SQLDS_RelComiss, SQLDS_ComissDet, SQLDS_Periodo;
    DataSetProvider DSP_Usuarios, DSP_Estacoes, DSP_DadosGer, DSP_Componen, DSP_Insumos, DSP_ValorFP, DSP_RelComiss,
        DSP_ComissDet, DSP_Periodo;
    ClientDataSet Usuarios, Estacoes, DadosGer, Componen, Insumos, ValorFP, Comiss, ComissDet, Periodo;
    DataSource DS_ValorFP, DS_RelComiss, DS_ComissDet, DS_Periodo;

    void onInsumosPosted(ClientDataSet &ds);
    void onValorFPPosted(ClientDataSet &ds);
    void onValorFPDeleted(ClientDataSet &ds);
    void onComissPosted(ClientDataSet &ds);
    void onComissDeleted(ClientDataSet &ds);
    void onComissDetPosted(ClientDataSet &ds);
    void onComissDetDeleted(ClientDataSet &ds);
    void onPeriodoPosted(ClientDataSet &ds);
};

// Applies a dataset's pending changes and re-reads it; a refused change is dropped and
// reported with WriteRefusedError after the re-read.
void applyAndRefresh(ClientDataSet &ds);

} // namespace valorama
