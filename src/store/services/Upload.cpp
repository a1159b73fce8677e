#include "store/services/Upload.h"

#include "store/files/LocalFiles.h"
#include "store/net/HttpClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>

namespace store::services {

using namespace store::files;
using namespace store::net;

namespace {
// A quoted header value must not end early or break the header.
QByteArray headerSafe(const QString& name)
{
    QByteArray out = name.toUtf8();
    for (char& c : out)
        if (c == '"' || c == '\r' || c == '\n' || c == '\\')
            c = '_';
    return out;
}
}  // namespace

bool enviaarquivoxml(const UploadTarget& destino, const QString& arquivo)
{
    if (destino.host.isEmpty() || !destino.online || !destino.online())
        return false;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();

    const QUrl url(QStringLiteral("http://%1/upload.php?pasta=arquivos&").arg(destino.host), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;

    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QByteArray("form-data; name=\"arquivo\"; filename=\"")
                       + headerSafe(QFileInfo(arquivo).fileName()) + '"');
    part.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml"));
    part.setBody(bytes);
    multipart->append(part);

    HttpRequest request;
    request.url = url;
    request.multipart = multipart;
    return httpSync(std::move(request)).ok;
}

bool enviatextoxml(const UploadTarget& destino, const QStringList& linhas, const QString& pastatemp,
                   const QDateTime& agora)
{
    if (linhas.isEmpty())
        return false;
    const QString file = QDir(pastatemp).filePath(
        QStringLiteral("prod") + agora.toString(QStringLiteral("yyyyMMddHHmmsszzz")) + QStringLiteral(".xml"));
    QString text;
    for (const QString& line : linhas)
        text += line + QLatin1String("\r\n");
    if (!writeLocalText(file, text))
        return false;
    return enviaarquivoxml(destino, file);
}

}  // namespace store::services
