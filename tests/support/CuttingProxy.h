#pragma once

#include <QString>

#include <atomic>
#include <thread>

namespace testsupport {

// A loopback TCP proxy in front of a server that drops its connections the way a network
// does: armed with a number of bytes, it passes that many more from the server to the
// program, then closes every connection it carries at once. New connections (a program
// reconnecting) pass freely until it is armed again.
class CuttingProxy {
public:
    CuttingProxy(const QString& host, int port);
    ~CuttingProxy();
    CuttingProxy(const CuttingProxy&) = delete;
    CuttingProxy& operator=(const CuttingProxy&) = delete;

    bool ok() const { return listener_ >= 0; }
    int port() const { return port_; }
    // Passes `bytes` more bytes from the server, then cuts.
    void cutAfter(qint64 bytes);
    // Passes everything again.
    void disarm() { limit_ = -1; }
    // Bytes passed from the server since the proxy started.
    qint64 fromServer() const { return passed_; }
    // Whether the last arming has cut yet.
    bool cut() const { return limit_ < 0; }

private:
    void run();

    int listener_ = -1;
    int port_ = 0;
    int wake_[2] = {-1, -1};
    QString host_;
    int targetPort_ = 0;
    std::atomic<qint64> passed_{0};
    std::atomic<qint64> limit_{-1};  // cut when `passed_` reaches it; -1 when not armed
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace testsupport
