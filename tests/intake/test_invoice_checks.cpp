// What the import checks beyond the invoice's own file: the standing the inbox (or the last
// status query) knows, and the issuer's signature against the certificate the file carries;
// and the inbox's full invoices imported by key.
#include "inbox/signature/AssinaXml.h"
#include "intake/import/ImportaDaCaixa.h"
#include "intake/import/ImportaNfe.h"
#include "intake/nfe/NfeReader.h"
#include "store/services/ServiceSettings.h"
#include "store/setup/NewStore.h"
#include "support/CliRun.h"
#include "support/InvoiceBuilder.h"
#include "support/ScriptedPrompts.h"
#include "support/Snapshot.h"
#include "support/TestCertificates.h"
#include "support/TestStore.h"

#include <QDir>
#include <QFile>
#include <QTest>

using testsupport::Invoice;
using testsupport::ScriptedPrompts;
using testsupport::TestStore;

namespace {

const QStringList tabelas{
    QStringLiteral("select numero, chave, status from compra order by numero"),
    QStringLiteral("select numero, item from compra1 order by numero, item"),
    QStringLiteral("select numero, codigo from compra2 order by numero, codigo"),
    QStringLiteral("select codigo, cnpj from cliente order by codigo"),
    QStringLiteral("select numero, assinatura from compraassinatura order by numero"),
    QStringLiteral("select chave, situacao, compra from caixanfe order by chave"),
};

// Stops the whole run with qFatal instead of failing one test, because initTestCase cannot build
// the signed invoice without the certificate bytes.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

// Changes a unit price from 10 to 1 after signing, so the content no longer matches the signature.
// It relies on the builder's invoice containing exactly this element; otherwise replace leaves the
// bytes as they are.
QByteArray tamper(QByteArray xml)
{
    xml.replace("<vUnCom>10.0000000000</vUnCom>", "<vUnCom>1.0000000000</vUnCom>");
    return xml;
}

// Pairs what importanfe returned with every message the scripted prompts collected, so a test can
// check both the result and what the user was told.
struct Outcome {
    intake::ImportResult result;
    QStringList messages;
};

// Writes the bytes to nota.xml in the store's working folder and imports that file with local
// services. A fresh ScriptedPrompts per call keeps each import's messages separate. The trailing
// zero arguments are passed as they stand.
Outcome importBytes(TestStore& s, const QByteArray& bytes)
{
    const QString file = testsupport::writeFile(s.workdir(), QStringLiteral("nota.xml"), bytes);
    ScriptedPrompts prompts;
    const auto r = intake::importanfe(s.dm().workspace(), prompts, intake::localImportServices(s.dm().pastadados()),
                                      file, 0, 0, 0);
    return {r, prompts.messages};
}

// Only the key and the situation vary. The base CNPJ, NSU, schema and recebida=0 are fixed, so
// every inbox row these tests add differs only in its standing.
void inboxRow(store::Database& banco, const QString& chave, const QString& situacao)
{
    banco.exec(QStringLiteral("insert into caixanfe (chave, cnpjbase, nsu, esquema, situacao, recebida) "
                              "values (?, '99888777', '000000000000001', 'procNFe_v4.00.xsd', ?, 0)"),
               {chave, situacao});
}

// Path under the data folder where an import keeps the invoice's file, named by its key. Refused
// imports must leave nothing there, and inboxImport places its source file at the same path.
QString keptFile(TestStore& s, const QString& chave)
{
    return QDir(s.dm().pastadados()).filePath(QStringLiteral("xml/compras/%1.xml").arg(chave));
}

}  // namespace

class InvoiceChecksTest : public QObject {
    Q_OBJECT

    testsupport::TestCertificates certificates_;
    // Filled once in initTestCase and then only copied, including by the _data functions, which
    // QtTest runs after initTestCase.
    QByteArray signed_;  // an authorised invoice signed here by its issuer

private slots:
    void initTestCase()
    {
        const Invoice invoice;
        // The signed reference is "NFe" followed by the invoice key. Every row that uses signed_
        // therefore carries the key of a default Invoice.
        signed_ = inbox::signXml(invoice.xml(), QStringLiteral("NFe") + invoice.chave,
                                   readAll(certificates_.storeCertificate()), testsupport::TestCertificates::password());
    }

    // An invoice the inbox or the status query knows as cancelled or denied is refused with
    // nothing written, though its own file says it is authorised.
    void knownStandingRefused_data()
    {
        QTest::addColumn<store::Engine>("engine");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("message");
        // Each engine gets all four combinations of source table and standing. The signed,
        // authorised file is the same in every row, so only the stored standing can cause a
        // refusal.
        for (const auto engine : testsupport::engines()) {
            const QString e = testsupport::engineName(engine);
            QTest::newRow(qPrintable(e + " inbox cancelled"))
                << engine << QStringLiteral("caixanfe") << QStringLiteral("cancelada") << intake::msgCanceladaNaSefaz;
            QTest::newRow(qPrintable(e + " inbox denied"))
                << engine << QStringLiteral("caixanfe") << QStringLiteral("denegada") << intake::msgDenegadaNaSefaz;
            QTest::newRow(qPrintable(e + " status cancelled")) << engine << QStringLiteral("situacaonfe")
                                                               << QStringLiteral("cancelada") << intake::msgCanceladaNaSefaz;
            QTest::newRow(qPrintable(e + " status denied")) << engine << QStringLiteral("situacaonfe")
                                                            << QStringLiteral("denegada") << intake::msgDenegadaNaSefaz;
        }
    }
    void knownStandingRefused()
    {
        QFETCH(store::Engine, engine);
        QFETCH(QString, table);
        QFETCH(QString, situacao);
        QFETCH(QString, message);
        TestStore s(engine);
        const Invoice invoice;
        // A caixanfe row stands for the inbox's knowledge; a situacaonfe row, with fixed protocol
        // and cstat, stands for a stored status query result.
        if (table == QLatin1String("caixanfe"))
            inboxRow(s.banco(), invoice.chave, situacao);
        else
            s.banco().exec(QStringLiteral("insert into situacaonfe (chave, situacao, protocolo, cstat, consultada) "
                                          "values (?, ?, '135260000000001', 101, 0)"),
                           {invoice.chave, situacao});
        // Rendered as text before the import and compared afterwards, to show that no table in
        // tabelas gained or lost a row.
        const QString antes = testsupport::snapshot(s.banco(), tabelas);
        const Outcome o = importBytes(s, signed_);
        QVERIFY(!o.result.ok);
        QCOMPARE(o.messages, QStringList{message});
        QCOMPARE(testsupport::snapshot(s.banco(), tabelas), antes);
        // A refused invoice must also leave no kept copy of its file.
        QVERIFY(!QFile::exists(keptFile(s, invoice.chave)));
    }

    // The signature is checked against the certificate the invoice carries: an untouched one
    // matches; one with a value changed after signing is told (or refused, when the store says
    // so); one without a signature imports as before. The purchase keeps what was found.
    void signature_data()
    {
        QTest::addColumn<store::Engine>("engine");
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<bool>("imported");
        QTest::addColumn<QString>("assinatura");
        QTest::addColumn<QStringList>("messages");
        // Unsigned invoice from the same builder, so it has the same key as signed_ and keptFile
        // finds it the same way.
        const Invoice plain;
        for (const auto engine : testsupport::engines()) {
            const QString e = testsupport::engineName(engine);
            // Columns: refuse sets Compra_Recusar_Assinatura, imported is the expected ok flag,
            // and assinatura is the outcome stored for the purchase. In the refused row,
            // assinatura is never read because the test returns early.
            QTest::newRow(qPrintable(e + " untouched")) << engine << signed_ << true << true
                                                        << QStringLiteral("confere") << QStringList{};
            QTest::newRow(qPrintable(e + " tampered, told")) << engine << tamper(signed_) << false << true
                                                             << QStringLiteral("nao-confere")
                                                             << QStringList{intake::msgAssinaturaNaoConfere};
            QTest::newRow(qPrintable(e + " tampered, refused")) << engine << tamper(signed_) << true << false
                                                                << QString() << QStringList{intake::msgAssinaturaRecusada};
            QTest::newRow(qPrintable(e + " unsigned")) << engine << plain.xml() << true << true
                                                       << QStringLiteral("ausente") << QStringList{};
        }
    }
    void signature()
    {
        QFETCH(store::Engine, engine);
        QFETCH(QByteArray, xml);
        QFETCH(bool, refuse);
        QFETCH(bool, imported);
        QFETCH(QString, assinatura);
        QFETCH(QStringList, messages);
        TestStore s(engine);
        // The update has no where clause, so it sets the option on every confignf row before the
        // import reads it.
        s.banco().exec(QStringLiteral("update confignf set Compra_Recusar_Assinatura=?"), {refuse});
        const QString antes = testsupport::snapshot(s.banco(), tabelas);
        const Outcome o = importBytes(s, xml);
        QCOMPARE(o.result.ok, imported);
        QCOMPARE(o.messages, messages);
        // When the store refuses a tampered invoice, the same no-write checks as for a known
        // standing apply.
        if (!imported) {
            QCOMPARE(testsupport::snapshot(s.banco(), tabelas), antes);
            QVERIFY(!QFile::exists(keptFile(s, Invoice{}.chave)));
            return;
        }
        // compraassinatura holds one row per purchase number, with the signature outcome, a CNPJ
        // and the invoice key.
        const auto rows = s.banco().rows(
            QStringLiteral("select assinatura, cnpj, chave from compraassinatura where numero=?"), {o.result.numero});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(0).toString(), assinatura);
        QCOMPARE(rows.first().value(2).toString(), Invoice{}.chave);
        // The CNPJ is empty only for the unsigned invoice. The untouched and tampered rows both
        // expect 12345678000195.
        QCOMPARE(rows.first().value(1).toString(),
                 assinatura == QLatin1String("ausente") ? QString() : QStringLiteral("12345678000195"));
    }

    // Only an invoice whose NFe carries a Signature has one to check; a signature anywhere
    // else covers nothing of the invoice, and the import tells the invoice unsigned.
    void readerSeesSignature_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("assinada");
        // Builds an invoice whose Signature sits beside the NFe: it cuts the element out and
        // appends it just before </nfeProc>. The search uses "<Signature " with a space, so it
        // matches only the start tag.
        QByteArray outside = signed_;
        const qsizetype from = outside.indexOf("<Signature ");
        // sizeof counts the terminating NUL: "</Signature>" is 12 characters and sizeof gives 13,
        // so minus 1 puts `to` just past the closing tag.
        const qsizetype to = outside.indexOf("</Signature>") + qsizetype(sizeof("</Signature>") - 1);
        const QByteArray signature = outside.mid(from, to - from);
        outside.remove(from, to - from);
        outside.replace("</nfeProc>", signature + "</nfeProc>");
        QTest::newRow("signed") << signed_ << true;
        QTest::newRow("unsigned") << Invoice{}.xml() << false;
        QTest::newRow("beside the NFe") << outside << false;
    }
    void readerSeesSignature()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, assinada);
        // Every row must still parse as a valid NFe; only the assinada flag may differ.
        const intake::NfeReadResult read = intake::readNfe(xml);
        QCOMPARE(read.status, intake::NfeReadResult::Status::Ok);
        QCOMPARE(read.document.assinada, assinada);
    }

    // The command line says a signature that does not match on standard error, and still imports.
    void commandWarns()
    {
        QTemporaryDir dir;
        // A fresh working folder with services switched off, so the import runs offline. Because
        // the store is empty, the first purchase is number 1.
        store::createWorkingFolder(dir.path(), {});
        store::services::servicesOff(dir.path());
        const QString file = testsupport::writeFile(dir.path(), QStringLiteral("nota.xml"), tamper(signed_));
        const auto r = testsupport::runCli({QStringLiteral("import"), file, QStringLiteral("--workdir"), dir.path()});
        QCOMPARE(r.status, 0);
        // On success the command prints only the new purchase number. The warning must reach
        // standard error without changing the exit status.
        QCOMPARE(r.out, QStringLiteral("1"));
        QVERIFY2(r.err.contains(intake::msgAssinaturaNaoConfere), qPrintable(r.err));
    }

    // `inbox import CHAVE` imports the full invoice the inbox keeps and marks its row; a
    // summary, a key it does not hold or a cancelled one is refused with nothing written.
    void inboxImport_data()
    {
        QTest::addColumn<QString>("situacao");  // empty: no row
        // kept says whether the invoice file is placed where the inbox keeps full invoices.
        QTest::addColumn<bool>("kept");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("err");
        QTest::newRow("full") << QStringLiteral("completa") << true << 0 << QString();
        QTest::newRow("summary") << QStringLiteral("resumo") << false << 1 << intake::msgSoResumo;
        // The file is kept but no row exists, so this refusal comes from the missing inbox row,
        // not from a missing file.
        QTest::newRow("not in the inbox") << QString() << true << 1
                                          << intake::msgForaDaCaixa.arg(Invoice{}.chave);
        QTest::newRow("cancelled") << QStringLiteral("cancelada") << true << 1 << intake::msgCancelada;
        QTest::newRow("declared unknown") << QStringLiteral("desconhecida") << true << 1 << intake::msgDesconhecida;
        // The row says the invoice is complete but no file was written, so the refusal must come
        // from the missing file.
        QTest::newRow("file missing") << QStringLiteral("completa") << false << 1 << intake::msgArquivoNaoEncontrado;
    }
    void inboxImport()
    {
        QFETCH(QString, situacao);
        QFETCH(bool, kept);
        QFETCH(int, status);
        QFETCH(QString, err);
        QTemporaryDir dir;
        store::createWorkingFolder(dir.path(), {});
        store::services::servicesOff(dir.path());
        const QString chave = Invoice{}.chave;
        QString antes;
        {
            store::Tdm dm(dir.path());
            if (!situacao.isEmpty())
                inboxRow(dm.banco(), chave, situacao);
            if (kept) {
                QDir().mkpath(QDir(dm.pastadados()).filePath(QStringLiteral("xml/compras")));
                testsupport::writeFile(QDir(dm.pastadados()).filePath(QStringLiteral("xml/compras")),
                                       chave + QStringLiteral(".xml"), signed_);
            }
            antes = testsupport::snapshot(dm.banco(), tabelas);
        }
        const auto r = testsupport::runCli(
            {QStringLiteral("inbox"), QStringLiteral("import"), chave, QStringLiteral("--workdir"), dir.path()});
        QCOMPARE(r.status, status);
        store::Tdm dm(dir.path());
        // Any refusal must name its reason on standard error, print nothing on standard output and
        // leave every table in tabelas as it was.
        if (status != 0) {
            QVERIFY2(r.err.contains(err), qPrintable(r.err));
            QVERIFY(r.out.isEmpty());
            QCOMPARE(testsupport::snapshot(dm.banco(), tabelas), antes);
            return;
        }
        QCOMPARE(r.out, QStringLiteral("1"));
        const auto row = dm.banco().rows(QStringLiteral("select situacao, compra from caixanfe where chave=?"), {chave});
        // The inbox row moves to importada and records purchase 1 in compra. The purchase itself
        // keeps the key and a matching signature.
        QCOMPARE(row.first().value(0).toString(), QStringLiteral("importada"));
        QCOMPARE(row.first().value(1).toInt(), 1);
        QCOMPARE(dm.banco().scalar(QStringLiteral("select chave from compra where numero=1")).toString(), chave);
        QCOMPARE(dm.banco().scalar(QStringLiteral("select assinatura from compraassinatura where numero=1")).toString(),
                 QStringLiteral("confere"));

        // Importing the same key again is refused as already entered, so one inbox row never
        // produces two purchases.
        const auto again = testsupport::runCli(
            {QStringLiteral("inbox"), QStringLiteral("import"), chave, QStringLiteral("--workdir"), dir.path()});
        QCOMPARE(again.status, 1);
        QVERIFY(again.err.contains(intake::msgJaLancada));
    }
};

QTEST_MAIN(InvoiceChecksTest)
#include "test_invoice_checks.moc"
