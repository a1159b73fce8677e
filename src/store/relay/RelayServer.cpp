/*
 * Serves the relay over TCP with a small HTTP/1.1 reader. RelayServer accepts connections and
 * records them oldest first. When the limit is reached it aborts the oldest to make room. Each
 * socket gets an Exchange, owned by the socket. The Exchange reads the head up to its blank line,
 * then exactly Content-Length bytes of body. Bodies over 32 KiB go to a temporary file that holds
 * one of the shared UploadSlots. A whole body is form-decoded and given to answerRequest. The
 * answer, or a refusal, is written once and the connection closed. An idle timer aborts a
 * connection that stops sending.
 */
#include "store/relay/RelayServer.h"

#include "store/net/FormBody.h"
#include "store/net/Tags.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryFile>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace store::relay {

QString logField(const QString& value, qsizetype width)
{
    // Each control character (below 0x20, or DEL) becomes '?', so a field cannot break one log
    // line into several. "a\nb" gives "a?b". With width 200, a 205-character value gives its first
    // 200 characters plus "...".
    QString out;
    for (QChar c : value.left(width))
        out += c.unicode() < 0x20 || c.unicode() == 0x7F ? QLatin1Char('?') : c;
    if (value.size() > width)
        out += QLatin1String("...");
    return out;
}

namespace {

QByteArray httpAnswer(int status, const char* reason, const QString& text)
{
    const QByteArray body = text.toUtf8();
    // Content-Length counts the UTF-8 bytes, not the characters. Connection: close matches the one
    // answer each connection gets.
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason
        + "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
}

// A body larger than this goes to a file in the data folder as it arrives, so a slow
// client holds disk, not memory.
constexpr qsizetype largestBodyInMemory = 32 * 1024;
// What one connection may hold unread in memory.
constexpr qint64 socketBuffer = 32 * 1024;

// The name prefix of spilled bodies. It starts with a dot, and listen deletes leftovers by it.
const QString uploadPattern = QStringLiteral(".talvora-relay-");

// One connection: gathers the head and the body, answers once, closes.
class Exchange : public QObject {
public:
    Exchange(QTcpSocket* socket, const RelayConfig& config, std::function<void(const QString&)> log,
             UploadSlots& uploads)
        : QObject(socket), socket_(socket), config_(config), log_(std::move(log)), uploads_(uploads)
    {
        // Caps the unread bytes the socket keeps in memory at 32 KiB. More waits in the system
        // until read takes some.
        socket_->setReadBufferSize(socketBuffer);
        idle_.setSingleShot(true);
        idle_.setInterval(RelayServer::idleMs);
        // Restarted on every readyRead. Expiry aborts the socket, whatever stage the request is
        // at.
        connect(&idle_, &QTimer::timeout, socket_, &QTcpSocket::abort);
        connect(socket_, &QTcpSocket::readyRead, this, &Exchange::read);
        connect(socket_, &QTcpSocket::disconnected, socket_, &QObject::deleteLater);
        idle_.start();
    }

    // Releasing here frees the upload place however the connection ends.
    ~Exchange() override { uploads_.release(this); }

private:
    void read()
    {
        // Bytes arriving after the answer are thrown away, so they do not pile up.
        if (answered_) {
            socket_->readAll();
            return;
        }
        idle_.start();
        // headEnd_ stays -1 until the head is whole. After that, each call goes straight to the
        // body.
        if (headEnd_ < 0 && !readHead())
            return;
        // Reads no more than the bytes still owed, so anything past Content-Length stays unread.
        const QByteArray chunk = socket_->read(contentLength_ - received_);
        if (file_) {
            uploads_.touch(this);
            // A short write means the disk could not take the chunk, so the request is refused
            // with 507.
            if (file_->write(chunk) != chunk.size()) {
                refuse(507, "Insufficient Storage", QStringLiteral("não foi possível gravar o corpo na pasta de dados"));
                return;
            }
        } else {
            body_ += chunk;
        }
        received_ += chunk.size();
        // Waits for more. With Content-Length 100 and 60 bytes in, the next readyRead continues.
        if (received_ < contentLength_)
            return;
        if (file_) {
            file_->seek(0);
            // A spilled body is read back whole only once complete. Resetting file_ deletes the
            // temporary file, and the place is freed.
            body_ = file_->readAll();
            file_.reset();
            uploads_.release(this);
        }
        handle();
    }

    // The head, up to its blank line; false until it is whole (or when refused).
    bool readHead()
    {
        // Reads up to largestHeader+4 bytes in all, so a head of exactly 16384 bytes and its blank
        // line, 16388 bytes, still fits.
        head_ += socket_->read(RelayServer::largestHeader + 4 - head_.size());
        const qsizetype end = head_.indexOf("\r\n\r\n");
        if (end < 0) {
            if (head_.size() > RelayServer::largestHeader)
                refuse(431, "Request Header Fields Too Large", QStringLiteral("cabeçalho grande demais"));
            return false;
        }
        // The blank line was found, but only past the limit, in the same read.
        if (end > RelayServer::largestHeader) {
            refuse(431, "Request Header Fields Too Large", QStringLiteral("cabeçalho grande demais"));
            return false;
        }
        // Bytes read past the head belong to the body.
        body_ = head_.mid(end + 4);
        // Bytes already read past the head count toward the body.
        received_ = body_.size();
        head_.truncate(end);
        headEnd_ = end + 4;
        if (!parseHead(head_))
            return false;
        // Extra bytes sent after the declared length in the same read are cut away.
        if (received_ > contentLength_) {
            body_.truncate(contentLength_);
            received_ = contentLength_;
        }
        // Bodies over 32 KiB are spilled to disk. Smaller ones stay in memory.
        if (contentLength_ > largestBodyInMemory && !startFile())
            return false;
        return true;
    }

    // The body so far goes to a new file in the data folder, taking one of the upload places.
    bool startFile()
    {
        // take returns the holder quiet the longest when all places are taken, and removes it from
        // the list. Refusing it answers that connection and closes it.
        if (Exchange* oldest = static_cast<Exchange*>(uploads_.take(this))) {
            // The place held longest without a byte gives way to this one.
            oldest->refuse(503, "Service Unavailable", QStringLiteral("envio lento demais interrompido"));
        }
        // QTemporaryFile replaces XXXXXX with a unique part and deletes the file when destroyed,
        // so every file_.reset() removes the spill.
        file_ = std::make_unique<QTemporaryFile>(QDir(config_.data).filePath(uploadPattern + QStringLiteral("XXXXXX")));
        // The body bytes that came with the head are written first.
        if (!file_->open() || file_->write(body_) != body_.size()) {
            file_.reset();
            uploads_.release(this);
            refuse(507, "Insufficient Storage", QStringLiteral("não foi possível gravar o corpo na pasta de dados"));
            return false;
        }
        body_.clear();
        return true;
    }

    bool parseHead(const QByteArray& head)
    {
        // Splits on LF and trims each line, so both CRLF and bare LF lines parse. The request
        // line's first word is the method.
        const QList<QByteArray> lines = head.split('\n');
        bool expectContinue = false;
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        method_ = requestLine.value(0);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            // A line with no colon, or one starting with a colon, has no header name and is
            // skipped.
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-length") {
                bool ok = false;
                // A later Content-Length line overrides an earlier one. A negative or non-numeric
                // value is refused.
                contentLength_ = value.toLongLong(&ok);
                if (!ok || contentLength_ < 0) {
                    refuse(400, "Bad Request", QStringLiteral("tamanho inválido"));
                    return false;
                }
            } else if (name == "expect" && value.toLower() == "100-continue") {
                expectContinue = true;
            } else if (name == "transfer-encoding" && value.toLower() != "identity") {
                refuse(411, "Length Required", QStringLiteral("corpo sem tamanho"));
                return false;
            }
        }
        // Checked once all headers are read: 48 MiB at most.
        if (contentLength_ > RelayServer::largestBody) {
            refuse(413, "Payload Too Large", QStringLiteral("corpo grande demais"));
            return false;
        }
        // Clients such as curl hold larger bodies back until told to go on.
        if (expectContinue && received_ < contentLength_)
            socket_->write("HTTP/1.1 100 Continue\r\n\r\n");
        return true;
    }

    void handle()
    {
        // Only POST is answered. Any other method gets 405.
        if (method_ != "POST") {
            refuse(405, "Method Not Allowed", QStringLiteral("método %1").arg(QString::fromLatin1(method_)));
            return;
        }
        const QString pedido = store::net::decodeForm(body_);
        // The raw body is not needed while the request is answered.
        body_ = QByteArray();
        const RelayOutcome o = answerRequest(config_, pedido);
        logLine(QStringLiteral("%1 pasta=\"%2\" arquivo=\"%3\" %4")
                    .arg(o.tpreq.isEmpty() ? QStringLiteral("?") : logField(o.tpreq, 20), logField(o.pasta),
                         logField(o.arquivo), o.ok ? QStringLiteral("OK") : QStringLiteral("FALHA")));
        // A request that fails inside answerRequest still gets HTTP 200 with the FALHA text. Other
        // statuses come only from refuse.
        send(httpAnswer(200, "OK", o.resposta));
    }

    void refuse(int status, const char* reason, const QString& why)
    {
        logLine(QStringLiteral("recusado: %1").arg(why));
        // Every refusal carries the falha() text as its body, with the given status.
        send(httpAnswer(status, reason, store::net::falha()));
    }

    void send(const QByteArray& bytes)
    {
        // Marks the exchange answered, stops the idle timer, drops any spill file and upload
        // place, then asks the socket to close once the bytes are written.
        answered_ = true;
        idle_.stop();
        file_.reset();
        body_.clear();
        uploads_.release(this);
        socket_->write(bytes);
        socket_->disconnectFromHost();
    }

    void logLine(const QString& what)
    {
        // Logs only when the server was given a log function.
        if (log_)
            log_(QStringLiteral("%1 %2 %3")
                     .arg(QDateTime::currentDateTime().toString(Qt::ISODate), socket_->peerAddress().toString(), what));
    }

    QTcpSocket* socket_;
    RelayConfig config_;
    std::function<void(const QString&)> log_;
    UploadSlots& uploads_;
    QTimer idle_;
    QByteArray head_;
    QByteArray body_;
    std::unique_ptr<QTemporaryFile> file_;
    QByteArray method_;
    // -1 until the head is whole.
    qsizetype headEnd_ = -1;
    qint64 contentLength_ = 0;
    qint64 received_ = 0;
    bool answered_ = false;
};

int defaultMaxConnections()
{
    // 1024 stands for systems without getrlimit, or with no descriptor limit.
    int limit = 1024;
#ifdef Q_OS_UNIX
    rlimit r{};
    // Capped at 2^20 before the conversion, so it fits an int.
    if (getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur != RLIM_INFINITY)
        limit = int(std::min<rlim_t>(r.rlim_cur, 1 << 20));
#endif
    // Half the descriptor limit, kept between 4 and 512: a limit of 1024 gives 512, 256 gives 128,
    // and 6 gives 4.
    return std::clamp(limit / 2, 4, 512);
}

}  // namespace

RelayServer::RelayServer(RelayConfig config, QObject* parent)
    : QObject(parent), config_(std::move(config)), maxConnections_(defaultMaxConnections())
{
    connect(&server_, &QTcpServer::newConnection, this, &RelayServer::accept);
    connect(&server_, &QTcpServer::acceptError, this, &RelayServer::acceptFailed);
}

int RelayServer::connections()
{
    // Sockets that were deleted or have closed are pruned before counting, so the size counts only
    // live connections.
    open_.remove_if([](const QPointer<QTcpSocket>& s) { return s.isNull() || s->state() == QAbstractSocket::UnconnectedState; });
    return int(open_.size());
}

void RelayServer::dropOldest()
{
    // connections() prunes first, so the front is a live socket, or the list is empty.
    if (connections() == 0)
        return;
    // The front is the oldest, since accept appends new sockets at the back.
    QPointer<QTcpSocket> oldest = open_.front();
    open_.pop_front();
    if (oldest)
        oldest->abort();
}

bool RelayServer::listen(const QHostAddress& address, quint16 port)
{
    // Deletes the spill files a relay that stopped mid-upload left behind. Hidden is needed
    // because the names start with a dot.
    QDirIterator left(config_.data, {uploadPattern + QLatin1Char('*')}, QDir::Files | QDir::Hidden);
    while (left.hasNext())
        QFile::remove(left.next());
    return server_.listen(address, port);
}

void RelayServer::accept()
{
    // Idle or slow clients must not keep the others out: past the limit, the connection
    // held longest gives way.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // Room is made before the new socket is counted, so the count never goes past
        // maxConnections_.
        while (connections() >= maxConnections_)
            dropOldest();
        open_.emplace_back(socket);
        // The Exchange is owned by the socket and is deleted with it.
        new Exchange(socket, config_, log_, uploads_);
    }
}

void RelayServer::acceptFailed()
{
    // Out of file descriptors: the server stops accepting by itself. Free one and go on.
    dropOldest();
    // Accepting restarts 50 ms later. The timer has this as its context, so it does not fire after
    // the server is gone.
    QTimer::singleShot(50, this, [this] { server_.resumeAccepting(); });
}

}  // namespace store::relay
