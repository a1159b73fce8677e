/*
 * Wraps the text as a form body, posts it synchronously through the HTTP client, and returns the
 * decoded answer text, or falha()'s answer when the exchange is not ok.
 */
#include "store/net/TextPost.h"

#include "store/net/FormBody.h"
#include "store/net/HttpClient.h"
#include "store/net/Tags.h"

namespace store::net {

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

}  // namespace store::net
