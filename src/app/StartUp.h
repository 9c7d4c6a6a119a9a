#pragma once

#include <QString>
#include <QStringList>

namespace valorama {

struct SharedValues;
struct SuiteLocations;

// Reads QUINTORA.INI from the first of the folders that has one into the shared values.
// Returns false when none has, after its message (which names every place looked at); a file
// that cannot be read is reported and start-up goes on.
bool ReadSuiteConfiguration(const QStringList &folders, SharedValues &values);

// Creates theMainDatabase and theInterfaceDatabase and points their connections at the central server; a client-library
// location file that cannot be read is reported and the modules keep their design databases.
void createDataModules(SharedValues &values, const SuiteLocations &locations);
// Deletes theMainDatabase and theInterfaceDatabase, which detaches their connections.
void destroyDataModules();

} // namespace valorama
