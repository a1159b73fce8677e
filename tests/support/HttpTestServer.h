#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSslConfiguration>
#include <QTcpServer>

#include <functional>
#include <memory>
#include <optional>

namespace testsupport {

// An HTTP server on 127.0.0.1 that keeps every request's bytes as they arrived and answers
// as the test says: by default 200 with `answerBody`; an empty reply from the responder
// means silence (the connection stays open, nothing is sent). With a TLS configuration it
// speaks HTTPS, and requires a client certificate when the configuration says so.
class HttpTestServer : public QObject {
public:
    struct Request {
        QByteArray raw;  // head and body, as received
        QByteArray method;
        QByteArray target;
        QMap<QByteArray, QByteArray> headers;  // names lower-cased
        QByteArray body;
        QString clientCertificate;  // the client certificate's common name, over TLS
    };
    using Responder = std::function<QByteArray(const Request&)>;

    explicit HttpTestServer(std::optional<QSslConfiguration> tls = std::nullopt);

    quint16 port() const { return server_->serverPort(); }
    QString address() const;  // "127.0.0.1:PORT"

    void answer(const QByteArray& body, const QByteArray& contentType = "text/xml; charset=utf-8", int status = 200);
    void beSilent();
    void respond(Responder responder) { responder_ = std::move(responder); }

    const QList<Request>& requests() const { return requests_; }
    // Waits until `count` requests arrived or `ms` passed.
    bool waitForRequests(int count, int ms = 10000);

    static QByteArray response(int status, const QByteArray& contentType, const QByteArray& body,
                               const QByteArray& extraHeaders = {});

private:
    void accept();

    std::unique_ptr<QTcpServer> server_;
    Responder responder_;
    QList<Request> requests_;
};

// A port on 127.0.0.1 where nothing listens.
quint16 closedPort();

}  // namespace testsupport
