/*
 * Sorts a DatabaseError by its engine code into a lost connection or an update conflict. It also
 * keeps the server address in one process-wide string, which setDatabaseServerAddress writes and
 * connectionLostSentence reads.
 */
#include "data/DatabaseError.h"

#include <firebird/Interface.h>

namespace valorama {

bool DatabaseError::isConnectionLost() const
{
    switch (m_code) {
    case isc_network_error:
    case isc_net_read_err:
    case isc_net_write_err:
    case isc_lost_db_connection:
    case isc_att_shutdown:
    case isc_shutdown:
    case isc_conn_lost:
    case isc_connect_reject: // a server dying refuses the attachment it half took
        return true;
    default:
        return false;
    }
}

bool DatabaseError::isUpdateConflict() const
{
    return m_code == isc_deadlock || m_code == isc_update_conflict;
}

namespace {

// A function-local static, built on first use. While it is empty, the sentence names the local
// computer instead of a server.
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


} // namespace valorama
