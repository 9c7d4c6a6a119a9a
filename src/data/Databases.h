#pragma once

#include "data/InterfaceDatabase.h"
#include "data/MainDatabase.h"
#include "data/SuiteLocations.h"

namespace valorama {

// The suite's two databases as the program reaches them: the main data module and the
// interface one. Created once by the window or by the report command and passed down to
// whatever reads or writes them; destroying it detaches both.
class Databases
{
public:
    Databases() = default;
    Databases(const Databases &) = delete;
    Databases &operator=(const Databases &) = delete;

    MainDatabase main;
    InterfaceDatabase interface;

    // Points the main module, then the interface one, at the central server. Throws when the
    // client-library location file cannot be read; the module that threw keeps its design
    // database, and the interface module is pointed all the same.
    void pointAtServer(const QString &centralServerAddress, const QString &stationCode,
                       const SuiteLocations &locations = {});
};

} // namespace valorama
