// An invoice's signature checked against the certificate it carries: one signed here with a
// certificate made by openssl matches, and stops matching when a value is changed after
// signing; `talvora-cli verify` says the same with the signer's CNPJ.
#include "inbox/signature/AssinaXml.h"
#include "inbox/signature/VerificaAssinatura.h"
#include "support/CliRun.h"
#include "support/InvoiceBuilder.h"
#include "support/TestCertificates.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using inbox::Assinatura;

namespace {

// Stops the whole run with qFatal instead of returning an empty array, so a certificate store that
// cannot be read never reaches signXml looking like an empty store.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

}  // namespace

class SignatureTest : public QObject {
    Q_OBJECT

    testsupport::TestCertificates certificates_;
    // Built once in initTestCase and shared by every slot; checks_data and commandLine derive
    // their altered copies from it, so it must already hold the signed invoice when they run.
    QByteArray signed_;
    QString id_;

private slots:
    void initTestCase()
    {
        testsupport::Invoice invoice;
        invoice.authorised = false;  // the issuer signs before any protocol exists
        // The same "NFe"+chave string is the Id that signXml signs and the URI that the "moved"
        // row rewrites, so both must be built from this one value.
        id_ = QStringLiteral("NFe") + invoice.chave;
        signed_ = inbox::signXml(invoice.xml(), id_, readAll(certificates_.storeCertificate()),
                                   testsupport::TestCertificates::password());
    }

    void checks_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<int>("estado");
        QByteArray tampered = signed_;
        // QByteArray::replace changes nothing when the text is absent, so if the builder stopped
        // writing exactly this vUnCom the row would carry the untouched invoice and expect
        // NaoConfere.
        tampered.replace("<vUnCom>10.0000000000</vUnCom>", "<vUnCom>1.0000000000</vUnCom>");
        QByteArray moved = signed_;
        // Only the Reference URI is pointed away from the signed element; the signed values
        // themselves are left as they were.
        moved.replace("URI=\"#" + id_.toUtf8() + "\"", "URI=\"#outro\"");
        // A freshly built invoice that never went through signXml, so it carries no Signature
        // element at all.
        QByteArray unsignedXml = testsupport::Invoice{}.xml();
        QTest::newRow("untouched") << signed_ << int(Assinatura::Confere);
        QTest::newRow("a value changed after signing") << tampered << int(Assinatura::NaoConfere);
        QTest::newRow("a reference to something else") << moved << int(Assinatura::NaoConfere);
        QTest::newRow("no signature") << unsignedXml << int(Assinatura::Ausente);
        // Input that is cut short and does not parse is expected to give NaoConfere, and so a
        // non-empty motivo, rather than Ausente.
        QTest::newRow("not XML") << QByteArray("<NFe><infNFe") << int(Assinatura::NaoConfere);
    }

    void checks()
    {
        QFETCH(QByteArray, xml);
        QFETCH(int, estado);
        // Checked on every row, so a signXml that stopped writing an xmldsig Signature fails here
        // instead of turning every expectation into a comparison of unsigned text.
        QVERIFY(signed_.contains("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"));
        const inbox::SignatureCheck v = inbox::verifySignature(xml);
        QCOMPARE(int(v.estado), estado);
        // Only a mismatch has to explain itself; Confere and Ausente rows are not asked for a
        // motivo.
        if (v.estado == Assinatura::NaoConfere)
            QVERIFY(!v.motivo.isEmpty());
    }

    void signerIsRead()
    {
        const inbox::SignatureCheck v = inbox::verifySignature(signed_);
        // The CNPJ is read from the certificate inside signed_ and must equal the one the test
        // certificates carry.
        QCOMPARE(v.cnpj, QStringLiteral("12345678000195"));
        // The validity window has to contain the present moment, so these checks depend on the
        // test certificate being valid when the run happens.
        QVERIFY(v.validoAte > QDateTime::currentDateTime());
        QVERIFY(v.validoDe <= QDateTime::currentDateTime());
    }

    void wrongPasswordRefused()
    {
        // The wrong password "errada" must raise SignatureError rather than produce any signed
        // output.
        QVERIFY_THROWS_EXCEPTION(inbox::SignatureError,
                                 inbox::signXml(testsupport::Invoice{}.xml(), id_,
                                                  readAll(certificates_.storeCertificate()), QStringLiteral("errada")));
    }

    void commandLine()
    {
        QTemporaryDir dir;
        QByteArray tampered = signed_;
        tampered.replace("<xProd>PRODUTO DE TESTE</xProd>", "<xProd>PRODUTO TROCADO</xProd>");
        const QString good = testsupport::writeFile(dir.path(), QStringLiteral("boa.xml"), signed_);
        const QString bad = testsupport::writeFile(dir.path(), QStringLiteral("alterada.xml"), tampered);

        const testsupport::CliRun ok = testsupport::runCli({QStringLiteral("verify"), good});
        // A signature that does not match still exits with 0; only an unreadable file gives status
        // 1.
        QCOMPARE(ok.status, 0);
        QCOMPARE(ok.err, QString());
        QVERIFY(ok.lines().contains(QStringLiteral("assinatura=confere")));
        QVERIFY(ok.lines().contains(QStringLiteral("cnpj=12345678000195")));

        const testsupport::CliRun changed = testsupport::runCli({QStringLiteral("verify"), bad});
        QCOMPARE(changed.status, 0);
        // The verdict is expected as the first output line, whatever else follows it.
        QCOMPARE(changed.lines().value(0), QStringLiteral("assinatura=nao-confere"));

        // This file is never written, so the command has to fail on reading it.
        const testsupport::CliRun missing = testsupport::runCli({QStringLiteral("verify"), dir.filePath(QStringLiteral("nenhum.xml"))});
        QCOMPARE(missing.status, 1);
        QVERIFY(missing.err.contains(QStringLiteral("Não foi possível ler")));
    }
};

QTEST_GUILESS_MAIN(SignatureTest)
#include "test_signature.moc"
