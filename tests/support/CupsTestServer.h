#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A private CUPS scheduler on loopback, with its own folders and port, and one raw queue
// (`queue`) that keeps every job's file, and one that takes none (`stoppedQueue`); this process's print calls go to it. Stopped with
// the object.
class CupsTestServer {
public:
    static constexpr const char* queue = "etiquetas";
    // A queue that refuses every job.
    static constexpr const char* stoppedQueue = "parada";

    CupsTestServer();
    ~CupsTestServer();

    bool running() const { return running_; }
    QString serverAddress() const;  // for CUPS_SERVER of a child process
    QString log() const;

    struct Job {
        QString title;
        QByteArray bytes;
    };
    // Every job the queue received, oldest first.
    QList<Job> jobs() const;

private:
    QTemporaryDir dir_;
    quint16 port_ = 0;
    QProcess cupsd_;
    bool running_ = false;
};

}  // namespace testsupport
