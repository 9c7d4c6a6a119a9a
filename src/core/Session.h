#pragma once

#include <QString>

namespace valorama {

// Who asks: the logged-in user, the station whose work rows a run writes, the user's store.
struct Session
{
    QString user;
    QString station; // two characters
    QString homeStore; // CNPJ
};

} // namespace valorama
