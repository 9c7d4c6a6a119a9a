/*
 * Points both databases at the server. The interface module is still tried when the main one
 * throws, and only the first exception caught is rethrown afterwards, so a main-module failure
 * takes precedence.
 */
#include "data/Databases.h"

#include <exception>

namespace valorama {

void Databases::pointAtServer(const QString &centralServerAddress, const QString &stationCode,
                              const SuiteLocations &locations)
{
    std::exception_ptr first;
    try {
        main.pointAtServer(centralServerAddress, locations);
    } catch (...) {
        first = std::current_exception();
    }
    try {
        interface.pointAtServer(centralServerAddress, stationCode, locations);
    } catch (...) {
        if (!first)
            first = std::current_exception();
    }
    if (first)
        std::rethrow_exception(first);
}

} // namespace valorama
