#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace inbox {

// The holder of an ICP-Brasil certificate: its common name is "NAME:CNPJ" (or CPF).
struct SignerCertificate {
    QString titular;
    QString cnpj;
    QDateTime validoDe;
    QDateTime validoAte;
};

SignerCertificate readSignerCertificate(const QByteArray& der);

}  // namespace inbox
