#pragma once

#include <QObject>
#include <QString>

namespace parties::services {

// The host of the maker's web service (host_tvx_ws), from the directory document
// "/servicos.xml" on the maker's site. The look-up runs in the background: host() keeps
// the last known address until the directory answers, and any failure gives the default.
class ServiceDirectory : public QObject {
    Q_OBJECT

public:
    // An empty `site` leaves the default in place without asking.
    ServiceDirectory(const QString& site, const QString& padrao, QObject* parent = nullptr);

    const QString& host() const { return host_; }
    bool consultando() const { return running_; }

    // Starts a look-up unless one is running; returns at once.
    void atualiza();

signals:
    void respondeu(const QString& host);

private:
    void finish(const QString& host);

    QString site_;
    QString padrao_;
    QString host_;
    bool running_ = false;
};

// A host name or IPv4 address and nothing else: the directory's answer becomes part of a
// URL.
bool validHostName(const QString& host);

}  // namespace parties::services
