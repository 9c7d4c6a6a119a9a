/*
 * Builds the interface data module. One chain runs from an SQL command through a provider to a
 * client dataset over PERIODO, on the interface connection. A general-query command is bound to
 * the main connection. The constructor wires both and gives each connection its design-time
 * database. pointAtServer later sends both connections to the central server, and posting a
 * Periodo row writes it back at once through applyAndRefresh.
 */
#include "data/InterfaceDatabase.h"

#include "data/ConnectionSettings.h"
#include "data/MainDatabase.h"

namespace valorama {

InterfaceDatabase::InterfaceDatabase(QObject *parent)
    : QObject(parent)
    , Periodo(QStringLiteral("Periodo"), &DSP_Periodo, this)
    , generalQuery(QStringLiteral("generalQuery"), &generalQueryCommand, this)
    , DS_Periodo(QStringLiteral("DS_Periodo"), &Periodo, this)
{
    SQLDS_Periodo.name = QStringLiteral("SQLDS_Periodo");
    SQLDS_Periodo.connection = &interfaceConnection;
    SQLDS_Periodo.setCommandText(QStringLiteral("select DATAINICIAL, DATAFINAL, HORAINICIAL, HORAFINAL, CHAVE, "
                                                "ESTACAO, NPEDIDO, NFORMULA, VALORTOTAL, VALORTOTAL2 from PERIODO"));
    DSP_Periodo.name = QStringLiteral("DSP_Periodo");
    DSP_Periodo.dataSet = &SQLDS_Periodo;
    // No key fields are given to this provider, unlike the keyed chains in MainDatabase.
    DSP_Periodo.updateMode = DataSetProvider::UpdateMode::AllColumns;
    generalQueryCommand.name = QStringLiteral("generalQuery");
    // This command reads through the main connection, not the interface one, so it sees the main
    // database's tables.
    generalQueryCommand.connection = &mainConnection;

    Periodo.setEditMask(QStringLiteral("DATAINICIAL"), QStringLiteral("!99/99/00;1;_"));
    Periodo.setEditMask(QStringLiteral("DATAFINAL"), QStringLiteral("!99/99/00;1;_"));
    Periodo.setEditMask(QStringLiteral("HORAINICIAL"), QStringLiteral("!90:00;1;_"));
    Periodo.setEditMask(QStringLiteral("HORAFINAL"), QStringLiteral("!90:00;1;_"));
    // Each posted period row is applied at once; if the server refuses it, this handler throws
    // WriteRefusedError after the re-read.
    Periodo.afterPost = [this](ClientDataSet &ds) { onPeriodoPosted(ds); };

    // Only the interface connection names a character set; the main connection is given an empty
    // one.
    applyConnectionParams(interfaceConnection, QStringLiteral("c:\\quintora\\interfac\\quintora.bd"),
                          QStringLiteral("win1252"));
    applyConnectionParams(mainConnection, QStringLiteral("c:\\quintora\\dados\\Quintora.bd"), QString());
}

// The order of steps matters. The library name and the design-time databases are set first, so
// that if resolveClientLibrary throws, both connections keep exactly that state.
void InterfaceDatabase::pointAtServer(const QString &centralServerAddress, const QString &stationCode,
                                      const SuiteLocations &locations)
{
    interfaceConnection.setVendorLib(locations.clientLibraryName);
    mainConnection.setVendorLib(locations.clientLibraryName); // this one never takes the folder
    interfaceConnection.setParam(QStringLiteral("Database"), locations.designInterfaceDatabase);
    mainConnection.setParam(QStringLiteral("Database"), locations.designMainDatabase);
    interfaceConnection.setVendorLib(resolveClientLibrary(locations)); // may throw: the rest is skipped
    // Each connection is closed before its database parameter changes, so the next open uses the
    // new target.
    mainConnection.close();
    mainConnection.setParam(QStringLiteral("DataBase"),
                            centralServerAddress + QLatin1Char(':') + locations.mainDatabase);
    interfaceConnection.close();
    // The interface path is interfaceFolder + stationCode + interfaceFile. For example, with
    // stationCode "07" the station's code sits between folder and file. With stationCode empty,
    // the folder is followed directly by the file.
    interfaceConnection.setParam(QStringLiteral("DataBase"),
                                 centralServerAddress + QLatin1Char(':') + locations.interfaceFolder + stationCode
                                     + locations.interfaceFile);
}

// This handler reuses the write-back routine that MainDatabase's module provides.
void InterfaceDatabase::onPeriodoPosted(ClientDataSet &ds)
{
    applyAndRefresh(ds);
}

} // namespace valorama
