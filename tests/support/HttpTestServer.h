#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QTcpServer>

#include <functional>

namespace testsupport {

// An HTTP server on 127.0.0.1 that keeps every request's bytes as they arrived and answers
// as the test says: by default 200 with `answerBody`; an empty reply from the responder
// means silence (the connection stays open, nothing is sent).
class HttpTestServer : public QObject {
public:
    struct Request {
        QByteArray raw;  // head and body, as received
        QByteArray method;
        QByteArray target;
        QMap<QByteArray, QByteArray> headers;  // names lower-cased
        QByteArray body;
    };
    using Responder = std::function<QByteArray(const Request&)>;

    HttpTestServer();

    quint16 port() const { return server_.serverPort(); }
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

    QTcpServer server_;
    Responder responder_;
    QList<Request> requests_;
};

// A port on 127.0.0.1 where nothing listens.
quint16 closedPort();

}  // namespace testsupport
