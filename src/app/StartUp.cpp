/*
 * Two start-up steps. The first finds and reads the suite configuration, taking the first folder
 * that has the file, and copies the central server address into SharedValues and into the database
 * layer. The second builds the Databases and points each connection at that server. A failure in
 * either connection is reported and does not stop the other.
 */
#include "app/StartUp.h"

#include "config/SuiteConfiguration.h"
#include "core/SharedValues.h"
#include "data/Databases.h"
#include "platform/ErrorReporting.h"

#include <QDir>

namespace valorama {

ConfigurationRead readSuiteConfiguration(const QStringList &folders, SharedValues &values, QString *problem)
{
    SuiteConfiguration config;
    SuiteConfiguration::ReadResult result = SuiteConfiguration::ReadResult::Missing;
    // Folders are tried in order, and the search stops at the first result that is not Missing. An
    // unreadable file in an early folder therefore ends the search.
    for (const QString &folder : folders)
        if ((result = config.read(folder)) != SuiteConfiguration::ReadResult::Missing)
            break;
    ConfigurationRead outcome = ConfigurationRead::Read;
    switch (result) {
    // The message lists the path tried in every folder, in native separators. The function returns
    // before values or the server address are touched.
    case SuiteConfiguration::ReadResult::Missing: {
        QStringList places;
        for (const QString &folder : folders)
            places << QDir::toNativeSeparators(QDir(folder).filePath(SuiteConfiguration::fileName()));
        *problem = QStringLiteral("Arquivo QUINTORA.INI não encontrado. Execute o programa Preparo.exe para criá-lo.")
            + QStringLiteral("\n\nProcurado em:\n") + places.join(QLatin1Char('\n'));
        return ConfigurationRead::Missing;
    }
    // An unreadable file still falls through, so the address below is taken from whatever config
    // holds.
    case SuiteConfiguration::ReadResult::Unreadable:
        *problem = config.errorString();
        outcome = ConfigurationRead::Unreadable;
        break;
    case SuiteConfiguration::ReadResult::Read:
        break;
    }
    values.CentralServerAddress = config.centralServerAddress();
    // The same address goes to SharedValues and to the database layer, keeping the two in step.
    setDatabaseServerAddress(values.CentralServerAddress);
    return outcome;
}

std::unique_ptr<Databases> createDataModules(const SharedValues &values, const SuiteLocations &locations)
{
    auto databases = std::make_unique<Databases>();
    // Each connection is guarded on its own, so a failure in main does not skip interface. Errors
    // are reported, not rethrown, and the Databases object is returned even when both fail.
    try {
        databases->main.pointAtServer(values.CentralServerAddress, locations);
    } catch (const std::exception &e) {
        reportError(e);
    }
    try {
        databases->interface.pointAtServer(values.CentralServerAddress, values.StationCode, locations);
    } catch (const std::exception &e) {
        reportError(e);
    }
    return databases;
}

} // namespace valorama
