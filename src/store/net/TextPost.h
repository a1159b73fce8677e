#pragma once

#include <QString>
#include <QUrl>

namespace store::net {

// Posts a request text as a one-line form and returns the answer's text; the "FALHA"
// answer when the request cannot be sent or its answer cannot be read.
QString postText(const QUrl& url, const QString& texto);

}  // namespace store::net
