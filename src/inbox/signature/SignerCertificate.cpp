#include "inbox/signature/SignerCertificate.h"

#include <QSslCertificate>

namespace inbox {

SignerCertificate readSignerCertificate(const QByteArray& der)
{
    SignerCertificate s;
    if (der.isEmpty())
        return s;
    const QSslCertificate certificate(der, QSsl::Der);
    if (certificate.isNull())
        return s;
    const QStringList names = certificate.subjectInfo(QSslCertificate::CommonName);
    s.titular = names.isEmpty() ? QString() : names.first();
    const qsizetype colon = s.titular.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0)
        s.cnpj = s.titular.mid(colon + 1).trimmed();
    s.validoDe = certificate.effectiveDate();
    s.validoAte = certificate.expiryDate();
    return s;
}

}  // namespace inbox
