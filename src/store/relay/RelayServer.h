#pragma once

#include "store/relay/RelayRequests.h"
#include "store/relay/UploadSlots.h"

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

#include <QPointer>
#include <QTcpSocket>

#include <functional>
#include <list>

namespace store::relay {

// The file relay over HTTP: each connection carries one form post of a request text and
// gets the answer text back, then is closed. Logs one line per request. A connection holds
// little memory: a large body is written as it comes to a hidden file in the data folder
// and read back only when whole, one request at a time.
class RelayServer : public QObject {
    Q_OBJECT

public:
    explicit RelayServer(RelayConfig config, QObject* parent = nullptr);

    // Also takes away the hidden files a relay that ended mid-upload left behind.
    bool listen(const QHostAddress& address = QHostAddress::Any, quint16 port = 12003);
    quint16 port() const { return server_.serverPort(); }
    QString errorString() const { return server_.errorString(); }

    void setLog(std::function<void(const QString&)> log) { log_ = std::move(log); }
    // At most this many connections at once; a new one closes the oldest. The default
    // leaves half of the process's file descriptors for everything else.
    void setMaxConnections(int n) { maxConnections_ = n; }
    int maxConnections() const { return maxConnections_; }
    int connections();

    // At most this many bodies written to disk at once (unfinished uploads); a new one
    // closes the one that has gone longest without a byte.
    void setMaxUploads(int n) { uploads_.setPlaces(n); }
    static constexpr int defaultMaxUploads = 16;

    // Limits on what one request may send.
    static constexpr qsizetype largestHeader = 16 * 1024;
    static constexpr qsizetype largestBody = 48 * 1024 * 1024;
    // A connection that sends nothing for this long is dropped.
    static constexpr int idleMs = 30000;

private:
    void accept();
    void acceptFailed();
    void dropOldest();

    RelayConfig config_;
    UploadSlots uploads_{defaultMaxUploads};  // outlives the connections, which the server owns
    QTcpServer server_;
    std::function<void(const QString&)> log_;
    int maxConnections_;
    std::list<QPointer<QTcpSocket>> open_;  // oldest first
};

// A log line's field: no control characters, at most `width` characters.
QString logField(const QString& value, qsizetype width = 200);

}  // namespace store::relay
