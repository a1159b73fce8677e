#include "support/HttpTestServer.h"

#include <QElapsedTimer>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QtTest>

namespace testsupport {

HttpTestServer::HttpTestServer(std::optional<QSslConfiguration> tls)
{
    if (tls) {
        auto* ssl = new QSslServer;
        ssl->setSslConfiguration(*tls);
        server_.reset(ssl);
    } else {
        server_ = std::make_unique<QTcpServer>();
    }
    if (!server_->listen(QHostAddress::LocalHost, 0))
        qFatal("test server: %s", qPrintable(server_->errorString()));
    connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, &HttpTestServer::accept);
    answer({});
}

QString HttpTestServer::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

QByteArray HttpTestServer::response(int status, const QByteArray& contentType, const QByteArray& body,
                                    const QByteArray& extraHeaders)
{
    return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: " + contentType
        + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extraHeaders
        + "\r\n" + body;
}

void HttpTestServer::answer(const QByteArray& body, const QByteArray& contentType, int status)
{
    responder_ = [=](const Request&) { return response(status, contentType, body); };
}

void HttpTestServer::beSilent()
{
    responder_ = [](const Request&) { return QByteArray(); };
}

bool HttpTestServer::waitForRequests(int count, int ms)
{
    QElapsedTimer t;
    t.start();
    while (requests_.size() < count && t.elapsed() < ms)
        QTest::qWait(20);
    return requests_.size() >= count;
}

void HttpTestServer::accept()
{
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        auto* buffer = new QByteArray;
        connect(socket, &QObject::destroyed, this, [buffer] { delete buffer; });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            Request r;
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            r.method = first.value(0);
            r.target = first.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines.at(i).indexOf(':');
                if (colon > 0)
                    r.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
            }
            const qsizetype length = r.headers.value("content-length", "0").toLongLong();
            if (buffer->size() < end + 4 + length)
                return;
            r.body = buffer->mid(end + 4, length);
            r.raw = buffer->left(end + 4 + length);
            if (auto* tls = qobject_cast<QSslSocket*>(socket))
                r.clientCertificate = tls->peerCertificate().subjectInfo(QSslCertificate::CommonName).value(0);
            buffer->clear();
            requests_.append(r);
            const QByteArray reply = responder_(r);
            if (reply.isEmpty())
                return;
            socket->write(reply);
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

}  // namespace testsupport
