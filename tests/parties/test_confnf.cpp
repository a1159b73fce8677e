/*
 * Checks the NF-e settings file end to end. readConfNf creates the file with defaults when it is
 * absent and reads it leniently, and configuranfe merges the file, the store's database rows and a
 * caller's NfeSettings. Each test works in its own temporary folder or TestStore workdir and sets
 * up a case by writing the file through store::SettingsFile before calling the query. The
 * configuranfe test runs once per engine row and calls configuranfe three times on the same
 * NfeSettings, so each step depends on what the one before left in the file and in c.
 */
#include "parties/queries/ConfNf.h"
#include "parties/queries/Configuranfe.h"
#include "support/TestStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace parties::queries;
using store::Engine;

class ConfNfTest : public QObject {
    Q_OBJECT
private slots:
    // The first query creates the file with the component's defaults.
    void missingFileIsCreatedWithTheDefaults()
    {
        // A fresh empty folder guarantees the settings file does not exist yet, so the read has to
        // write it.
        QTemporaryDir dir;
        const ConfNf c = readConfNf(dir.path());
        QVERIFY(QFile::exists(nfeSettingsFile(dir.path())));
        QCOMPARE(c.intervaloTentativas, 1000);
        QCOMPARE(c.tentativas, 5);
        QCOMPARE(c.timeOut, 10000);
        QCOMPARE(c.retentativas, 3);
        // Reading the raw record back checks the keys actually written to disk, not only the
        // parsed ConfNf fields.
        const store::SettingsRecord written = store::SettingsFile(nfeSettingsFile(dir.path()), {}).read();
        QCOMPARE(written.value(QStringLiteral("SSLCryptLib")), QStringLiteral("2"));
        QCOMPARE(written.value(QStringLiteral("SSLHttpLib")), QStringLiteral("4"));
        QCOMPARE(written.value(QStringLiteral("SSLLib")), QStringLiteral("3"));
        QCOMPARE(written.value(QStringLiteral("SSLXmlSignLib")), QStringLiteral("3"));
        // No key written by default may contain this substring, compared case-insensitively; a
        // failure prints the offending key.
        for (const QString& campo : written.keys())
            QVERIFY2(!campo.contains(QStringLiteral("enha"), Qt::CaseInsensitive), qPrintable(campo));
    }

    void storedValuesAndLenientReading()
    {
        QTemporaryDir dir;
        // Starting from the default record keeps every other key valid, so only the overridden
        // keys vary.
        store::SettingsRecord r = defaultConfNf();
        // A non-numeric TimeOut falls back to the default 10000 instead of failing the read, a
        // valid Tentativas of 2 replaces the default 5, and an empty protocol reads as 0.
        r.insert(QStringLiteral("TimeOut"), QStringLiteral("abc"));
        r.insert(QStringLiteral("Tentativas"), QStringLiteral("2"));
        r.insert(QStringLiteral("NFCE_NFE_TLS_Protocolo"), QString());
        r.insert(QStringLiteral("Certificado"), QStringLiteral("/etc/loja/a1.pfx"));
        r.insert(QStringLiteral("URLConsultaCNPJ"), QStringLiteral("http://127.0.0.1:8080"));
        store::SettingsFile(nfeSettingsFile(dir.path()), {}).write(r);
        const ConfNf c = readConfNf(dir.path());
        QCOMPARE(c.timeOut, 10000);
        QCOMPARE(c.tentativas, 2);
        QCOMPARE(c.tlsProtocolo, 0);
        QCOMPARE(c.certificado, QStringLiteral("/etc/loja/a1.pfx"));
        QCOMPARE(c.urlConsultaCnpj, QStringLiteral("http://127.0.0.1:8080"));

        // Truncating the file and writing a half-finished element leaves it unparsable; the read
        // must still return the default timeout rather than fail.
        QFile broken(nfeSettingsFile(dir.path()));
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("<DATAPACKET><ROW TimeOut=");
        broken.close();
        QCOMPARE(readConfNf(dir.path()).timeOut, 10000);
    }

    // What our clients are given: the file's values, the store's state and e-mail, the
    // environment from `confignf.operacao` (empty: the test one); the Windows library choices
    // stay in the file as they were, and a protocol value outside the list keeps the last one.
    void configuranfeApplies_data() { testsupport::addEngineRows(); }
    void configuranfeApplies()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        store.banco().exec("update sistema set uf=?, email=?", {"SP", "loja@exemplo.com.br"});
        // A null operacao selects the test environment, so the producao=true set on c before the
        // call must come back false.
        store.banco().exec("update confignf set serie=?, operacao=null", {"12AB34"});
        const QString arquivo = nfeSettingsFile(store.workdir());
        // Removing the file makes configuranfe create it with the defaults that the first round of
        // checks expects.
        QFile::remove(arquivo);

        NfeSettings c;
        // These values are set only so the checks can show that configuranfe overwrites them.
        c.protocolo = SecurityProtocol::TlsV1_2;
        c.producao = true;
        configuranfe(store.banco(), store.workdir(), c);
        QVERIFY(QFile::exists(arquivo));
        QCOMPARE(c.comunicacao.timeOut, 10000);
        QCOMPARE(c.comunicacao.tentativas, 5);
        QCOMPARE(c.comunicacao.intervaloTentativas, 1000);
        QCOMPARE(c.protocolo, SecurityProtocol::Todos);
        QCOMPARE(c.uf, QStringLiteral("SP"));
        QCOMPARE(c.email, QStringLiteral("loja@exemplo.com.br"));
        // The certificate number comes from confignf.serie in the database, not from the file.
        QCOMPARE(c.numeroCertificado, QStringLiteral("12AB34"));
        QVERIFY(!c.producao);

        store::SettingsRecord r = store::SettingsFile(arquivo, {}).read();
        // The checks below show that protocol 5 gives TlsV1_2; the changed SSLLib shows that
        // configuranfe leaves the library keys as they are.
        r.insert(QStringLiteral("NFCE_NFE_TLS_Protocolo"), QStringLiteral("5"));
        r.insert(QStringLiteral("SSLLib"), QStringLiteral("1"));
        store::SettingsFile(arquivo, {}).write(r);
        // operacao=1 turns producao back on in the next call.
        store.banco().exec("update confignf set operacao=1");
        configuranfe(store.banco(), store.workdir(), c);
        QCOMPARE(c.protocolo, SecurityProtocol::TlsV1_2);
        QVERIFY(c.producao);

        // 7 is outside the protocol list, so c keeps the TlsV1_2 from the previous call, and the
        // file is not rewritten, as the read below shows.
        r.insert(QStringLiteral("NFCE_NFE_TLS_Protocolo"), QStringLiteral("7"));
        store::SettingsFile(arquivo, {}).write(r);
        configuranfe(store.banco(), store.workdir(), c);
        QCOMPARE(c.protocolo, SecurityProtocol::TlsV1_2);
        const store::SettingsRecord kept = store::SettingsFile(arquivo, {}).read();
        QCOMPARE(kept.value(QStringLiteral("NFCE_NFE_TLS_Protocolo")), QStringLiteral("7"));
        QCOMPARE(kept.value(QStringLiteral("SSLLib")), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(ConfNfTest)
#include "test_confnf.moc"
