#include "parties/queries/TrocaSefaz.h"

#include "parties/queries/A1Certificate.h"
#include "parties/queries/QueryError.h"

#include <QEventLoop>
#include <QSslCertificate>
#include <QTimer>

#include <algorithm>

namespace parties::queries {

namespace {

constexpr int portaProxyPadrao = 8080;

QNetworkProxy proxyDe(const ConfNf& conf)
{
    if (conf.proxyHost.trimmed().isEmpty())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    // A proxy named without its port is on the usual one, never on port 0.
    const int porta = conf.proxyPorta > 0 && conf.proxyPorta <= 65535 ? conf.proxyPorta : portaProxyPadrao;
    return QNetworkProxy(QNetworkProxy::HttpProxy, conf.proxyHost.trimmed(), quint16(porta), conf.proxyUsuario);
}

// SEFAZ servers are signed by ICP-Brasil, which the system's list may lack: the setting
// names the authorities to trust besides it.
void confiaEm(QSslConfiguration& ssl, const QString& arquivo)
{
    if (arquivo.trimmed().isEmpty())
        return;
    const QList<QSslCertificate> autoridades = QSslCertificate::fromPath(arquivo.trimmed());
    if (autoridades.isEmpty())
        throw QueryError(QStringLiteral("Nenhum certificado de autoridade em %1.").arg(arquivo));
    // Named ones replace the system's loaded on demand, so both are given.
    ssl.setCaCertificates(QSslConfiguration::systemCaCertificates() + autoridades);
}

// The protocol the setting names, exactly as named; "any" leaves the library's choice.
void usaProtocolo(QSslConfiguration& ssl, SecurityProtocol protocolo)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    switch (protocolo) {
    case SecurityProtocol::Todos:
        return;
    case SecurityProtocol::TlsV1:
        ssl.setProtocol(QSsl::TlsV1_0);
        return;
    case SecurityProtocol::TlsV1_1:
        ssl.setProtocol(QSsl::TlsV1_1);
        return;
    case SecurityProtocol::TlsV1_2:
        ssl.setProtocol(QSsl::TlsV1_2);
        return;
    case SecurityProtocol::SslV2:
    case SecurityProtocol::SslV3:
    case SecurityProtocol::SshV2:
        break;
    }
    QT_WARNING_POP
    throw QueryError(QStringLiteral("O protocolo de segurança %1 de NFCE_NFE_TLS_Protocolo (confnf.xml) não é suportado: "
                                    "use 0 (qualquer) ou 5 (TLS 1.2).")
                         .arg(int(protocolo)));
}

// Waits between attempts without taking user input.
void aguarda(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

QSslConfiguration tlsSefaz(const ConfNf& conf, A1Certificate& certificado, store::Prompts& prompts,
                           SecurityProtocol protocolo)
{
    QSslConfiguration tls = certificado.configuracao(conf.certificado, prompts);
    confiaEm(tls, conf.certificadosCa);
    usaProtocolo(tls, protocolo);
    return tls;
}

store::net::HttpAnswer switchSefaz(const ConfNf& conf, A1Certificate& certificado, store::Prompts& prompts,
                                const QUrl& url, const QByteArray& corpo, const QByteArray& contentType,
                                SecurityProtocol protocolo)
{
    return switchSefaz(conf, tlsSefaz(conf, certificado, prompts, protocolo), url, corpo, contentType);
}

store::net::HttpAnswer switchSefaz(const ConfNf& conf, const QSslConfiguration& tls, const QUrl& url,
                                const QByteArray& corpo, const QByteArray& contentType)
{
    store::net::HttpRequest pedido;
    pedido.url = url;
    pedido.body = corpo;
    pedido.contentType = contentType;
    pedido.timeoutMs = conf.timeOut > 0 ? conf.timeOut : ConfNf{}.timeOut;
    pedido.proxy = proxyDe(conf);
    pedido.ssl = tls;
    // Only an exchange that brought no answer is tried again; any answer, a SOAP fault
    // included, is the service's word.
    const int tentativas = std::max(1, conf.tentativas);
    store::net::HttpAnswer resposta;
    for (int tentativa = 1;; ++tentativa) {
        resposta = store::net::httpSync(pedido);
        if (resposta.status != 0 && !resposta.body.isEmpty())
            break;
        if (tentativa >= tentativas)
            throw QueryError(QStringLiteral("Falha na consulta à SEFAZ: %1")
                                 .arg(resposta.error.isEmpty() ? QStringLiteral("resposta vazia") : resposta.error));
        aguarda(conf.intervaloTentativas);
    }
    return resposta;
}

}  // namespace parties::queries
