#pragma once

#include "data/ClientDataSet.h"
#include "data/DataSetProvider.h"
#include "data/DataSource.h"
#include "data/SqlConnection.h"
#include "data/SqlDataSet.h"
#include "data/SuiteLocations.h"

#include <QObject>

namespace valorama {

// The interface-database data module: the period of the payment-method report, and a second
// connection to the main database for the store list.
class InterfaceDatabase : public QObject
{
    Q_OBJECT

public:
    explicit InterfaceDatabase(QObject *parent = nullptr);

    // Points both connections at the central server; stationCode is empty at start-up, so the
    // interface database is the one in the folder "Interfac" itself.
    void pointAtServer(const QString &centralServerAddress, const QString &stationCode,
                       const SuiteLocations &locations = {});

    SqlConnection interfaceConnection { QStringLiteral("Interfac") };
    SqlConnection mainConnection { QStringLiteral("QuintoraDados") };

    SqlDataSet SQLDS_Periodo, generalQueryCommand;
    DataSetProvider DSP_Periodo;
    ClientDataSet Periodo;
    ClientDataSet generalQuery;
    DataSource DS_Periodo;

    void onPeriodoPosted(ClientDataSet &ds);
};

} // namespace valorama
