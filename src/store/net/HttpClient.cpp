#include "store/net/HttpClient.h"

#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>

namespace store::net {

const QByteArray agenteNavegador = "Mozilla/5.0 (Windows NT 6.1; WOW64; rv:12.0) Gecko/20100101 Firefox/12.0";
const QByteArray agenteIndy = "Mozilla/3.0 (compatible; Indy Library)";

namespace {

constexpr int maximumRedirects = 15;

// One exchange: its own network manager, an idle timer restarted whenever data moves,
// and a cap on the whole exchange.
class Transfer : public QObject {
public:
    Transfer(HttpRequest request, std::function<void(const HttpAnswer&)> done, bool deleteWhenDone)
        : request_(std::move(request)), done_(std::move(done)), deleteWhenDone_(deleteWhenDone)
    {
        // Coarse timers may fire 5% early; the time-outs are minimums.
        idle_.setTimerType(Qt::PreciseTimer);
        idle_.setSingleShot(true);
        idle_.setInterval(request_.timeoutMs);
        whole_.setSingleShot(true);
        whole_.setInterval(duracaoMaximaMs);
        connect(&idle_, &QTimer::timeout, this, [this] { expire(QStringLiteral("tempo de espera esgotado")); });
        connect(&whole_, &QTimer::timeout, this, [this] { expire(QStringLiteral("troca longa demais")); });
    }

    void start()
    {
        if (!request_.url.isValid() || request_.url.host().isEmpty()) {
            delete request_.multipart;
            report(failed(QStringLiteral("endereço inválido")));
            return;
        }
        manager_ = request_.session ? request_.session : new QNetworkAccessManager(this);
        manager_->setProxy(request_.proxy);

        QNetworkRequest q(request_.url);
        if (request_.ssl)
            q.setSslConfiguration(*request_.ssl);
        q.setRawHeader("Accept", "text/html, */*");
        q.setHeader(QNetworkRequest::UserAgentHeader, request_.userAgent);
        q.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        q.setMaximumRedirectsAllowed(maximumRedirects);
        if (request_.method == "GET") {
            reply_ = manager_->get(q);
        } else if (request_.multipart) {
            reply_ = manager_->post(q, request_.multipart);
            request_.multipart->setParent(reply_);
        } else {
            q.setHeader(QNetworkRequest::ContentTypeHeader, request_.contentType);
            reply_ = request_.method == "POST" ? manager_->post(q, request_.body)
                                               : manager_->sendCustomRequest(q, request_.method, request_.body);
        }
        const auto alive = [this] { idle_.start(); };
        connect(reply_, &QNetworkReply::uploadProgress, this, alive);
        connect(reply_, &QNetworkReply::downloadProgress, this, alive);
        connect(reply_, &QNetworkReply::metaDataChanged, this, alive);
        connect(reply_, &QNetworkReply::redirected, this, alive);
        connect(reply_, &QNetworkReply::finished, this, &Transfer::finish);
        idle_.start();
        whole_.start();
    }

private:
    static HttpAnswer failed(const QString& why)
    {
        HttpAnswer a;
        a.error = why;
        return a;
    }

    void expire(const QString& why)
    {
        expired_ = why;
        if (reply_)
            reply_->abort();
    }

    void finish()
    {
        idle_.stop();
        whole_.stop();
        HttpAnswer a;
        a.status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        a.contentType = reply_->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        if (reply_->isOpen())
            a.body = reply_->readAll();
        if (!expired_.isEmpty())
            a.error = expired_;
        else if (reply_->error() != QNetworkReply::NoError)
            a.error = reply_->errorString();
        a.ok = a.error.isEmpty() && a.status > 0 && a.status < 400;
        // A session's manager outlives the exchange; its reply must not.
        reply_->deleteLater();
        report(a);
    }

    void report(const HttpAnswer& a)
    {
        if (reported_)
            return;
        reported_ = true;
        auto done = std::move(done_);
        if (deleteWhenDone_)
            deleteLater();
        if (done)
            done(a);
    }

    HttpRequest request_;
    std::function<void(const HttpAnswer&)> done_;
    QNetworkAccessManager* manager_ = nullptr;
    QNetworkReply* reply_ = nullptr;
    QTimer idle_;
    QTimer whole_;
    QString expired_;
    bool deleteWhenDone_;
    bool reported_ = false;
};

}  // namespace

HttpAnswer httpSync(HttpRequest request)
{
    HttpAnswer answer;
    bool finished = false;
    QEventLoop loop;
    Transfer t(
        std::move(request),
        [&](const HttpAnswer& a) {
            answer = a;
            finished = true;
            loop.quit();
        },
        false);
    t.start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return answer;
}

void httpAsync(HttpRequest request, QObject* context, std::function<void(const HttpAnswer&)> done)
{
    QPointer<QObject> guard(context);
    auto* t = new Transfer(
        std::move(request),
        [guard, done = std::move(done)](const HttpAnswer& a) {
            if (guard)
                done(a);
        },
        true);
    // Started from the event loop so that `done` never runs inside the caller.
    QTimer::singleShot(0, t, [t] { t->start(); });
}

QString decodeText(const QByteArray& body, const QByteArray& contentType)
{
    static const QRegularExpression charsetParam(QStringLiteral("charset\\s*=\\s*\"?([A-Za-z0-9._:-]+)"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression xmlEncoding(QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([A-Za-z0-9._:-]+)"));

    QString name = charsetParam.match(QString::fromLatin1(contentType)).captured(1);
    if (name.isEmpty())
        name = xmlEncoding.match(QString::fromLatin1(body.left(200))).captured(1);
    if (!name.isEmpty()) {
        QStringDecoder declared(name.toLatin1().constData());
        if (declared.isValid())
            return declared(body);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(body);
    return utf8.hasError() ? QString::fromLatin1(body) : text;
}

}  // namespace store::net
