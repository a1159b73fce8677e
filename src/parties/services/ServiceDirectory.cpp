#include "parties/services/ServiceDirectory.h"

#include "store/net/HttpClient.h"
#include "store/net/Tags.h"

#include <QRegularExpression>
#include <QTimer>

namespace parties::services {

using namespace store::net;

bool validHostName(const QString& host)
{
    static const QRegularExpression shape(
        QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*$"));
    return host.size() <= 253 && shape.match(host).hasMatch();
}

ServiceDirectory::ServiceDirectory(const QString& site, const QString& padrao, QObject* parent)
    : QObject(parent), site_(site), padrao_(padrao), host_(padrao)
{
}

void ServiceDirectory::atualiza()
{
    if (running_)
        return;
    running_ = true;
    if (site_.isEmpty()) {
        // Switched off: answer with the default, still from the event loop.
        QTimer::singleShot(0, this, [this] { finish(padrao_); });
        return;
    }
    HttpRequest request;
    request.method = "GET";
    request.url = QUrl(QStringLiteral("http://%1/servicos.xml").arg(site_), QUrl::StrictMode);
    request.userAgent = agenteIndy;
    httpAsync(std::move(request), this, [this](const HttpAnswer& a) {
        const QString host =
            a.ok ? lertag(QStringLiteral("host"), decodeText(a.body, a.contentType)).trimmed() : QString();
        finish(validHostName(host) ? host : padrao_);
    });
}

void ServiceDirectory::finish(const QString& host)
{
    running_ = false;
    host_ = host;
    emit respondeu(host_);
}

}  // namespace parties::services
