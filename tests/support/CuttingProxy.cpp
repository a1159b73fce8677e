#include "support/CuttingProxy.h"

#include <QByteArray>

#include <algorithm>
#include <vector>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

int connectTo(const QString& host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hints, &found) != 0)
        return -1;
    int fd = -1;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd >= 0 && connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    return fd;
}

bool sendAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

struct Pair {
    int program;
    int server;
};

}  // namespace

CuttingProxy::CuttingProxy(const QString& host, int port) : host_(host), targetPort_(port)
{
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(listener_, 16) != 0
        || getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &size) != 0 || pipe(wake_) != 0) {
        if (listener_ >= 0)
            close(listener_);
        listener_ = -1;
        return;
    }
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { run(); });
}

CuttingProxy::~CuttingProxy()
{
    if (listener_ < 0)
        return;
    stop_ = true;
    const char b = 0;
    (void)!write(wake_[1], &b, 1);
    thread_.join();
    close(listener_);
    close(wake_[0]);
    close(wake_[1]);
}

void CuttingProxy::cutAfter(qint64 bytes)
{
    limit_ = passed_ + bytes;
}

void CuttingProxy::run()
{
    std::vector<Pair> pairs;
    const auto cutAll = [&] {
        for (const Pair& p : pairs) {
            // A reset, as a dropped route or a killed server leaves it.
            const linger hard{1, 0};
            setsockopt(p.program, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            close(p.program);
            close(p.server);
        }
        pairs.clear();
    };
    std::vector<char> buffer(64 * 1024);
    while (!stop_) {
        std::vector<pollfd> fds{{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        for (const Pair& p : pairs) {
            fds.push_back({p.program, POLLIN, 0});
            fds.push_back({p.server, POLLIN, 0});
        }
        if (poll(fds.data(), fds.size(), 200) <= 0)
            continue;
        if (fds[0].revents & POLLIN) {
            const int program = accept(listener_, nullptr, nullptr);
            const int server = program >= 0 ? connectTo(host_, targetPort_) : -1;
            if (server >= 0)
                pairs.push_back({program, server});
            else if (program >= 0)
                close(program);
        }
        std::vector<Pair> closed;
        bool cutNow = false;
        for (size_t i = 0; i < pairs.size() && !cutNow; ++i) {
            const Pair p = pairs[i];
            const pollfd& fromProgram = fds[2 + 2 * i];
            const pollfd& fromServer = fds[3 + 2 * i];
            if (fromProgram.revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = recv(p.program, buffer.data(), buffer.size(), 0);
                if (n <= 0 || !sendAll(p.server, buffer.data(), n)) {
                    closed.push_back(p);
                    continue;
                }
            }
            if (fromServer.revents & (POLLIN | POLLHUP | POLLERR)) {
                ssize_t n = recv(p.server, buffer.data(), buffer.size(), 0);
                if (n <= 0) {
                    closed.push_back(p);
                    continue;
                }
                const qint64 limit = limit_;
                if (limit >= 0 && passed_ + n >= limit) {
                    n = ssize_t(limit - passed_);
                    cutNow = true;
                }
                sendAll(p.program, buffer.data(), n);
                passed_ += n;
            }
        }
        if (cutNow) {
            // Disarmed before the sockets close: the program sees the reset only after, so a
            // test asking cut() once its read failed never finds it armed.
            limit_ = -1;
            cutAll();
            continue;
        }
        for (const Pair& c : closed) {
            close(c.program);
            close(c.server);
            pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                                       [&](const Pair& p) { return p.program == c.program; }),
                        pairs.end());
        }
    }
    cutAll();
}

}  // namespace testsupport
