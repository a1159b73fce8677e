#pragma once

#include "parties/queries/ConfNf.h"
#include "parties/queries/Configuranfe.h"
#include "store/net/HttpClient.h"

#include <QByteArray>
#include <QSslConfiguration>
#include <QUrl>

namespace store {
class Prompts;
}

namespace parties::queries {

class A1Certificate;

// One SOAP exchange with a SEFAZ service over mutual TLS with the store's certificate, as
// every NF-e query makes it: the proxy and authorities of `conf`, `conf.timeOut` for each
// stretch, and an exchange that brings no answer made again up to `conf.tentativas` times,
// `conf.intervaloTentativas` ms apart. Any answer, a SOAP fault included, is the service's
// word and is returned. Throws QueryError when no answer came (certificate, protocol,
// network, time-out).
store::net::HttpAnswer switchSefaz(const ConfNf& conf, A1Certificate& certificado, store::Prompts& prompts,
                                const QUrl& url, const QByteArray& corpo, const QByteArray& contentType,
                                SecurityProtocol protocolo = SecurityProtocol::Todos);

// The TLS settings of those exchanges: the store's certificate, the authorities of `conf` and
// the protocol. Reading the certificate and the authorities costs more than an exchange on a
// near network: a series of exchanges (a distribution round) builds them once.
QSslConfiguration tlsSefaz(const ConfNf& conf, A1Certificate& certificado, store::Prompts& prompts,
                           SecurityProtocol protocolo = SecurityProtocol::Todos);

// One exchange with settings built by tlsSefaz.
store::net::HttpAnswer switchSefaz(const ConfNf& conf, const QSslConfiguration& tls, const QUrl& url,
                                const QByteArray& corpo, const QByteArray& contentType);

}  // namespace parties::queries
