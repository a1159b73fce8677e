#pragma once

#include "parties/relay/RelayRequests.h"

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

#include <functional>

namespace parties::relay {

// The file relay over HTTP: each connection carries one form post of a request text and
// gets the answer text back, then is closed. Logs one line per request.
class RelayServer : public QObject {
    Q_OBJECT

public:
    explicit RelayServer(RelayConfig config, QObject* parent = nullptr);

    bool listen(const QHostAddress& address = QHostAddress::Any, quint16 port = 12003);
    quint16 port() const { return server_.serverPort(); }
    QString errorString() const { return server_.errorString(); }

    void setLog(std::function<void(const QString&)> log) { log_ = std::move(log); }

    // Limits on what one request may send.
    static constexpr qsizetype largestHeader = 16 * 1024;
    static constexpr qsizetype largestBody = 48 * 1024 * 1024;
    // A connection that sends nothing for this long is dropped.
    static constexpr int idleMs = 30000;

private:
    void accept();

    RelayConfig config_;
    QTcpServer server_;
    std::function<void(const QString&)> log_;
};

// A log line's field: no control characters, at most `width` characters.
QString campolog(const QString& value, qsizetype width = 200);

}  // namespace parties::relay
