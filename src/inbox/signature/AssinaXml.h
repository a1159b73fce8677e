#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace inbox {

class SignatureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Signs the element whose Id is `id` as the NF-e layout asks: an enveloped XML-DSig placed
// right after that element, inclusive C14N, RSA-SHA1 with a SHA-1 digest, the certificate
// in KeyInfo. The key and certificate come from the store's PKCS#12 file. Throws
// SignatureError, in the program's words, when the file does not open with the password,
// the document is not XML or holds no such element.
QByteArray signXml(const QByteArray& xml, const QString& id, const QByteArray& pkcs12, const QString& senha);

}  // namespace inbox
