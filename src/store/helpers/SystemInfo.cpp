#include "store/helpers/SystemInfo.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QSysInfo>

namespace store {

QString versaoprograma()
{
    return QStringLiteral(TALVORA_VERSION);
}

QString nomecomputador()
{
    return QSysInfo::machineHostName().left(15);
}

namespace {
QString firstIpv4(const QList<QHostAddress>& addresses)
{
    for (const QHostAddress& a : addresses)
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString();
    for (const QHostAddress& a : addresses)
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            return a.toString();
    return {};
}
}  // namespace

QString enderecoip(const QString& host)
{
    if (host.isEmpty())
        return firstIpv4(QNetworkInterface::allAddresses());
    return firstIpv4(QHostInfo::fromName(host).addresses());
}

bool conectado()
{
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto flags = i.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)
            || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        if (!i.addressEntries().isEmpty())
            return true;
    }
    return false;
}

}  // namespace store
