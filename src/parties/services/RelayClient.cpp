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
    return postatexto(url, texto);
}
}  // namespace

RelayAddress enderecorelay(const QString& hostserver, quint16 port)
{
    return RelayAddress{store::enderecoip(hostserver), port};
}

bool relayativo(const RelayAddress& relay)
{
    return respostaok(exchange(relay, requisicao::ativo()));
}

bool relaypastaexiste(const RelayAddress& relay, const QString& pasta)
{
    return respostaok(exchange(relay, requisicao::path(pasta)));
}

QString relaylertexto(const RelayAddress& relay, const QString& pasta, const QString& arquivo)
{
    const QString a = exchange(relay, requisicao::rectxt(pasta, arquivo));
    return respostaok(a) ? desescapaxml(lertag(QStringLiteral("texto"), a)) : QString();
}

bool relaygravatexto(const RelayAddress& relay, const QString& texto, const QString& pasta, const QString& arquivo)
{
    return respostaok(exchange(relay, requisicao::envio(pasta, arquivo, texto)));
}

}  // namespace parties::services
