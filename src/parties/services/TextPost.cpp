#include "parties/services/TextPost.h"

#include "parties/services/FormBody.h"
#include "parties/services/HttpClient.h"
#include "parties/services/Tags.h"

namespace parties::services {

QString postText(const QUrl& url, const QString& texto)
{
    HttpRequest request;
    request.url = url;
    request.body = encodeForm(texto);
    const HttpAnswer answer = httpSync(std::move(request));
    if (!answer.ok)
        return falha();
    return decodeText(answer.body, answer.contentType);
}

}  // namespace parties::services
