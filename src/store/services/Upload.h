#pragma once

#include "store/helpers/SystemInfo.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace store::services {

// The maker's upload endpoint. An empty host switches uploads off.
struct UploadTarget {
    QString host;  // may carry a port: "host:8080"
    // Whether the computer reports an internet connection.
    std::function<bool()> online = store::conectado;
};

// Posts the file as the multipart field "arquivo" (text/xml) to
// http://HOST/upload.php?pasta=arquivos& ; true when the post completed. Never reports.
bool enviaarquivoxml(const UploadTarget& destino, const QString& arquivo);

// Writes the lines into the temp folder as "prod" + yyyymmddhhmmsszzz + ".xml" and uploads
// that file; nothing happens for an empty list.
bool enviatextoxml(const UploadTarget& destino, const QStringList& linhas, const QString& pastatemp,
                   const QDateTime& agora = QDateTime::currentDateTime());

}  // namespace store::services
