/*
 * The client side of the file relay. Each call builds a request text with the requests helpers and
 * posts it over plain HTTP to the relay's host and port. The answer becomes a yes or no through
 * answerOk, or, for reads, the unescaped content of the texto tag. An address with no host never
 * reaches the network.
 */
#include "store/relay/RelayClient.h"

#include "store/helpers/SystemInfo.h"
#include "store/net/Tags.h"
#include "store/net/TextPost.h"
#include "store/relay/RelayTexts.h"

#include <QUrl>

namespace store::relay {

using namespace store::net;

namespace {
QString exchange(const RelayAddress& relay, const QString& texto)
{
    // An empty host means the server's name did not resolve. Answering falha() here, without a
    // request, makes every caller report failure the same way it would for a relay that said
    // FALHA.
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

bool relayDeleteKeptCopy(const RelayAddress& relay, const QString& pasta, const QString& arquivo)
{
    return answerOk(exchange(relay, requests::apaga(pasta, arquivo)));
}

}  // namespace store::relay
