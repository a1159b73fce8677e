#include "parties/services/AccessKey.h"

namespace parties::services {

QString chaveacesso(const QString& textofixo, const QDateTime& agora)
{
    // Qt's "MM" is the month; the key wants year, day, month.
    const QString plain = agora.toString(QStringLiteral("zzzHHmmss")) + textofixo
        + agora.toString(QStringLiteral("yyyyddMM"));
    return QString::fromLatin1(plain.toLatin1().toBase64());
}

}  // namespace parties::services
