#pragma once

#include <QSslConfiguration>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A small PKI made with openssl for the test: an authority, a server certificate for
// 127.0.0.1 and the store's A1 certificate as a PKCS#12 file with a password.
class TestCertificates {
public:
    TestCertificates();

    QString authority() const { return dir_.filePath(QStringLiteral("ca.crt")); }
    QString storeCertificate() const { return dir_.filePath(QStringLiteral("loja.pfx")); }
    static QString password() { return QStringLiteral("segredo 123"); }
    static QString storeName() { return QStringLiteral("LOJA TESTE:12345678000195"); }

    // A TLS server that demands a client certificate signed by the authority.
    QSslConfiguration serverConfiguration() const;

private:
    void openssl(const QStringList& arguments) const;

    QTemporaryDir dir_;
};

}  // namespace testsupport
