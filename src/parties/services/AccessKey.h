#pragma once

#include <QDateTime>
#include <QString>

namespace parties::services {

// The key sent with every web-service request: the time as "zzzhhmmss", the five-letter
// text shared with the service, and the date as "yyyyddmm", in Base64.
QString chaveacesso(const QString& textofixo, const QDateTime& agora = QDateTime::currentDateTime());

}  // namespace parties::services
