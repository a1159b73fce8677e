#include "support/DistributionServer.h"

#include "inbox/distribution/DocZip.h"
#include "inbox/distribution/DistributionAnswer.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSslServer>
#include <QSslSocket>
#include <QThread>
#include <QTimer>

namespace testsupport {

namespace {

constexpr qint64 umaHora = 60 * 60 * 1000;

QString first(const QByteArray& body, const char* element)
{
    const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(element)));
    return re.match(QString::fromUtf8(body)).captured(1);
}

QByteArray envelope(int cStat, const QString& xMotivo, qint64 ultNSU, qint64 maxNSU, const QByteArray& docs)
{
    QByteArray lote = docs.isEmpty() ? QByteArray() : "<loteDistDFeInt>" + docs + "</loteDistDFeInt>";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<soap:Body><nfeDistDFeInteresseResponse xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeDistribuicaoDFe\">"
           "<nfeDistDFeInteresseResult><retDistDFeInt versao=\"1.01\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
           "<tpAmb>1</tpAmb><verAplic>1.7.4</verAplic><cStat>"
        + QByteArray::number(cStat) + "</cStat><xMotivo>" + xMotivo.toUtf8()
        + "</xMotivo><dhResp>2026-12-15T10:00:00-03:00</dhResp><ultNSU>" + inbox::nsuText(ultNSU).toUtf8() + "</ultNSU><maxNSU>"
        + inbox::nsuText(maxNSU).toUtf8() + "</maxNSU>" + lote
        + "</retDistDFeInt></nfeDistDFeInteresseResult></nfeDistDFeInteresseResponse></soap:Body></soap:Envelope>";
}

QByteArray http(const QByteArray& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/soap+xml; charset=utf-8\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

// Lives in the server's thread: accepts the connections and answers them there.
class DistributionWorker : public QObject {
public:
    DistributionWorker(DistributionServer* owner, const QSslConfiguration& tls) : owner_(owner), tls_(tls) {}

    quint16 start()
    {
        server_ = new QSslServer(this);
        server_->setSslConfiguration(tls_);
        if (!server_->listen(QHostAddress::LocalHost, 0))
            qFatal("distribution server: %s", qPrintable(server_->errorString()));
        connect(server_, &QTcpServer::pendingConnectionAvailable, this, [this] { accept(); });
        return server_->serverPort();
    }

private:
    void accept()
    {
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                *buffer += socket->readAll();
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const QByteArray head = buffer->left(end).toLower();
                const QRegularExpression lengthRe(QStringLiteral("content-length:\\s*(\\d+)"));
                const qsizetype length = lengthRe.match(QString::fromLatin1(head)).captured(1).toLongLong();
                if (buffer->size() < end + 4 + length)
                    return;
                const QRegularExpression typeRe(QStringLiteral("content-type:\\s*([^\\r\\n]*)"),
                                                QRegularExpression::CaseInsensitiveOption);
                const QByteArray contentType = typeRe.match(QString::fromLatin1(buffer->left(end))).captured(1).toLatin1();
                const QByteArray body = buffer->mid(end + 4, length);
                buffer->clear();
                auto* tls = qobject_cast<QSslSocket*>(socket);
                const QString cn = tls ? tls->peerCertificate().subjectInfo(QSslCertificate::CommonName).value(0) : QString();
                const int running = ++owner_->running_;
                int seen = owner_->maxConcurrent_;
                while (running > seen && !owner_->maxConcurrent_.compare_exchange_weak(seen, running)) {
                }
                const int number = ++owner_->served_;
                const QByteArray reply = http(owner_->answer(body, cn, contentType));
                const bool cut = owner_->cutAt_ > 0 && number == owner_->cutAt_;
                QTimer::singleShot(owner_->delayMs_.load(), socket, [this, socket, reply, cut] {
                    --owner_->running_;
                    if (!cut) {
                        socket->write(reply);
                        socket->disconnectFromHost();
                        return;
                    }
                    socket->write(reply.left(reply.size() / 2));
                    QTimer::singleShot(100, socket, [socket] { socket->abort(); });
                });
            });
        }
    }

    DistributionServer* owner_;
    QSslConfiguration tls_;
    QSslServer* server_ = nullptr;
};

DistributionServer::DistributionServer(const QSslConfiguration& tls) : thread_(std::make_unique<QThread>())
{
    thread_->start();
    auto* worker = new DistributionWorker(this, tls);
    worker->moveToThread(thread_.get());
    worker_ = worker;
    QMetaObject::invokeMethod(worker, [this, worker] { port_ = worker->start(); }, Qt::BlockingQueuedConnection);
}

DistributionServer::~DistributionServer()
{
    QMetaObject::invokeMethod(worker_, [w = worker_] { delete w; }, Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
}

QString DistributionServer::url() const
{
    return QStringLiteral("https://127.0.0.1:%1/NFeDistribuicaoDFe/NFeDistribuicaoDFe.asmx").arg(port_);
}

void DistributionServer::add(const QString& schema, const QByteArray& xml)
{
    const QByteArray packed = inbox::packDocZip(xml);
    QMutexLocker lock(&mutex_);
    const qint64 nsu = docZips_.size() + 1;
    docZips_ << "<docZip NSU=\"" + inbox::nsuText(nsu).toUtf8() + "\" schema=\"" + schema.toUtf8() + "\">" + packed
            + "</docZip>";
}

qint64 DistributionServer::maxNsu() const
{
    QMutexLocker lock(&mutex_);
    return docZips_.size();
}

void DistributionServer::cutAtQuery(int n)
{
    cutAt_ = served_ + n;
}

qint64 DistributionServer::now() const
{
    return QDateTime::currentMSecsSinceEpoch() + offset_;
}

void DistributionServer::queriedElsewhere(const QString& cnpjBase)
{
    QMutexLocker lock(&mutex_);
    nextAllowed_.insert(cnpjBase, now() + umaHora);
}

qint64 DistributionServer::nextAllowed(const QString& cnpjBase) const
{
    QMutexLocker lock(&mutex_);
    return nextAllowed_.value(cnpjBase);
}

QByteArray DistributionServer::batchAnswer(qint64 ultNSU) const
{
    QMutexLocker lock(&mutex_);
    const qint64 max = docZips_.size();
    const qint64 last = std::min(max, ultNSU + batchSize_);
    QByteArray docs;
    for (qint64 n = ultNSU + 1; n <= last; ++n)
        docs += docZips_.at(n - 1);
    return last > ultNSU ? envelope(138, QStringLiteral("Documento localizado"), last, max, docs)
                         : envelope(137, QStringLiteral("Nenhum documento localizado"), ultNSU, max, {});
}

QList<DistributionServer::Query> DistributionServer::queries() const
{
    QMutexLocker lock(&mutex_);
    return queries_;
}

QByteArray DistributionServer::answer(const QByteArray& body, const QString& clientCertificate,
                                      const QByteArray& contentType)
{
    QMutexLocker lock(&mutex_);
    Query q;
    q.cnpj = first(body, "CNPJ");
    q.ultNSU = first(body, "ultNSU");
    q.clientCertificate = clientCertificate;
    q.contentType = contentType;
    const QString base = q.cnpj.left(8);
    const qint64 agora = now();
    QByteArray reply;
    if (q.cnpj.size() != 14 || !body.contains("<distNSU>") || first(body, "cUFAutor").isEmpty()) {
        q.cStat = 215;
        reply = envelope(q.cStat, QStringLiteral("Rejeição: Falha no schema XML"), 0, docZips_.size(), {});
    } else if (nextAllowed_.value(base) > agora) {
        q.cStat = 656;
        nextAllowed_.insert(base, agora + umaHora);
        reply = envelope(q.cStat,
                         QStringLiteral("Rejeição: Consumo Indevido (Deve ser aguardado 1 hora para efetuar nova "
                                        "solicitação caso não existam mais documentos a serem pesquisados. Tente após 1 hora)"),
                         q.ultNSU.toLongLong(), docZips_.size(), {});
    } else {
        const qint64 ult = q.ultNSU.toLongLong();
        const qint64 max = docZips_.size();
        const qint64 last = std::min(max, ult + batchSize_);
        if (last <= ult) {
            q.cStat = 137;
            nextAllowed_.insert(base, agora + umaHora);
            reply = envelope(q.cStat, QStringLiteral("Nenhum documento localizado"), ult, max, {});
        } else {
            q.cStat = 138;
            q.documents = int(last - ult);
            QByteArray docs;
            for (qint64 n = ult + 1; n <= last; ++n)
                docs += docZips_.at(n - 1);
            if (last == max)
                nextAllowed_.insert(base, agora + umaHora);
            reply = envelope(q.cStat, QStringLiteral("Documento localizado"), last, max, docs);
        }
    }
    queries_ << q;
    return reply;
}

QString DistributionServer::key(int n, const QString& issuerCnpj)
{
    // cUF, AAMM, issuer, model 55, series 1, number, tpEmis 1, code, check digit.
    return QStringLiteral("352612") + issuerCnpj + QStringLiteral("55001") + QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0'))
        + QStringLiteral("1") + QStringLiteral("%1").arg(n % 100000000, 8, 10, QLatin1Char('0')) + QString::number(n % 10);
}

QByteArray DistributionServer::resNFe(const QString& key, int cSitNFe, const QString& name, const QString& value,
                                      const QString& dhEmi)
{
    return QStringLiteral("<resNFe versao=\"1.01\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><chNFe>%1</chNFe>"
                          "<CNPJ>%2</CNPJ><xNome>%3</xNome><IE>110042490114</IE><dhEmi>%4</dhEmi>"
                          "<tpNF>1</tpNF><vNF>%5</vNF><digVal>abc=</digVal><dhRecbto>2026-12-10T10:01:00-03:00</dhRecbto>"
                          "<nProt>135260000000001</nProt><cSitNFe>%6</cSitNFe></resNFe>")
        .arg(key, key.mid(6, 14), name.toHtmlEscaped(), dhEmi, value)
        .arg(cSitNFe)
        .toUtf8();
}

QByteArray DistributionServer::procNFe(const QString& key, int cStat, const QString& value)
{
    return QStringLiteral("<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe Id=\"NFe%1\" "
                          "versao=\"4.00\"><ide><cUF>35</cUF><nNF>1</nNF><dhEmi>2026-12-10T10:00:00-03:00</dhEmi></ide>"
                          "<emit><CNPJ>%2</CNPJ><xNome>FORNECEDOR TESTE LTDA</xNome></emit><dest><CNPJ>12345678000195</CNPJ>"
                          "</dest><total><ICMSTot><vNF>%3</vNF></ICMSTot></total></infNFe></NFe><protNFe versao=\"4.00\">"
                          "<infProt><tpAmb>1</tpAmb><chNFe>%1</chNFe><dhRecbto>2026-12-10T10:01:00-03:00</dhRecbto>"
                          "<nProt>135260000000002</nProt><cStat>%4</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
                          "</infProt></protNFe></nfeProc>")
        .arg(key, key.mid(6, 14), value)
        .arg(cStat)
        .toUtf8();
}

QByteArray DistributionServer::procEventoNFe(const QString& key, const QString& tpEvento, int cStat)
{
    return QStringLiteral("<procEventoNFe versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><evento versao=\"1.00\">"
                          "<infEvento Id=\"%5\"><cOrgao>35</cOrgao><tpAmb>1</tpAmb><CNPJ>%3</CNPJ><chNFe>%1</chNFe>"
                          "<dhEvento>2026-12-11T09:00:00-03:00</dhEvento><tpEvento>%2</tpEvento><nSeqEvento>1</nSeqEvento>"
                          "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Cancelamento</descEvento>"
                          "<nProt>135260000000002</nProt><xJust>Pedido cancelado pelo cliente</xJust></detEvento></infEvento>"
                          "</evento><retEvento versao=\"1.00\"><infEvento><tpAmb>1</tpAmb><verAplic>SP</verAplic>"
                          "<cOrgao>35</cOrgao><cStat>%4</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo>"
                          "<chNFe>%1</chNFe><tpEvento>%2</tpEvento><nSeqEvento>1</nSeqEvento>"
                          "<nProt>135260000000099</nProt></infEvento></retEvento></procEventoNFe>")
        .arg(key, tpEvento, key.mid(6, 14))
        .arg(cStat)
        .arg(QStringLiteral("ID") + tpEvento + key + QStringLiteral("01"))
        .toUtf8();
}

QByteArray DistributionServer::resEvento(const QString& key, const QString& tpEvento)
{
    return QStringLiteral("<resEvento versao=\"1.01\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><cOrgao>35</cOrgao>"
                          "<CNPJ>%3</CNPJ><chNFe>%1</chNFe><dhEvento>2026-12-11T09:00:00-03:00</dhEvento>"
                          "<tpEvento>%2</tpEvento><nSeqEvento>1</nSeqEvento><xEvento>Cancelamento</xEvento>"
                          "<dhRecbto>2026-12-11T09:00:05-03:00</dhRecbto><nProt>135260000000098</nProt></resEvento>")
        .arg(key, tpEvento, key.mid(6, 14))
        .toUtf8();
}

}  // namespace testsupport
