#pragma once

#include <QByteArray>
#include <QNetworkProxy>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QHttpMultiPart;
class QNetworkAccessManager;

namespace store::net {

// Both waits of every exchange: connecting, and each stretch without data while the
// request is sent or the answer read.
constexpr int tempoLimiteMs = 5000;
// However lively a server is, one exchange never takes longer than this.
constexpr int duracaoMaximaMs = 60000;

extern const QByteArray agenteNavegador;  // web service, relay and upload
extern const QByteArray agenteIndy;       // service directory

struct HttpRequest {
    QByteArray method = "POST";
    QUrl url;
    QByteArray body;
    QByteArray contentType = "application/x-www-form-urlencoded";
    QByteArray userAgent = agenteNavegador;
    // Posted instead of `body` when set; the exchange takes it over.
    QHttpMultiPart* multipart = nullptr;
    // Connecting, and each stretch without data.
    int timeoutMs = tempoLimiteMs;
    // The TLS settings of the exchange, for a client certificate.
    std::optional<QSslConfiguration> ssl;
    QNetworkProxy proxy{QNetworkProxy::NoProxy};
    // A session's manager (its cookies go with every request); else a new one.
    QNetworkAccessManager* session = nullptr;
};

struct HttpAnswer {
    bool ok = false;  // an answer arrived with a status below 400
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    QString error;
};

// Sends the request and waits for the answer, keeping the event loop running without
// user input. A new client for every request.
HttpAnswer httpSync(HttpRequest request);

// Sends the request and calls `done` from the event loop when it ends, unless `context`
// is gone by then.
void httpAsync(HttpRequest request, QObject* context, std::function<void(const HttpAnswer&)> done);

// The answer's text in the character set its Content-Type declares; without one, in the
// XML declaration's encoding, else UTF-8 when the bytes are UTF-8, else Latin-1.
QString decodeText(const QByteArray& body, const QByteArray& contentType);

}  // namespace store::net
