#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace inbox {

enum class Assinatura { Confere, NaoConfere, Ausente };

// What the check of an invoice's (or an event's) own signature found. The signature is
// checked against the certificate it carries; whether that certificate belongs to a chain
// the store trusts is not asked here.
struct SignatureCheck {
    Assinatura estado = Assinatura::Ausente;
    QString cnpj;       // the signer's, from the certificate's name
    QString titular;    // the certificate's common name
    QDateTime validoDe;
    QDateTime validoAte;
    QString motivo;     // why it does not match, for the IT person
};

// The issuer's signature of an NF-e (the one beside infNFe), or the document's first
// signature when it is no invoice.
SignatureCheck verifySignature(const QByteArray& xml);

// "confere", "nao-confere", "ausente": the words the command line prints.
QString signatureName(Assinatura estado);

}  // namespace inbox
