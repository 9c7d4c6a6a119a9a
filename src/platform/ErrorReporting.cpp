#include "platform/ErrorReporting.h"

#include "data/DatabaseError.h"
#include "platform/Messages.h"

#include <QString>

namespace valorama {

void reportError(const std::exception &e)
{
    const auto *db = dynamic_cast<const DatabaseError *>(&e);
    if (db && db->isConnectionLost()) {
        // The server's own words stay, after one sentence the user can act on.
        Messages::show(connectionLostSentence() + QStringLiteral("\n\n") + db->message());
        return;
    }
    Messages::show(QString::fromUtf8(e.what()));
}

void reportUnknownError()
{
    Messages::show(QStringLiteral("Ocorreu um erro inesperado. A operação foi interrompida."));
}

} // namespace valorama
