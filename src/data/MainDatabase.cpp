/*
 * Builds the main data module. Nine command→provider→client-dataset chains share the single main
 * connection. It also sets display formats and edit masks, and installs after-post and
 * after-delete handlers that write each change back as soon as it is made. pointAtServer redirects
 * the connection to the central server. applyAndRefresh is the write-back routine shared by every
 * handler here and by the interface module.
 */
#include "data/MainDatabase.h"

#include "data/ConnectionSettings.h"
#include "data/DatabaseError.h"

namespace valorama {

namespace {

// Names the command "SQLDS_" + table and the provider "DSP_" + table, links the provider to the
// command, and sets its update mode and key fields; the key list is empty unless given. The table
// argument is only a label: "RelComiss" yields SQLDS_RelComiss while the text reads REL_COMISSOES.
void chain(SqlDataSet &command, DataSetProvider &provider, const QString &table, SqlConnection *connection,
           const QString &commandText, DataSetProvider::UpdateMode mode, const QStringList &keys = {})
{
    command.name = QStringLiteral("SQLDS_") + table;
    command.connection = connection;
    command.setCommandText(commandText);
    provider.name = QStringLiteral("DSP_") + table;
    provider.dataSet = &command;
    provider.updateMode = mode;
    provider.keyFields = keys;
}

} // namespace

// The re-read happens before the throw, so the dataset already shows the database's rows, without
// the refused change, even when the caller catches the error. For example, with two pending edits
// of which one is refused, refused is 1. The dataset is refreshed, and the error carries that
// edit's text, with several texts joined by "; ".
void applyAndRefresh(ClientDataSet &ds)
{
    const int refused = ds.applyUpdates(-1);
    ds.refresh();
    if (refused > 0)
        throw WriteRefusedError(QStringLiteral("A alteração não foi gravada no banco de dados e foi descartada: %1.")
                                    .arg(ds.lastApplyErrors().join(QStringLiteral("; "))),
                                {}, ds.name());
}

// Each client dataset gets its provider's address here, and each data source gets its client
// dataset's. Comiss is fed by DSP_RelComiss.
MainDatabase::MainDatabase(QObject *parent)
    : QObject(parent)
    , Usuarios(QStringLiteral("Usuarios"), &DSP_Usuarios, this)
    , Estacoes(QStringLiteral("Estacoes"), &DSP_Estacoes, this)
    , DadosGer(QStringLiteral("DadosGer"), &DSP_DadosGer, this)
    , Componen(QStringLiteral("Componen"), &DSP_Componen, this)
    , Insumos(QStringLiteral("Insumos"), &DSP_Insumos, this)
    , ValorFP(QStringLiteral("ValorFP"), &DSP_ValorFP, this)
    , Comiss(QStringLiteral("Comiss"), &DSP_RelComiss, this)
    , ComissDet(QStringLiteral("ComissDet"), &DSP_ComissDet, this)
    , Periodo(QStringLiteral("Periodo"), &DSP_Periodo, this)
    , DS_ValorFP(QStringLiteral("DS_ValorFP"), &ValorFP, this)
    , DS_RelComiss(QStringLiteral("DS_RelComiss"), &Comiss, this)
    , DS_ComissDet(QStringLiteral("DS_ComissDet"), &ComissDet, this)
    , DS_Periodo(QStringLiteral("DS_Periodo"), &Periodo, this)
{
    using Mode = DataSetProvider::UpdateMode;
    SqlConnection *c = &mainConnection;
    // Users come sorted by USUARIO, which is also the single key used to locate a row on write.
    chain(SQLDS_Usuarios, DSP_Usuarios, QStringLiteral("Usuarios"), c,
          QStringLiteral("select USUARIO, CODIGO, SENHA, ACESSO, ARQUIVO, LOGADO, ESTACAO, CONSIST_INICIAL, "
                         "DEFVIDEOMIRAL from USUARIOS order by USUARIO"),
          Mode::KeyOnly, { QStringLiteral("USUARIO") });
    // The "*" makes this dataset's columns follow whatever ESTACOES holds.
    chain(SQLDS_Estacoes, DSP_Estacoes, QStringLiteral("Estacoes"), c, QStringLiteral("select * from ESTACOES"),
          Mode::KeyOnly, { QStringLiteral("ESTACAO") });
    chain(SQLDS_DadosGer, DSP_DadosGer, QStringLiteral("DadosGer"), c, QStringLiteral("select CGC from DADOSGER"),
          Mode::AllColumns);
    chain(SQLDS_Componen, DSP_Componen, QStringLiteral("Componen"), c, QStringLiteral("select CODIGO from COMPONEN"),
          Mode::KeyOnly, { QStringLiteral("CODIGO") });
    chain(SQLDS_Insumos, DSP_Insumos, QStringLiteral("Insumos"), c,
          QStringLiteral("select DCB, DESCRICAO, TIPORECEITA, LISTA, FATCORR from INSUMOS"), Mode::KeyOnly,
          { QStringLiteral("DCB") });
    chain(SQLDS_ValorFP, DSP_ValorFP, QStringLiteral("ValorFP"), c,
          QStringLiteral("select PERIODO, FORMAPAG, MEDICO, VENDEDOR, VALOR, VALORPAGO, VALORNAOPAGO, QDEPEDIDOS, "
                         "TITULO, CNPJ, ESTLOCAL, VALORI, VALORPAGOI, VALORNAOPAGOI from VALORPORFP"),
          Mode::KeyOnly);
    chain(SQLDS_RelComiss, DSP_RelComiss, QStringLiteral("RelComiss"), c,
          QStringLiteral("select ATENDENTE, COMISSAO from REL_COMISSOES"), Mode::AllColumns);
    chain(SQLDS_ComissDet, DSP_ComissDet, QStringLiteral("ComissDet"), c,
          QStringLiteral("select ATENDENTE, DATA, PEDIDO, CLIENTE, VALOR, COMISSAO from REL_COMISSDET ORDER BY DATA"),
          Mode::AllColumns);
    chain(SQLDS_Periodo, DSP_Periodo, QStringLiteral("Periodo"), c,
          QStringLiteral("select DATAINICIAL, DATAFINAL from PERIODO"), Mode::AllColumns);

    for (const char *f : { "VALOR", "VALORPAGO", "VALORNAOPAGO" })
        ValorFP.setDisplayFormat(QString::fromLatin1(f), QStringLiteral("0.00"));
    // Only VALOR gets thousands grouping; COMISSAO keeps the default display.
    ComissDet.setDisplayFormat(QStringLiteral("VALOR"), QStringLiteral("#,##0.00"));
    Periodo.setEditMask(QStringLiteral("DATAINICIAL"), QStringLiteral("!99/99/00;1;_"));
    Periodo.setEditMask(QStringLiteral("DATAFINAL"), QStringLiteral("!99/99/00;1;_"));

    // Usuarios, Estacoes, DadosGer and Componen get no handler here, so their edits are not
    // applied by this module.
    Insumos.afterPost = [this](ClientDataSet &ds) { onInsumosPosted(ds); };
    ValorFP.afterPost = [this](ClientDataSet &ds) { onValorFPPosted(ds); };
    ValorFP.afterDelete = [this](ClientDataSet &ds) { onValorFPDeleted(ds); };
    Comiss.afterPost = [this](ClientDataSet &ds) { onComissPosted(ds); };
    Comiss.afterDelete = [this](ClientDataSet &ds) { onComissDeleted(ds); };
    ComissDet.afterPost = [this](ClientDataSet &ds) { onComissDetPosted(ds); };
    ComissDet.afterDelete = [this](ClientDataSet &ds) { onComissDetDeleted(ds); };
    Periodo.afterPost = [this](ClientDataSet &ds) { onPeriodoPosted(ds); };

    // The connection holds this design-time database until pointAtServer retargets it.
    applyConnectionParams(mainConnection, QStringLiteral("c:\\quintora\\dados\\Quintora.bd"), QString());
}

// The order matches the interface module. The name and the design database are set first, so a
// throw from resolveClientLibrary leaves them in place. Only on success does the resolved library
// replace the name before the connection is closed and retargeted.
void MainDatabase::pointAtServer(const QString &centralServerAddress, const SuiteLocations &locations)
{
    mainConnection.setVendorLib(locations.clientLibraryName);
    mainConnection.setParam(QStringLiteral("Database"), locations.designMainDatabase);
    const QString library = resolveClientLibrary(locations); // may throw: the rest is skipped
    mainConnection.setVendorLib(library);
    mainConnection.close();
    mainConnection.setParam(QStringLiteral("DataBase"),
                            centralServerAddress + QLatin1Char(':') + locations.mainDatabase);
}

// Each handler below does only this: every post or delete is applied and re-read at once.
void MainDatabase::onInsumosPosted(ClientDataSet &ds)
{
    applyAndRefresh(ds);
}
void MainDatabase::onValorFPPosted(ClientDataSet &ds)
{
    applyAndRefresh(ds);
}
void MainDatabase::onValorFPDeleted(ClientDataSet &ds)
{
    applyAndRefresh(ds);
}
void MainDatabase::onComissPosted(ClientDataSet &ds)
{
    applyAndRefresh(ds);
}
void MainDatabase::onComissDeleted(ClientDataSet &ds)
{
    applyAndRefresh(ds);
}
void MainDatabase::onComissDetPosted(ClientDataSet &ds)
{
    applyAndRefresh(ds);
}
void MainDatabase::onComissDetDeleted(ClientDataSet &ds)
{
    applyAndRefresh(ds);
}
void MainDatabase::onPeriodoPosted(ClientDataSet &ds)
{
    applyAndRefresh(ds);
}

} // namespace valorama
