#include "platform/ErrorReporting.h"

#include "data/DatabaseError.h"
#include "platform/Messages.h"

#include <QString>

namespace valorama {

namespace {

QString &serverAddress()
{
    static QString address;
    return address;
}

} // namespace

void setDatabaseServerAddress(const QString &address)
{
    serverAddress() = address;
}

QString connectionLostSentence()
{
    const QString server = serverAddress().isEmpty() ? QStringLiteral("deste computador") : serverAddress();
    return QStringLiteral("O servidor de banco de dados (%1) não responde. Verifique se ele está ligado e "
                          "acessível pela rede e tente novamente.")
        .arg(server);
}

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
