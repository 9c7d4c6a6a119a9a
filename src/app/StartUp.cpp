#include "app/StartUp.h"

#include "config/SuiteConfiguration.h"
#include "core/SharedValues.h"
#include "data/InterfaceDatabase.h"
#include "data/MainDatabase.h"
#include "platform/ErrorReporting.h"
#include "platform/Messages.h"

#include <QDir>

namespace valorama {

bool ReadSuiteConfiguration(const QStringList &folders, SharedValues &values)
{
    SuiteConfiguration config;
    SuiteConfiguration::ReadResult result = SuiteConfiguration::ReadResult::Missing;
    for (const QString &folder : folders)
        if ((result = config.read(folder)) != SuiteConfiguration::ReadResult::Missing)
            break;
    switch (result) {
    case SuiteConfiguration::ReadResult::Missing: {
        QStringList places;
        for (const QString &folder : folders)
            places << QDir::toNativeSeparators(QDir(folder).filePath(SuiteConfiguration::fileName()));
        Messages::show(
            QStringLiteral("Arquivo QUINTORA.INI não encontrado. Execute o programa Preparo.exe para criá-lo.")
            + QStringLiteral("\n\nProcurado em:\n") + places.join(QLatin1Char('\n')));
        return false;
    }
    case SuiteConfiguration::ReadResult::Unreadable:
        Messages::show(config.errorString());
        break;
    case SuiteConfiguration::ReadResult::Read:
        break;
    }
    values.CentralServerAddress = config.centralServerAddress();
    setDatabaseServerAddress(values.CentralServerAddress);
    return true;
}

void createDataModules(SharedValues &values, const SuiteLocations &locations)
{
    theMainDatabase = new MainDatabase;
    try {
        theMainDatabase->pointAtServer(values.CentralServerAddress, locations);
    } catch (const std::exception &e) {
        reportError(e);
    }
    theInterfaceDatabase = new InterfaceDatabase;
    try {
        theInterfaceDatabase->pointAtServer(values.CentralServerAddress, values.StationCode, locations);
    } catch (const std::exception &e) {
        reportError(e);
    }
}

void destroyDataModules()
{
    delete theMainDatabase;
    theMainDatabase = nullptr;
    delete theInterfaceDatabase;
    theInterfaceDatabase = nullptr;
}

} // namespace valorama
