#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace valorama {

class Databases;
struct SharedValues;
struct SuiteLocations;

// QUINTORA.INI read from the first of the folders that has one into the shared values, without a
// word to the user: what went wrong, if anything, is in problem (the text the window shows).
enum class ConfigurationRead { Read, Missing, Unreadable };
ConfigurationRead readSuiteConfiguration(const QStringList &folders, SharedValues &values, QString *problem);

// Creates the two data modules and points their connections at the central server; a
// client-library location file that cannot be read is reported (once per module) and the
// modules keep their design databases.
std::unique_ptr<Databases> createDataModules(const SharedValues &values, const SuiteLocations &locations);

} // namespace valorama
