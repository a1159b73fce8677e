#include "parties/services/RelayClient.h"

#include "parties/services/Requests.h"
#include "parties/services/Tags.h"
#include "parties/services/TextPost.h"
#include "store/helpers/SystemInfo.h"

#include <QUrl>

namespace parties::services {

namespace {
QString exchange(const RelayAddress& relay, const QString& texto)
{
    if (relay.host.isEmpty())
        return falha();
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(relay.host);
    url.setPort(relay.port);
    return postText(url, texto);
}
}  // namespace

RelayAddress relayAddress(const QString& hostserver, quint16 port)
{
    return RelayAddress{store::enderecoip(hostserver), port};
}

bool relayAlive(const RelayAddress& relay)
{
    return answerOk(exchange(relay, requests::ativo()));
}

bool relayFolderExists(const RelayAddress& relay, const QString& pasta)
{
    return answerOk(exchange(relay, requests::path(pasta)));
}

QString relayReadText(const RelayAddress& relay, const QString& pasta, const QString& arquivo)
{
    const QString a = exchange(relay, requests::rectxt(pasta, arquivo));
    return answerOk(a) ? unescapeXml(lertag(QStringLiteral("texto"), a)) : QString();
}

bool relayWriteText(const RelayAddress& relay, const QString& texto, const QString& pasta, const QString& arquivo)
{
    return answerOk(exchange(relay, requests::envio(pasta, arquivo, texto)));
}

}  // namespace parties::services
