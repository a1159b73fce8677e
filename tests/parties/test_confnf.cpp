#include "parties/queries/ConfNf.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace parties::queries;

class ConfNfTest : public QObject {
    Q_OBJECT
private slots:
    // The first query creates the file with the component's defaults.
    void missingFileIsCreatedWithTheDefaults()
    {
        QTemporaryDir dir;
        const ConfNf c = lerConfNf(dir.path());
        QVERIFY(QFile::exists(arquivoConfNf(dir.path())));
        QCOMPARE(c.intervaloTentativas, 1000);
        QCOMPARE(c.tentativas, 5);
        QCOMPARE(c.timeOut, 10000);
        QCOMPARE(c.retentativas, 3);
        const store::SettingsRecord written = store::SettingsFile(arquivoConfNf(dir.path()), {}).read();
        QCOMPARE(written.value(QStringLiteral("SSLCryptLib")), QStringLiteral("2"));
        QCOMPARE(written.value(QStringLiteral("SSLHttpLib")), QStringLiteral("4"));
        QCOMPARE(written.value(QStringLiteral("SSLLib")), QStringLiteral("3"));
        QCOMPARE(written.value(QStringLiteral("SSLXmlSignLib")), QStringLiteral("3"));
        for (const QString& campo : written.keys())
            QVERIFY2(!campo.contains(QStringLiteral("enha"), Qt::CaseInsensitive), qPrintable(campo));
    }

    void storedValuesAndLenientReading()
    {
        QTemporaryDir dir;
        store::SettingsRecord r = padraoConfNf();
        r.insert(QStringLiteral("TimeOut"), QStringLiteral("abc"));
        r.insert(QStringLiteral("Tentativas"), QStringLiteral("2"));
        r.insert(QStringLiteral("NFCE_NFE_TLS_Protocolo"), QString());
        r.insert(QStringLiteral("Certificado"), QStringLiteral("/etc/loja/a1.pfx"));
        r.insert(QStringLiteral("URLConsultaCNPJ"), QStringLiteral("http://127.0.0.1:8080"));
        store::SettingsFile(arquivoConfNf(dir.path()), {}).write(r);
        const ConfNf c = lerConfNf(dir.path());
        QCOMPARE(c.timeOut, 10000);
        QCOMPARE(c.tentativas, 2);
        QCOMPARE(c.tlsProtocolo, 0);
        QCOMPARE(c.certificado, QStringLiteral("/etc/loja/a1.pfx"));
        QCOMPARE(c.urlConsultaCnpj, QStringLiteral("http://127.0.0.1:8080"));

        QFile broken(arquivoConfNf(dir.path()));
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("<DATAPACKET><ROW TimeOut=");
        broken.close();
        QCOMPARE(lerConfNf(dir.path()).timeOut, 10000);
    }
};

QTEST_GUILESS_MAIN(ConfNfTest)
#include "test_confnf.moc"
