#include "support/TestCertificates.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>

namespace testsupport {

namespace {

QStringList leaf(const QString& dir, const QString& name, const QString& subject)
{
    return {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
            QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), subject,
            QStringLiteral("-keyout"), dir + QLatin1Char('/') + name + QStringLiteral(".key"), QStringLiteral("-out"),
            dir + QLatin1Char('/') + name + QStringLiteral(".crt"), QStringLiteral("-CA"), dir + QStringLiteral("/ca.crt"),
            QStringLiteral("-CAkey"), dir + QStringLiteral("/ca.key"), QStringLiteral("-addext"),
            QStringLiteral("basicConstraints=critical,CA:FALSE")};
}

}  // namespace

TestCertificates::TestCertificates()
{
    const QString d = dir_.path();
    openssl({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
             QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
             QStringLiteral("/CN=Autoridade de teste"), QStringLiteral("-keyout"), d + QStringLiteral("/ca.key"),
             QStringLiteral("-out"), d + QStringLiteral("/ca.crt")});
    openssl(leaf(d, QStringLiteral("servidor"), QStringLiteral("/CN=127.0.0.1"))
            << QStringLiteral("-addext") << QStringLiteral("subjectAltName=IP:127.0.0.1"));
    openssl(leaf(d, QStringLiteral("loja"), QLatin1Char('/') + QStringLiteral("CN=") + storeName()));
    openssl({QStringLiteral("pkcs12"), QStringLiteral("-export"), QStringLiteral("-in"), d + QStringLiteral("/loja.crt"),
             QStringLiteral("-inkey"), d + QStringLiteral("/loja.key"), QStringLiteral("-out"), storeCertificate(),
             QStringLiteral("-passout"), QStringLiteral("pass:") + password()});
}

void TestCertificates::openssl(const QStringList& arguments) const
{
    QProcess p;
    p.start(QStringLiteral("openssl"), arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qFatal("openssl %s: %s", qPrintable(arguments.join(QLatin1Char(' '))), p.readAllStandardError().constData());
}

QSslConfiguration TestCertificates::serverConfiguration() const
{
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.setLocalCertificate(QSslCertificate::fromPath(dir_.filePath(QStringLiteral("servidor.crt"))).value(0));
    QFile key(dir_.filePath(QStringLiteral("servidor.key")));
    key.open(QIODevice::ReadOnly);
    c.setPrivateKey(QSslKey(&key, QSsl::Rsa));
    c.setCaCertificates(QSslCertificate::fromPath(authority()));
    c.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return c;
}

}  // namespace testsupport
