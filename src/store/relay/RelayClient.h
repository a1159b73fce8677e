#pragma once

#include <QString>

// The requests of the file relay that runs beside the database server.
namespace store::relay {

struct RelayAddress {
    QString host;  // an IPv4 address; empty when the server's name did not resolve
    quint16 port = 12003;
};

// The relay on the first IPv4 address of `hostserver` (this computer when empty).
RelayAddress relayAddress(const QString& hostserver, quint16 port = 12003);

bool relayAlive(const RelayAddress& relay);
bool relayFolderExists(const RelayAddress& relay, const QString& pasta);
// The file's text, or empty when the relay does not answer "OK".
QString relayReadText(const RelayAddress& relay, const QString& pasta, const QString& arquivo);
bool relayWriteText(const RelayAddress& relay, const QString& texto, const QString& pasta, const QString& arquivo);
// Takes away a kept invoice copy a failed import left (see answerRequest for what the relay
// agrees to delete); false when it is still there, also from a relay that predates the request.
bool relayDeleteKeptCopy(const RelayAddress& relay, const QString& pasta, const QString& arquivo);

}  // namespace store::relay
