/*
 * Drives the NF-e import end to end against throwaway stores, many tests once per engine. A test
 * writes invoice bytes to a file, calls importanfe with ScriptedPrompts and local or program
 * services, then reads compra, compra1, compra2, cliente, produtos and the kept-copy folder.
 * Refusals must leave one message and nothing written; snapshot compares everything an import may
 * leave before and after a refused attempt. Further tests stop the copy's relay, cut the server
 * connection mid-import, run a second workstation or process on the same invoice, and check
 * product matching, margins, exact decimals and how texts are stored.
 */
#include "intake/import/ImportaNfe.h"
#include "intake/import/ProductMatch.h"
#include "intake/import/ProgramImportServices.h"
#include "intake/registration/CadastraProduto.h"
#include "store/files/KeptFiles.h"
#include "store/session/Workspace.h"
#include "store/sql/Database.h"
#include "store/sql/Flag.h"
#include "store/sql/Assignments.h"
#include "store/sql/StoreError.h"
#include "support/CliRun.h"
#include "support/CuttingProxy.h"
#include "support/InvoiceBuilder.h"
#include "support/RunningRelay.h"
#include "support/ScriptedPrompts.h"
#include "support/TestStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using store::Engine;
using testsupport::Invoice;
using testsupport::InvoiceItem;
using testsupport::ScriptedPrompts;
using testsupport::TestStore;

namespace {

// Outcome pairs the import's result with what the ScriptedPrompts recorded: the messages shown and
// the questions asked, in order.
struct Outcome {
    intake::ImportResult result;
    QStringList messages;
    QStringList questions;
};

// importBytes always writes to nota.xml in the workdir, so each call replaces the previous file.
// It imports with local services over the data folder. answers are handed to ScriptedPrompts to
// answer the questions in order; the trailing zeros are passed as given.
Outcome importBytes(TestStore& s, const QByteArray& bytes, QList<bool> answers = {})
{
    const QString file = testsupport::writeFile(s.workdir(), QStringLiteral("nota.xml"), bytes);
    ScriptedPrompts prompts(std::move(answers));
    store::Tdm& dm = s.dm();
    const auto r =
        intake::importanfe(dm.workspace(), prompts, intake::localImportServices(dm.pastadados()), file, 0, 0, 0);
    return {r, prompts.messages, prompts.questions};
}

Outcome importInvoice(TestStore& s, const Invoice& invoice, QList<bool> answers = {})
{
    return importBytes(s, invoice.xml(), std::move(answers));
}

// addProduct inserts one product directly, described as "PRODUTO <codigo>". It defaults to custo
// 10 and venda 15, not deleted, with empty barcode or refs wherever the caller passes none.
void addProduct(TestStore& s, int codigo, const QString& barra, const QString& ref, const QString& ref4 = {},
                bool apagado = false, double custo = 10, double venda = 15)
{
    s.banco().exec(store::sql::Insert(QStringLiteral("produtos"))
                       .integer(QStringLiteral("codigo"), codigo)
                       .text(QStringLiteral("barra"), barra)
                       .text(QStringLiteral("ref"), ref)
                       .text(QStringLiteral("ref4"), ref4)
                       .text(QStringLiteral("descricao"), QStringLiteral("PRODUTO %1").arg(codigo))
                       .number(QStringLiteral("custo"), custo)
                       .number(QStringLiteral("venda"), venda)
                       .flag(QStringLiteral("apagado"), apagado)
                       .statement());
}

// The product of each item in item order, 0 where none.
QList<int> itemCodes(TestStore& s)
{
    // A null codigo becomes 0, so itemCodes can compare items without a product against plain
    // numbers.
    QList<int> codes;
    for (const QSqlRecord& r : s.banco().rows(QStringLiteral("select codigo from compra1 order by item")))
        codes << (r.value(0).isNull() ? 0 : r.value(0).toInt());
    return codes;
}

// The table name is concatenated into the SQL, so count is only given literal table names.
int count(TestStore& s, const QString& table)
{
    return s.banco().scalar(QStringLiteral("select count(*) from ") + table).toInt();
}

QVariant value(TestStore& s, const QString& sql)
{
    return s.banco().scalar(sql);
}

// Every confignf row gets the raw assignment list, for example "altera_venda=false, margem=35".
void setConfig(TestStore& s, const QString& assignments)
{
    s.banco().exec(QStringLiteral("update confignf set ") + assignments);
}

QByteArray fixture(const QString& name)
{
    // TALVORA_FIXTURES is the fixture folder the build defines. An unreadable file yields an empty
    // array instead of stopping the test.
    QFile f(QStringLiteral(TALVORA_FIXTURES "/nfe/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// 5 items, 7 installments, an authorised layout 3.10 invoice.
const QString sample = QStringLiteral("nfephp-org__sped-da__mod55-nfe.xml");

// The invoice with the text of its n-th <element> (from 1) replaced.
QByteArray withField(QByteArray bytes, const QByteArray& element, int occurrence, const QByteArray& text)
{
    // withField finds the n-th "<element>" by searching again just past each previous match, then
    // replaces everything up to the next closing tag. Only elements written without attributes
    // match. withField(nfe, "qCom", 3, "abc") turns the third item's quantity into abc. Since the
    // sample has 5 items, the 6th <vProd> is the invoice total's.
    const QByteArray open = '<' + element + '>';
    qsizetype at = -1;
    for (int n = 0; n < occurrence; ++n)
        at = bytes.indexOf(open, at + 1);
    const qsizetype start = at + open.size();
    const qsizetype end = bytes.indexOf("</" + element + '>', start);
    // qFatal ends the whole test run, not just the row, when the element or its closing tag is not
    // found.
    if (at < 0 || end < 0)
        qFatal("no <%s> number %d", element.constData(), occurrence);
    return bytes.replace(start, end - start, text);
}

QByteArray withoutItems(QByteArray bytes)
{
    // The cut runs from the first "<det " to the end of the last "</det>", removing every item in
    // one go. sizeof minus 1 is the tag's length without its terminator, 6.
    const qsizetype first = bytes.indexOf("<det ");
    const qsizetype last = bytes.lastIndexOf("</det>") + qsizetype(sizeof("</det>") - 1);
    return bytes.remove(first, last - first);
}

// Everything an import may leave behind: its rows, the counters, kept copies and scripts.
QString snapshot(TestStore& s)
{
    // snapshot appends every value of the whole purchases, cliente and sistema tables, plus the
    // row counts of items, installments and products, all separated by '|'. It then adds the file
    // names in the xml and temp folders. Comparing two snapshots as strings reveals any row,
    // counter, kept copy or leftover file an import changed.
    QString out;
    for (const char* sql : {"select * from compra order by numero", "select count(*) from compra1",
                            "select count(*) from compra2", "select * from cliente order by codigo",
                            "select count(*) from produtos", "select * from sistema"}) {
        QSqlQuery q = s.banco().exec(QLatin1String(sql));
        while (q.next())
            for (int c = 0; c < q.record().count(); ++c)
                out += q.value(c).toString() + QLatin1Char('|');
    }
    for (const QString& folder : {s.dm().xmlFolder(), s.dm().tempFolder()})
        out += QDir(folder).entryList(QDir::Files).join(QLatin1Char(',')) + QLatin1Char('|');
    return out;
}

}  // namespace

class ImportTest : public QObject {
    Q_OBJECT
private slots:
    // Each real fixture with the item and installment counts it must produce and its vNF.
    void realInvoices_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("installments");
        QTest::addColumn<double>("vNF");
        QTest::newRow("41 items with IPI") << "nfephp-org__sped-da__nfe.xml" << 41 << 7 << 238643.07;
        QTest::newRow("12 installments") << "nfephp-org__sped-da__nfe_com_12_duplicatas.xml" << 41 << 12 << 238643.07;
        QTest::newRow("layout 3.10") << "nfephp-org__sped-da__mod55-nfe.xml" << 5 << 7 << 689.91;
        QTest::newRow("IBS/CBS totals") << "nfephp-org__sped-da__nfe-ibscbstot.xml" << 5 << 7 << 689.91;
        QTest::newRow("ICMS ST") << "akretion__nfelib__35180834128745000152550010000476491552806942-nfe.xml" << 16
                                 << 1 << 879.68;
        QTest::newRow("no cobr") << "akretion__nfelib__42210775277525000178550030000266631762885493-procNFe.xml" << 3
                                 << 0 << 95700.68;
        QTest::newRow("2026 layout") << "akretion__nfelib__nfe_reforma_tributaria.xml" << 1 << 3 << 164746.81;
        QTest::newRow("NFC-e") << "nfephp-org__sped-da__NFCeProd1.xml" << 1 << 0 << 9.9;
    }
    void realInvoices()
    {
        QFETCH(QString, file);
        QFETCH(int, items);
        QFETCH(int, installments);
        QFETCH(double, vNF);
        TestStore s(Engine::SQLite);
        // The bytes are read here and kept, so the kept copy can be compared with exactly what was
        // imported.
        QFile f(QStringLiteral(TALVORA_FIXTURES "/nfe/") + file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const Outcome o = importBytes(s, bytes);
        // On failure the import's messages are printed, so a refused fixture shows why.
        QVERIFY2(o.result.ok, qPrintable(o.messages.join(QLatin1Char('|'))));
        const int n = o.result.numero;
        // Counts and total are read for this purchase's numero only.
        QCOMPARE(value(s, QStringLiteral("select count(*) from compra1 where numero=%1").arg(n)).toInt(), items);
        QCOMPARE(value(s, QStringLiteral("select count(*) from compra2 where numero=%1").arg(n)).toInt(), installments);
        QCOMPARE(value(s, QStringLiteral("select ICMS_VlNF from compra where numero=%1").arg(n)).toDouble(), vNF);
        // The kept copy is the file, byte for byte.
        const QString chave = value(s, QStringLiteral("select chave from compra where numero=%1").arg(n)).toString();
        QFile kept(QDir(s.dm().pastadados()).filePath(QStringLiteral("xml/compras/%1.xml").arg(chave)));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), bytes);
        // The items' shares add up to the products' total (the 2026 sample's totals are placeholders).
        if (file.contains(QLatin1String("reforma")))
            return;
        // The sum of qtde × custo over the items must come within 0.05 of ICMS_VlProd. The
        // tolerance absorbs the per-unit costs, which are stored rounded.
        const double sum = value(s, QStringLiteral("select sum(qtde*custo) from compra1 where numero=%1").arg(n)).toDouble();
        const double vProd = value(s, QStringLiteral("select ICMS_VlProd from compra where numero=%1").arg(n)).toDouble();
        QVERIFY2(qAbs(sum - vProd) < 0.05, qPrintable(QStringLiteral("%1 vs %2").arg(sum).arg(vProd)));
    }

    // The protocol's key is the one used, not the ones in the Id or the signature.
    void protocolKey()
    {
        TestStore s(Engine::SQLite);
        QFile f(QStringLiteral(TALVORA_FIXTURES "/nfe/nfephp-org__sped-da__nfe.xml"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The expected key is the 44 characters after the first "<chNFe>", the 7-character tag
        // skipped. The test expects both chave and Arquivo_XML to come from that key.
        const int at = bytes.indexOf("<chNFe>");
        const QByteArray key = bytes.mid(at + 7, 44);
        QVERIFY(importBytes(s, bytes).result.ok);
        QCOMPARE(value(s, QStringLiteral("select chave from compra")).toByteArray(), key);
        QCOMPARE(value(s, QStringLiteral("select Arquivo_XML from compra")).toByteArray(), key + ".xml");
    }

    void refusals_data()
    {
        // Each row is a byte array the import must refuse, and a text its single message must
        // contain.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        Invoice unauthorised;
        unauthorised.authorised = false;
        QTest::newRow("unauthorised") << unauthorised.xml() << intake::msgNaoAutorizada;
        // What the file itself says of the invoice: nothing cancelled or denied enters stock.
        QFile cancelled(QStringLiteral(TALVORA_FIXTURES "/nfe/nfephp-org__sped-da__cancelada_55_new.xml"));
        cancelled.open(QIODevice::ReadOnly);
        // A fixture that carries a cancellation event is refused from the file alone.
        QTest::newRow("cancellation event in the file") << cancelled.readAll() << intake::msgCancelada;
        // Rows built from an authorised invoice by replacing its status 100: 101 expects the
        // cancelled message, 302 the denied one and 204 not-authorised.
        const QByteArray authorised = Invoice().xml();
        QTest::newRow("protocol answering a cancellation")
            << QByteArray(authorised).replace("<cStat>100</cStat>", "<cStat>101</cStat>") << intake::msgCancelada;
        QTest::newRow("denied") << QByteArray(authorised).replace("<cStat>100</cStat>", "<cStat>302</cStat>")
                                << intake::msgDenegada;
        QTest::newRow("protocol authorising nothing")
            << QByteArray(authorised).replace("<cStat>100</cStat>", "<cStat>204</cStat>") << intake::msgNaoAutorizada;
        // Well-formed XML without an invoice gets msgSemNfe.
        QTest::newRow("not an invoice") << QByteArray("<?xml version=\"1.0\"?><foo><bar>1</bar></foo>")
                                        << intake::msgSemNfe;
        // The parser's reason in Portuguese, not its own English.
        QTest::newRow("not xml") << QByteArray("isto nao e xml")
                                 << QStringLiteral("Erro ao ler o arquivo XML (linha 1, coluna 15): o arquivo não tem "
                                                   "nenhum elemento XML");
        const QByteArray full = Invoice().xml();
        // Cutting the invoice at 60% of its bytes gives a read error.
        QTest::newRow("truncated") << full.left(full.size() * 6 / 10) << QStringLiteral("Erro ao ler o arquivo XML");
        QTest::newRow("empty file") << QByteArray() << QStringLiteral("o arquivo não tem nenhum elemento XML");
        QTest::newRow("unclosed") << QByteArray("<?xml version=\"1.0\"?><nfeProc><NFe>")
                                  << QStringLiteral("elementos que não fecham na ordem em que abriram");
        // Both documents declare a DOCTYPE. The nested entities and the SYSTEM entity are refused
        // alike, with a message naming the DTD.
        QTest::newRow("entity bomb")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
                          "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
                          "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">]>"
                          "<nfeProc><NFe><infNFe><ide><nNF>&lol3;</nNF></ide></infNFe></NFe></nfeProc>")
            << QStringLiteral("DTD");
        QTest::newRow("external entity")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                          "<nfeProc><NFe><infNFe><ide><nNF>&e;</nNF></ide></infNFe></NFe></nfeProc>")
            << QStringLiteral("DTD");
    }
    // A refusal must come with exactly one message. It must leave no purchase, item or supplier
    // row and no file in the temp folder.
    void refusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        TestStore s(Engine::SQLite);
        const Outcome o = importBytes(s, bytes);
        QVERIFY(!o.result.ok);
        QCOMPARE(o.messages.size(), 1);
        QVERIFY2(o.messages.first().contains(message), qPrintable(o.messages.first()));
        QCOMPARE(count(s, QStringLiteral("compra")) + count(s, QStringLiteral("compra1")) + count(s, QStringLiteral("cliente")), 0);
        QVERIFY(QDir(s.dm().tempFolder()).entryList(QDir::Files).isEmpty());
    }

    void missingFileAndTwice()
    {
        TestStore s(Engine::SQLite);
        ScriptedPrompts prompts;
        // A path that does not exist is refused with msgArquivoNaoEncontrado, even with empty
        // services.
        QVERIFY(!intake::importanfe(s.dm().workspace(), prompts, {}, QStringLiteral("/nao/existe.xml"), 0, 0, 0).ok);
        QCOMPARE(prompts.messages, QStringList{intake::msgArquivoNaoEncontrado});
        QVERIFY(importInvoice(s, Invoice()).result.ok);
        // Importing the same invoice again is refused with msgJaLancada, and the single purchase
        // stays.
        const Outcome again = importInvoice(s, Invoice());
        QVERIFY(!again.result.ok);
        QCOMPARE(again.messages, QStringList{intake::msgJaLancada});
        QCOMPARE(count(s, QStringLiteral("compra")), 1);
    }

    // An invoice out of the layout's form is refused as a whole: the message names the
    // field and the item, and nothing is written, the kept copy and the counters included.
    void outOfForm_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray nfe = fixture(sample);
        // key rewrites the first <chNFe> of the sample; keyRefused formats the expected refusal
        // with that same text.
        const auto key = [&](const QByteArray& chave) { return withField(nfe, "chNFe", 1, chave); };
        const auto keyRefused = [](const QByteArray& chave) {
            return intake::msgChaveInvalida.arg(QString::fromUtf8(chave));
        };
        // The key cases: a relative path climbing four folders, 44 + 17 = 61 characters, a letter
        // in the last position, and small letters where keysOfTheForm accepts capital ones.
        const QByteArray traversal = "../../../../tmp/x/settings";
        const QByteArray longKey = "35150300822602000124550010009923461099234656" + QByteArray(17, '7');
        const QByteArray letterOutsideCnpj = "3515030082260200012455001000992346109923465A";
        const QByteArray lowerCaseCnpj = "351503abc22602000124550010009923461099234656";
        struct Case {
            const char* name;
            QByteArray bytes;
            QString message;
        };
        // Each case rewrites one field of the layout 3.10 sample. The item or installment number
        // in the message is the occurrence given to withField. Numbers in forms such as 1e308,
        // NaN, inf, a 12-digit quantity, 5 decimals, a comma, a sign or 6.8991e2 are refused even
        // where a number parser would read them. The last row's sixth <vProd> is the invoice
        // total's.
        const QList<Case> cases{
            {"quantity abc", withField(nfe, "qCom", 3, "abc"), QStringLiteral("Quantidade inválida no ítem 3: abc")},
            {"quantity negative", withField(nfe, "qCom", 3, "-5"), QStringLiteral("Quantidade inválida no ítem 3: -5")},
            {"quantity zero", withField(nfe, "qCom", 2, "0.0000"), QStringLiteral("Quantidade inválida no ítem 2: 0.0000")},
            {"quantity missing", withField(nfe, "qCom", 4, ""), QStringLiteral("Quantidade inválida no ítem 4: ")},
            {"quantity 1e308", withField(nfe, "qCom", 1, "1e308"), QStringLiteral("Quantidade inválida no ítem 1: 1e308")},
            {"quantity NaN", withField(nfe, "qCom", 1, "NaN"), QStringLiteral("Quantidade inválida no ítem 1: NaN")},
            {"quantity inf", withField(nfe, "qCom", 5, "inf"), QStringLiteral("Quantidade inválida no ítem 5: inf")},
            {"quantity of 12 digits", withField(nfe, "qCom", 1, "100000000000"),
             QStringLiteral("Quantidade inválida no ítem 1: 100000000000")},
            {"quantity of 5 decimals", withField(nfe, "qCom", 1, "1.00000"),
             QStringLiteral("Quantidade inválida no ítem 1: 1.00000")},
            {"taxable quantity", withField(nfe, "qTrib", 2, "1,5"),
             QStringLiteral("Quantidade tributável inválida no ítem 2: 1,5")},
            {"unit price with thousands", withField(nfe, "vUnCom", 3, "1.138,30"),
             QStringLiteral("Valor unitário inválido no ítem 3: 1.138,30")},
            {"unit price with comma", withField(nfe, "vUnCom", 1, "138,3000"),
             QStringLiteral("Valor unitário inválido no ítem 1: 138,3000")},
            {"unit price signed", withField(nfe, "vUnCom", 1, "+138.30"),
             QStringLiteral("Valor unitário inválido no ítem 1: +138.30")},
            {"item value of 3 decimals", withField(nfe, "vProd", 2, "48.910"),
             QStringLiteral("Valor do produto inválido no ítem 2: 48.910")},
            {"invoice total", withField(nfe, "vNF", 1, "689,91"), QStringLiteral("Valor total da nota inválido: 689,91")},
            {"invoice total negative", withField(nfe, "vNF", 1, "-689.91"),
             QStringLiteral("Valor total da nota inválido: -689.91")},
            {"products total", withField(nfe, "vProd", 6, "6.8991e2"),
             QStringLiteral("Valor total dos produtos inválido: 6.8991e2")},
            {"freight total", withField(nfe, "vFrete", 1, "0.0.0"), QStringLiteral("Valor total do frete inválido: 0.0.0")},
            {"installment value", withField(nfe, "vDup", 3, "inf"), QStringLiteral("Valor inválido na parcela 3: inf")},
            {"installment due date", withField(nfe, "dVenc", 2, "2015-13-01"),
             QStringLiteral("Vencimento inválido na parcela 2: 2015-13-01")},
            {"issue date zero", withField(nfe, "dhEmi", 1, "0000-00-00"),
             QStringLiteral("Data de emissão inválida: 0000-00-00")},
            {"issue date 30 February", withField(nfe, "dhEmi", 1, "2015-02-30T09:40:00-03:00"),
             QStringLiteral("Data de emissão inválida: 2015-02-30T09:40:00-03:00")},
            {"issue date Brazilian", withField(nfe, "dhEmi", 1, "27/03/2015"),
             QStringLiteral("Data de emissão inválida: 27/03/2015")},
            {"no item", withoutItems(nfe), QStringLiteral("A nota não tem ítens")},
            {"key naming a path", key(traversal), keyRefused(traversal)},
            {"key of 43", key(QByteArray(43, '3')), keyRefused(QByteArray(43, '3'))},
            {"key longer than its column", key(longKey), keyRefused(longKey)},
            {"key with a letter outside the CNPJ", key(letterOutsideCnpj), keyRefused(letterOutsideCnpj)},
            {"key with small letters", key(lowerCaseCnpj), keyRefused(lowerCaseCnpj)},
        };
        // Every case becomes one row per engine, named "<engine>: <case>".
        for (Engine engine : testsupport::engines())
            for (const Case& c : cases)
                QTest::newRow(qPrintable(testsupport::engineName(engine) + QStringLiteral(": ") + QLatin1String(c.name)))
                    << engine << c.bytes << c.message;
    }
    // Each invalid invoice is imported twice, and both attempts must give the same single message.
    // The second shows that the first left nothing behind that would change the outcome.
    void outOfForm()
    {
        QFETCH(Engine, engine);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        TestStore s(engine);
        const QString before = snapshot(s);
        for (int attempt = 0; attempt < 2; ++attempt) {
            const Outcome o = importBytes(s, bytes);
            QVERIFY(!o.result.ok);
            QCOMPARE(o.messages, QStringList{message});
        }
        // The whole snapshot, counters and kept copies included, must match the one taken before.
        QCOMPARE(snapshot(s), before);
        // The traversal key must not have written a file at the path it names outside the data
        // folder.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/x/settings.xml")));
    }

    // Keys of the layout's form import, an alphanumeric CNPJ's letters included, whatever
    // their check digit; the kept copy is named by the key.
    void keysOfTheForm_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::newRow("digits") << QStringLiteral("35260111222333000181550010000012341000012340");
        QTest::newRow("alphanumeric CNPJ") << QStringLiteral("352601AB2C3D4E5F0G81550010000012341000012345");
    }
    void keysOfTheForm()
    {
        // The key is set on the built invoice as given, check digit unchecked, and must come back
        // unchanged in compra. The kept copy must be <chave>.xml in the xml folder.
        QFETCH(QString, chave);
        TestStore s(Engine::SQLite);
        Invoice inv;
        inv.chave = chave;
        const Outcome o = importInvoice(s, inv);
        QVERIFY2(o.result.ok, qPrintable(o.messages.join(QLatin1Char('|'))));
        QCOMPARE(value(s, QStringLiteral("select chave from compra")).toString(), chave);
        QVERIFY(QFileInfo::exists(QDir(s.dm().xmlFolder()).filePath(chave + QStringLiteral(".xml"))));
    }

    // The kept copy's writer takes only a name that stays in the data folder.
    void keptCopyStaysInside_data()
    {
        // Names leaving the data folder: climbing with slashes or backslashes, an absolute path,
        // and a drive-letter path.
        QTest::addColumn<QString>("name");
        QTest::newRow("climbing") << "xml/compras/../../../fora.xml";
        QTest::newRow("climbing, backslash") << "xml\\compras\\..\\..\\..\\fora.xml";
        QTest::newRow("absolute") << "/tmp/fora.xml";
        QTest::newRow("drive") << "c:/fora.xml";
    }
    void keptCopyStaysInside()
    {
        QFETCH(QString, name);
        TestStore s(Engine::SQLite);
        const intake::ImportServices services = intake::localImportServices(s.dm().pastadados());
        // guardaCopia is called directly and must return false, with no file appearing beside the
        // workdir or in /tmp.
        QVERIFY(!services.guardaCopia(name, QByteArrayLiteral("<x/>")));
        QVERIFY(!QFileInfo::exists(QDir(s.workdir()).filePath(QStringLiteral("fora.xml"))));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/fora.xml")));
        // A name that climbs out of compras and back in stays inside the data folder, so it is
        // accepted and lands in the xml folder as dentro.xml.
        QVERIFY(services.guardaCopia(QStringLiteral("xml/compras/../compras/dentro.xml"), QByteArrayLiteral("<x/>")));
        QVERIFY(QFileInfo::exists(QDir(s.dm().xmlFolder()).filePath(QStringLiteral("dentro.xml"))));
    }

    // The kept copy cannot be saved: on a server store the relay is down (nothing listens
    // at its port), on a local one the data folder refuses the file. The import is refused
    // with a message and leaves no row, no counter taken, no script; it goes through once
    // the copy can be saved.
    void keptCopyNotSaved_data() { testsupport::addEngineRows(); }
    // keptCopyNotSaved stops the kept copy from being written, checks that the import is refused
    // and changes nothing, then restores the store and imports again.
    void keptCopyNotSaved()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        const QString file = testsupport::writeFile(s.workdir(), QStringLiteral("nota.xml"), fixture(sample));
        const QString compras = s.dm().xmlFolder();
        // On a server store, a relay is started in an inner scope only to learn a port. It is
        // destroyed at the scope's end, so nothing listens there when the store is pointed at it.
        if (s.dm().isRemote()) {
            quint16 stopped = 0;
            {
                testsupport::RunningRelay relay(s.dm().pastadados());
                stopped = relay.port;
            }
            QVERIFY(stopped != 0);
            testsupport::useRelay(s, stopped);
        } else {
            // On a local store the xml folder is replaced by an empty regular file of the same
            // name, so the copy has nowhere to go.
            QVERIFY(QDir(compras).removeRecursively());
            testsupport::writeFile(QFileInfo(compras).path(), QFileInfo(compras).fileName(), "");
        }
        const QString before = snapshot(s);
        ScriptedPrompts prompts;
        // The refusal carries exactly msgCopiaNaoGravada, and the snapshot shows no row, counter,
        // copy or script left.
        QVERIFY(!intake::importanfe(s.dm().workspace(), prompts, intake::programImportServices(s.dm()), file, 0, 0, 0).ok);
        QCOMPARE(prompts.messages, QStringList{intake::msgCopiaNaoGravada});
        QCOMPARE(snapshot(s), before);

        // Restored: a new relay is started and used for the server store, or the blocking file is
        // removed and the folder made again. The same prompts object is reused, and only the
        // result and the written state are checked.
        std::unique_ptr<testsupport::RunningRelay> relay;
        if (s.dm().isRemote()) {
            relay = std::make_unique<testsupport::RunningRelay>(s.dm().pastadados());
            QVERIFY(relay->port != 0);
            testsupport::useRelay(s, relay->port);
        } else {
            QVERIFY(QFile::remove(compras));
            QVERIFY(QDir().mkpath(compras));
        }
        // The second attempt succeeds, leaving one purchase and one file in the xml folder.
        QVERIFY(intake::importanfe(s.dm().workspace(), prompts, intake::programImportServices(s.dm()), file, 0, 0, 0).ok);
        QCOMPARE(count(s, QStringLiteral("compra")), 1);
        QCOMPARE(QDir(compras).entryList(QDir::Files).size(), 1);
    }

    // An import that fails after its kept copy was written takes the copy away again, unless
    // the copy was there before it or the inbox holds the key; on a server store the copy
    // goes through the relay both ways.
    void failedImportLeavesNoCopy_data()
    {
        // before is "" for a fresh copy, "copia" for a copy already on disk, and "caixa" for an
        // inbox row holding the key. stays says whether the copy must survive the failed import.
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("stays");
        for (Engine engine : testsupport::engines()) {
            const QString name = testsupport::engineName(engine);
            QTest::newRow(qPrintable(name + " new copy")) << engine << QString() << false;
            QTest::newRow(qPrintable(name + " copy there before")) << engine << QStringLiteral("copia") << true;
            QTest::newRow(qPrintable(name + " held by the inbox")) << engine << QStringLiteral("caixa") << true;
        }
    }
    void failedImportLeavesNoCopy()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, before);
        QFETCH(bool, stays);
        TestStore s(engine);
        // The relay runs for both engines but is used only when the store is on a server.
        testsupport::RunningRelay relay(s.dm().pastadados());
        if (s.dm().isRemote())
            testsupport::useRelay(s, relay.port);
        const Invoice inv;
        const QString file = testsupport::writeFile(s.workdir(), QStringLiteral("nota.xml"), inv.xml());
        // The path the kept copy takes, built by the same purchaseXml naming the import uses.
        const QString kept = QDir(s.dm().pastadados()).filePath(store::kept::purchaseXml(inv.chave));
        if (before == QLatin1String("copia"))
            testsupport::writeFile(s.dm().xmlFolder(), inv.chave + QStringLiteral(".xml"), inv.xml());
        if (before == QLatin1String("caixa"))
            s.banco().exec(QStringLiteral("insert into caixanfe (chave,situacao) values (?,?)"),
                           {inv.chave, QStringLiteral("completa")});
        // The items' table gone: the import's script fails after the copy was written.
        s.banco().exec(QStringLiteral("alter table compra1 rename to compra1_fora"));
        ScriptedPrompts prompts;
        QVERIFY(!intake::importanfe(s.dm().workspace(), prompts, intake::programImportServices(s.dm()), file, 0, 0, 0).ok);
        // The items table is renamed back right after the failed import, so the retry below finds
        // it.
        s.banco().exec(QStringLiteral("alter table compra1_fora rename to compra1"));
        // One message, no purchase, and the copy present only where it was there before or the
        // inbox holds the key.
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(count(s, QStringLiteral("compra")), 0);
        QCOMPARE(QFileInfo::exists(kept), stays);

        // Nothing in the way any more: the import goes through and keeps its copy.
        QVERIFY(intake::importanfe(s.dm().workspace(), prompts, intake::programImportServices(s.dm()), file, 0, 0, 0).ok);
        QVERIFY(QFileInfo::exists(kept));
    }

    // The server's connection drops at many instants of an import (through the relay, as a
    // workstation beside the server): afterwards the kept copy is there exactly when the
    // purchase is.
    void connectionCutLeavesNoCopy()
    {
        // connectionCutLeavesNoCopy is skipped when no PostgreSQL test server is configured.
        const auto server = testsupport::testServer();
        if (!server)
            QSKIP("no PostgreSQL test server");
        TestStore s(Engine::PostgreSQL);
        testsupport::RunningRelay relay(s.dm().pastadados());
        testsupport::useRelay(s, relay.port);
        Invoice inv;
        // 40 items make the import read enough to offer many distinct cut points.
        inv.items.clear();
        for (int k = 1; k <= 40; ++k) {
            InvoiceItem i;
            i.cProd = QStringLiteral("C%1").arg(k);
            inv.items << i;
        }
        const QString file = testsupport::writeFile(s.workdir(), QStringLiteral("nota.xml"), inv.xml());
        const QString kept = QDir(s.dm().pastadados()).filePath(store::kept::purchaseXml(inv.chave));
        const intake::ImportServices services = intake::programImportServices(s.dm());

        // A second connection to the same database goes through the cutting proxy, and ws uses it
        // with the store's temp folder. s.banco() stays direct, so the counts and undo are not
        // affected by cuts.
        testsupport::CuttingProxy proxy(server->host, server->port);
        QVERIFY(proxy.ok());
        store::ServerSettings via = *server;
        via.host = QStringLiteral("127.0.0.1");
        via.port = proxy.port();
        via.database = s.banco().connection().databaseName();
        auto cut = store::Database::openServer(via);
        const store::Workspace ws{*cut, s.dm().tempFolder()};
        // undo empties the three purchase tables and removes the kept copy, so every round starts
        // clean. The supplier row is left in place.
        const auto undo = [&] {
            for (const char* table : {"compra", "compra1", "compra2"})
                s.banco().exec(QStringLiteral("delete from ") + QLatin1String(table));
            QFile::remove(kept);
        };

        // A whole import, to learn how many bytes it reads.
        ScriptedPrompts prompts;
        // A complete import through the proxy measures how many bytes it reads from the server.
        const qint64 start = proxy.fromServer();
        QVERIFY(intake::importanfe(ws, prompts, services, file, 0, 0, 0).ok);
        const qint64 total = proxy.fromServer() - start;
        undo();

        int failed = 0;
        const int rounds = 24;
        // Round r cuts after total × r / 25 bytes. With total 10000, round 1 cuts after 400 and
        // round 24 after 9600. disarm comes before the checks, and each round the copy must exist
        // exactly when a purchase does.
        for (int r = 1; r <= rounds; ++r) {
            proxy.cutAfter(total * r / (rounds + 1));
            ScriptedPrompts quiet;
            const bool ok = intake::importanfe(ws, quiet, services, file, 0, 0, 0).ok;
            proxy.disarm();
            const bool purchase = count(s, QStringLiteral("compra")) > 0;
            QVERIFY2(QFileInfo::exists(kept) == purchase, qPrintable(QStringLiteral("round %1").arg(r)));
            failed += ok ? 0 : 1;
            undo();
        }
        // At least one round must have failed, which shows the cuts landed inside imports.
        QVERIFY(failed > 0);
    }

    // Another workstation imports the same invoice between this one's look-up and its
    // script: the unique key refuses the second purchase, which leaves nothing behind.
    void sameInvoiceMeanwhile_data() { testsupport::addEngineRows(); }
    void sameInvoiceMeanwhile()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        const QString file = testsupport::writeFile(s.workdir(), QStringLiteral("nota.xml"), fixture(sample));
        // A second Tdm opened on the same store acts as another workstation.
        std::unique_ptr<store::Tdm> other = s.openAgain();
        intake::ImportServices services = intake::localImportServices(s.dm().pastadados());
        const auto keep = services.guardaCopia;
        bool otherImported = false;
        // The wrapper runs the other workstation's import at the moment this one saves its copy,
        // then saves the copy as usual. The other import therefore lands between this import's
        // look-up and its script.
        services.guardaCopia = [&](const QString& name, const QByteArray& bytes) {
            ScriptedPrompts quiet;
            otherImported = intake::importanfe(other->workspace(), quiet, {}, file, 0, 0, 0).ok;
            return keep(name, bytes);
        };
        ScriptedPrompts prompts;
        // This import is refused with msgJaLancada. The other's purchase is the only one: 5 items,
        // 7 installments, one supplier, and an empty temp folder.
        QVERIFY(!intake::importanfe(s.dm().workspace(), prompts, services, file, 0, 0, 0).ok);
        QVERIFY(otherImported);
        QCOMPARE(prompts.messages, QStringList{intake::msgJaLancada});
        QCOMPARE(count(s, QStringLiteral("compra")), 1);
        QCOMPARE(count(s, QStringLiteral("compra1")), 5);
        QCOMPARE(count(s, QStringLiteral("compra2")), 7);
        QCOMPARE(count(s, QStringLiteral("cliente")), 1);
        QVERIFY(QDir(s.dm().tempFolder()).entryList(QDir::Files).isEmpty());
    }

    // Two processes import one invoice at the same moment: one purchase, one refusal.
    void twoProcesses_data() { testsupport::addEngineRows(); }
    void twoProcesses()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        const QString file = testsupport::writeFile(s.workdir(), QStringLiteral("nota.xml"), fixture(sample));
        // The kept copy of a server store goes through the relay beside the server.
        testsupport::RunningRelay relay(s.dm().pastadados());
        if (s.dm().isRemote())
            testsupport::useRelay(s, relay.port);
        // Both processes get the same CLI arguments: the file and this store's workdir.
        const QStringList args{QStringLiteral("import"), file, QStringLiteral("--workdir"), s.workdir()};
        for (int round = 0; round < 4; ++round) {
            // Both processes start before either is awaited, so their imports overlap.
            QProcess* a = testsupport::startCli(args);
            QProcess* b = testsupport::startCli(args);
            const testsupport::CliRun ra = testsupport::finishCli(a);
            const testsupport::CliRun rb = testsupport::finishCli(b);
            // Exactly one process fails. The failing one, picked as the one with the non-zero
            // status, reports msgJaLancada, and the tables hold one purchase with 5 items.
            QCOMPARE(ra.status + rb.status, 1);
            QVERIFY2((ra.status ? ra : rb).err.contains(intake::msgJaLancada), qPrintable(ra.err + rb.err));
            QCOMPARE(count(s, QStringLiteral("compra")), 1);
            QCOMPARE(count(s, QStringLiteral("compra1")), 5);
            // The purchase tables are emptied after each of the 4 rounds, so the next round
            // imports afresh.
            for (const char* table : {"compra", "compra1", "compra2"})
                s.banco().exec(QStringLiteral("delete from ") + QLatin1String(table));
        }
    }

    // A store made before the unique key gets it on opening, unless two purchases already
    // share a key; either way it keeps working. Purchases without a key never collide.
    // The product list's order index comes along in both cases.
    void uniqueKeyOnOpening_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("repeated");
        for (Engine engine : testsupport::engines()) {
            const QString name = testsupport::engineName(engine);
            QTest::newRow(qPrintable(name + QStringLiteral(": distinct keys"))) << engine << false;
            QTest::newRow(qPrintable(name + QStringLiteral(": a key twice"))) << engine << true;
        }
    }
    // uniqueKeyOnOpening removes both indexes and the schema record, adds purchases, reopens the
    // store, and checks what opening rebuilds.
    void uniqueKeyOnOpening()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, repeated);
        TestStore s(engine);
        // Purchases are numbered from 101 so they stay clear of any number the imports below take.
        const auto insert = [&](int numero, const QVariant& chave) {
            s.banco().exec(QStringLiteral("insert into compra (numero,chave,status) values (?,?,'O')"), {100 + numero, chave});
        };
        // hasIndex looks in sqlite_master on SQLite and in pg_indexes on PostgreSQL.
        const auto hasIndex = [](store::Tdm& dm, const QString& name) {
            return dm.banco().engine() == Engine::SQLite
                ? dm.banco().exists(QStringLiteral("select 1 from sqlite_master where name=?"), {name})
                : dm.banco().exists(QStringLiteral("select 1 from pg_indexes where indexname=?"), {name});
        };
        const QString uniqueKey = QStringLiteral("compra_chave_unique");
        const QString listOrder = QStringLiteral("produtos_ordem");
        QVERIFY(hasIndex(s.dm(), uniqueKey) && hasIndex(s.dm(), listOrder));
        // Dropping both indexes and versao_esquema makes the store look made before they existed,
        // so reopening has to add them.
        s.banco().exec(QStringLiteral("drop index ") + uniqueKey);
        s.banco().exec(QStringLiteral("drop index ") + listOrder);
        s.banco().exec(QStringLiteral("drop table versao_esquema"));  // made before the record began
        // Rows: CHAVE1, then CHAVE1 again or CHAVE2, two empty keys and two null keys.
        insert(1, QStringLiteral("CHAVE1"));
        insert(2, repeated ? QStringLiteral("CHAVE1") : QStringLiteral("CHAVE2"));
        insert(3, QStringLiteral(""));
        insert(4, QStringLiteral(""));
        insert(5, QVariant(QMetaType::fromType<QString>()));
        insert(6, QVariant(QMetaType::fromType<QString>()));

        std::unique_ptr<store::Tdm> reopened = s.openAgain();
        // The unique key is rebuilt only when no key repeats. It is built even with two empty keys
        // present, and row 8 with an empty key is accepted after, so empty and null keys never
        // collide.
        QCOMPARE(hasIndex(*reopened, uniqueKey), !repeated);
        QVERIFY(hasIndex(*reopened, listOrder));
        // A later CHAVE2 is refused only where the index exists. In the repeated case no CHAVE2
        // was inserted and no index guards it.
        bool refused = false;
        try {
            insert(7, QStringLiteral("CHAVE2"));
        } catch (const store::StoreError&) {
            refused = true;
        }
        QCOMPARE(refused, !repeated);
        insert(8, QStringLiteral(""));
        insert(9, QVariant(QMetaType::fromType<QString>()));
        // And the store still imports.
        ScriptedPrompts prompts;
        const QString file = testsupport::writeFile(s.workdir(), QStringLiteral("nota.xml"), fixture(sample));
        // The reopened store imports the sample once and refuses it the second time, whether or
        // not the index was rebuilt.
        QVERIFY(intake::importanfe(reopened->workspace(), prompts, {}, file, 0, 0, 0).ok);
        QVERIFY(!intake::importanfe(reopened->workspace(), prompts, {}, file, 0, 0, 0).ok);
        // The public sample was edited after it was signed: the first import says so.
        QCOMPARE(prompts.messages, (QStringList{intake::msgAssinaturaNaoConfere, intake::msgJaLancada}));
    }

    // Barcode first, then the supplier's code against ref, ref1 … ref4.
    void matching_data()
    {
        testsupport::addEngineRows();
    }
    void matching()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        // Products 4 and 5 share a barcode and only 4 is deleted. Product 3 is found only through
        // ref4.
        addProduct(s, 1, QStringLiteral("7891000315507"), QStringLiteral("R1"));
        addProduct(s, 2, QStringLiteral("7891000100103"), QStringLiteral("COD-B"));
        addProduct(s, 3, QString(), QStringLiteral("X"), QStringLiteral("FORN-9"));
        addProduct(s, 4, QStringLiteral("7896004000015"), QStringLiteral("DEL"), {}, true);
        addProduct(s, 5, QStringLiteral("7896004000015"), QStringLiteral("OK5"));
        Invoice inv;
        inv.items.clear();
        const auto item = [](QString cProd, QString cEAN) {
            InvoiceItem i;
            i.cProd = std::move(cProd);
            i.cEAN = std::move(cEAN);
            return i;
        };
        inv.items << item(QStringLiteral("ZZ"), QStringLiteral("7891000315507"))    // 1: barcode
                  << item(QStringLiteral("COD-B"), QStringLiteral("SEM GTIN"))      // 2: ref
                  << item(QStringLiteral("FORN-9"), QString())                       // 3: ref4, empty barcode
                  << item(QStringLiteral("COD-B"), QStringLiteral("7890000000000"))  // 2: unknown barcode, then code
                  << item(QStringLiteral("NOVO"), QStringLiteral("7890000000017"))   // none
                  << item(QStringLiteral("ZZ"), QStringLiteral("7896004000015"));    // 5: the one not deleted
        // All six items match without asking anything, since the live product 5 wins over the
        // deleted 4.
        const Outcome o = importInvoice(s, inv);
        QVERIFY(o.result.ok);
        QVERIFY(o.questions.isEmpty());
        QCOMPARE(itemCodes(s), (QList<int>{1, 2, 3, 2, 0, 5}));
    }

    // The question comes once per item until the user reactivates; a declined product
    // leaves the item to the supplier's code.
    void deletedProduct_data()
    {
        // Columns: the answer given to each reactivation question, how many questions come, and
        // the product each item gets.
        QTest::addColumn<bool>("reactivate");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QList<int>>("codes");
        QTest::newRow("yes") << true << 1 << QList<int>{7, 7, 7};
        QTest::newRow("no") << false << 3 << QList<int>{0, 0, 8};
    }
    void deletedProduct()
    {
        QFETCH(bool, reactivate);
        QFETCH(int, questions);
        QFETCH(QList<int>, codes);
        TestStore s(Engine::SQLite);
        // Product 7 is deleted and carries the barcode; product 8 is live with ref R8.
        addProduct(s, 7, QStringLiteral("7891000315507"), QStringLiteral("R7"), {}, true);
        addProduct(s, 8, QString(), QStringLiteral("R8"));
        Invoice inv;
        // All three items carry product 7's barcode. Only the third's supplier code is R8.
        inv.items.first().cEAN = QStringLiteral("7891000315507");
        inv.items << inv.items.first() << inv.items.first();
        inv.items[2].cProd = QStringLiteral("R8");
        // QList<bool>(questions, reactivate) repeats the same answer for every question. "yes":
        // one question, and all three items get 7, the third too, since the barcode comes first.
        // "no": asked for each item; the first two get 0 and the third falls back to R8, product
        // 8.
        const Outcome o = importInvoice(s, inv, QList<bool>(questions, reactivate));
        QVERIFY(o.result.ok);
        QCOMPARE(o.questions, QStringList(questions, intake::perguntaReativar));
        QCOMPARE(itemCodes(s), codes);
        // Product 7 stays deleted only when reactivation was declined.
        QCOMPARE(value(s, QStringLiteral("select apagado from produtos where codigo=7")).toBool(), !reactivate);
    }

    // The item's margin under each setting, and the price it gives.
    void margins_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<double>("margem");
        // The product's own margin, (13 - 10) / 10: not the 50 given when there is none.
        QTest::newRow("price follows the sale") << "Compra_Atualizar_Preco_Pela_Venda=true" << 30.0;
        // The default margin applies only with altera_venda, altera_custo and margempadrao all
        // set. Without altera_venda it falls back to 50.
        QTest::newRow("default margin") << "altera_venda=true, altera_custo=true, margempadrao=true, margem=35" << 35.0;
        QTest::newRow("default margin needs all three") << "altera_venda=false, margempadrao=true, margem=35" << 50.0;
        QTest::newRow("zeroed") << "altera_venda=false, margem_zerada=true" << 0.0;
        QTest::newRow("otherwise") << "altera_venda=false" << 50.0;
    }
    void margins()
    {
        QFETCH(QString, settings);
        QFETCH(double, margem);
        TestStore s(Engine::SQLite);
        // The product has custo 10 and venda 13. The item costs 12 plus freight 2.00; by the
        // item's own note that is 1.00 a unit.
        addProduct(s, 1, QStringLiteral("7891000315507"), QStringLiteral("R1"), {}, false, 10, 13);
        setConfig(s, settings);
        Invoice inv;
        inv.items.first().cEAN = QStringLiteral("7891000315507");
        inv.items.first().vUnCom = QStringLiteral("12.00");
        inv.items.first().vFrete = QStringLiteral("2.00");  // 1,00 a unit
        QVERIFY(importInvoice(s, inv).result.ok);
        // custoreal is 12 + 1 = 13 in every row. venda is 13 × (1 + margem / 100): 16.9 at 30,
        // 17.55 at 35, 19.5 at 50 and 13 at 0. VL_Frete holds the per-unit 1.00.
        QSqlQuery q = s.banco().exec(QStringLiteral("select margem, custoreal, venda, VL_Frete from compra1"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), margem);
        QCOMPARE(q.value(1).toDouble(), 13.0);
        QCOMPARE(q.value(2).toDouble(), 13.0 * (1 + margem / 100));
        QCOMPARE(q.value(3).toDouble(), 1.0);
    }

    // What every import writes whatever the invoice: the open purchase's fixed values, its
    // items' flags and dates, and each duplicate's due date and amount.
    void purchaseAsWritten_data() { testsupport::addEngineRows(); }
    void purchaseAsWritten()
    {
        // purchaseAsWritten checks the fixed values written to the purchase, its items and its
        // installments whatever the invoice holds.
        QFETCH(Engine, engine);
        TestStore s(engine);
        // A purchase before, so that the number is not 1 and `movimento` is seen to follow it.
        Invoice earlier;
        earlier.chave = QStringLiteral("35260111222333000181550010000099991000099990");
        QVERIFY(importInvoice(s, earlier).result.ok);
        Invoice inv;
        InvoiceItem second;
        second.cProd = QStringLiteral("B2");
        inv.items << second;
        inv.dups = {{QStringLiteral("001"), QStringLiteral("2026-02-15"), QStringLiteral("10.00")},
                    {QStringLiteral("002"), QStringLiteral("2026-03-16"), QStringLiteral("30.01")}};
        // Two items and two installments are imported. n > 1 shows the earlier purchase took a
        // number first.
        const Outcome o = importInvoice(s, inv);
        QVERIFY(o.result.ok);
        const int n = o.result.numero;
        QVERIFY(n > 1);
        const QDate emissao(2026, 1, 15);

        // The purchase is open ("O"), of type 0, with movimento equal to its number and data set
        // to today. lctofinanceiro is set, Valor_Soma_Produtos is 0, and emissao is the invoice's
        // date, 15/01/2026.
        QSqlQuery h = s.banco().exec(QStringLiteral("select status,tipo,movimento,data,lctofinanceiro,"
                                                    "Valor_Soma_Produtos,emissao,codigo from compra where numero=?"),
                                     {n});
        QVERIFY(h.next());
        QCOMPARE(h.value(0).toString(), QStringLiteral("O"));
        QCOMPARE(h.value(1).toInt(), 0);
        QCOMPARE(h.value(2).toInt(), n);
        QCOMPARE(h.value(3).toDate(), QDate::currentDate());
        QVERIFY(store::asBool(h.value(4)));
        QCOMPARE(h.value(5).toDouble(), 0.0);
        QCOMPARE(h.value(6).toDate(), emissao);
        const int fornecedor = h.value(7).toInt();

        // Every item is marked to update price and cost and not yet written off, dated at issue,
        // and tied to the purchase's supplier.
        QSqlQuery i = s.banco().exec(QStringLiteral("select atualizarpreco,atualizarcusto,baixado,data_compra,"
                                                    "codigo_fornecedor from compra1 where numero=? order by item"),
                                     {n});
        int items = 0;
        for (; i.next(); ++items) {
            QVERIFY(store::asBool(i.value(0)));
            QVERIFY(store::asBool(i.value(1)));
            QVERIFY(!store::asBool(i.value(2)));
            QCOMPARE(i.value(3).toDate(), emissao);
            QCOMPARE(i.value(4).toInt(), fornecedor);
        }
        QCOMPARE(items, 2);

        QSqlQuery d = s.banco().exec(
            QStringLiteral("select dup,venc,valor from compra2 where numero=? order by dup"), {n});
        QStringList written;
        // Each installment is turned into text, due date in ISO form and amount with 2 decimals,
        // so the list compares exactly.
        while (d.next())
            written << QStringLiteral("%1 %2 %3")
                           .arg(d.value(0).toString(), d.value(1).toDate().toString(Qt::ISODate))
                           .arg(d.value(2).toDouble(), 0, 'f', 2);
        QCOMPARE(written, (QStringList{"001 2026-02-15 10.00", "002 2026-03-16 30.01"}));
    }

    void perUnitValues()
    {
        // perUnitValues gives one item with quantity 4 and checks that each item total is divided
        // per unit.
        TestStore s(Engine::SQLite);
        Invoice inv;
        InvoiceItem& i = inv.items.first();
        // With quantity 4, the expected values are freight 4/4 = 1, insurance 0.5, discount 2,
        // other 0.3, ST 1.5 and IPI 0.9. custoreal is 10 + 1 + 0.5 − 2 + 0.3 + 1.5 + 0.9 = 12.2.
        // vBCSTRet and pST are copied as given.
        i.qCom = QStringLiteral("4");
        i.vUnCom = QStringLiteral("10");
        i.vFrete = QStringLiteral("4");
        i.vSeg = QStringLiteral("2");
        i.vDesc = QStringLiteral("8");
        i.vOutro = QStringLiteral("1.2");
        i.vICMSST = QStringLiteral("6");
        i.vIPI = QStringLiteral("3.6");
        i.vBCSTRet = QStringLiteral("5.5");
        i.pST = QStringLiteral("18");
        QVERIFY(importInvoice(s, inv).result.ok);
        QSqlQuery q = s.banco().exec(QStringLiteral(
            "select VL_Frete, VL_Seguro, VL_Desconto, VL_Despesas, ICMS_VL_ICMSST, IPI_valor, custoreal, vBCSTRet, pST "
            "from compra1 order by item"));
        QVERIFY(q.next());
        const QList<double> expected{1, 0.5, 2, 0.3, 1.5, 0.9, 12.2, 5.5, 18};
        for (int c = 0; c < expected.size(); ++c)
            QVERIFY2(qAbs(q.value(c).toDouble() - expected.at(c)) < 1e-9, qPrintable(QString::number(c)));
    }

    // Values a double does not hold exactly: a unit value with ten decimals whose sixth and
    // later ones make just over a half, quantities with three decimals, a freight and an
    // insurance that add up like 0.1 + 0.2. Each is written as the exact sums and quotients
    // give it, rounded once to five decimals; the price is the stored cost plus its margin.
    void exactValues_data()
    {
        // Rows per engine: the invoice's quantity, unit value, freight, insurance and discount,
        // and the expected stored values.
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QStringList>("nota");      // qCom, vUnCom, vFrete, vSeg, vDesc
        QTest::addColumn<QStringList>("expected");  // custo, VL_Frete, VL_Seguro, VL_Desconto, custoreal, venda
        for (Engine engine : testsupport::engines()) {
            const QString name = testsupport::engineName(engine) + QLatin1Char(' ');
            // First row: 1.0000250001 rounds up to 1.00003. Freight 0.10 / 1.5 gives 0.06667 and
            // insurance 0.20 / 1.5 gives 0.13333. custoreal is 1.2000250001, which rounds to
            // 1.20003. The price 1.20003 × 1.5 = 1.800045 is expected as 1.80004.
            QTest::newRow(qPrintable(name + "just over a half beyond the fifth decimal"))
                << engine << QStringList{"1.5000", "1.0000250001", "0.10", "0.20", ""}
                << QStringList{"1.00003", "0.06667", "0.13333", "0", "1.20003", "1.80004"};
            // A discount of 0.01 over quantity 2 is 0.005. custoreal 7.3333349999 − 0.005 rounds
            // to 7.32833, and 7.32833 × 1.5 = 10.992495 is expected as 10.9925. The expected ties
            // go to the even digit.
            QTest::newRow(qPrintable(name + "just under a half"))
                << engine << QStringList{"2.0000", "7.3333349999", "", "", "0.01"}
                << QStringList{"7.33333", "0", "0", "0.005", "7.32833", "10.9925"};
            // Freight 0.01 / 0.333 = 0.03003003…, stored as 0.03003, and 3.03003 × 1.5 = 4.545045
            // is expected as 4.54504.
            QTest::newRow(qPrintable(name + "three-decimal quantity"))
                << engine << QStringList{"0.333", "3.0000000000", "0.01", "", ""}
                << QStringList{"3", "0.03003", "0", "0", "3.03003", "4.54504"};
            // 0.1 + 0.10/3 + 0.20/3 is exactly 0.2 when the thirds are added before rounding, so
            // custoreal is 0.2 and the price 0.3.
            QTest::newRow(qPrintable(name + "0.1 + 0.2"))
                << engine << QStringList{"3.000", "0.1000000000", "0.10", "0.20", ""}
                << QStringList{"0.1", "0.03333", "0.06667", "0", "0.2", "0.3"};
        }
    }
    void exactValues()
    {
        QFETCH(Engine, engine);
        QFETCH(QStringList, nota);
        QFETCH(QStringList, expected);
        TestStore s(engine);
        // These settings leave the margin at 50, which is checked exactly through Decimal before
        // the other columns.
        setConfig(s, QStringLiteral("Compra_Atualizar_Preco_Pela_Venda=false, altera_venda=false, margem_zerada=false"));
        Invoice inv;
        InvoiceItem& i = inv.items.first();
        i.qCom = nota.at(0);
        i.vUnCom = nota.at(1);
        i.vFrete = nota.at(2);
        i.vSeg = nota.at(3);
        i.vDesc = nota.at(4);
        QVERIFY(importInvoice(s, inv).result.ok);
        QSqlQuery q = s.banco().exec(
            QStringLiteral("select custo, VL_Frete, VL_Seguro, VL_Desconto, custoreal, venda, margem from compra1"));
        QVERIFY(q.next());
        QCOMPARE(store::Decimal::fromSql(q.value(6)), store::Decimal(50));
        for (int c = 0; c < expected.size(); ++c)
            QCOMPARE(store::Decimal::fromSql(q.value(c)), *store::Decimal::fromSqlText(expected.at(c)));
    }

    void supplier()
    {
        TestStore s(Engine::SQLite);
        // The company's CNPJ is stored with punctuation, and its filial is 3.
        s.banco().exec(QStringLiteral("update sistema set cnpj='99.888.777/0001-61', filial=3"));
        Invoice inv;
        inv.CEP = QStringLiteral("01310100");
        inv.dups = {{QStringLiteral("001"), QStringLiteral("2026-02-15"), QStringLiteral("10.00")},
                    {QStringLiteral("002"), QStringLiteral("2026-03-15"), QStringLiteral("10.00")}};
        QVERIFY(importInvoice(s, inv).result.ok);
        QSqlQuery q = s.banco().exec(
            QStringLiteral("select codigo, id, cnpj, ie, cep, fornecedor, cliente, nome from cliente"));
        QVERIFY(q.next());
        // The new supplier is codigo 1. Its CNPJ and IE are stored formatted, and the CEP loses
        // its leading zero: 01310100 becomes 1310100. It is marked as a supplier and not as a
        // customer.
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toString(), QStringLiteral("5403000000011"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("110.042.490.114"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("1310100"));
        QVERIFY(q.value(5).toBool());
        QVERIFY(!q.value(6).toBool());
        // lctofiscal is set here, where the recipient is the company in sistema despite the
        // punctuation. The second invoice, to another CNPJ, leaves it unset.
        QVERIFY(value(s, QStringLiteral("select lctofiscal from compra")).toBool());
        QStringList ids;
        QSqlQuery dups = s.banco().exec(QStringLiteral("select id, dup, venc from compra2 order by id"));
        while (dups.next())
            ids << dups.value(0).toString();
        // Each installment gets its own id, in the order shown.
        QCOMPARE(ids, (QStringList{QStringLiteral("5903000000016"), QStringLiteral("5903000000023")}));

        // A second invoice of the same supplier, now found by its formatted CNPJ; another recipient.
        Invoice second;
        second.chave = QStringLiteral("35260111222333000181550010000099991000099999");
        second.destCnpj = QStringLiteral("12345678000195");
        QVERIFY(importInvoice(s, second).result.ok);
        // The second invoice finds the existing supplier, so cliente still has one row.
        QCOMPARE(count(s, QStringLiteral("cliente")), 1);
        QVERIFY(!value(s, QStringLiteral("select lctofiscal from compra where chave='%1'").arg(second.chave)).toBool());
    }

    void ncmAndCestCompleted()
    {
        TestStore s(Engine::SQLite);
        addProduct(s, 1, QStringLiteral("7891000315507"), QStringLiteral("R1"));
        // The product already has a CEST and no NCM.
        s.banco().exec(QStringLiteral("update produtos set cest='0300700' where codigo=1"));
        Invoice inv;
        inv.items.first().cEAN = QStringLiteral("7891000315507");
        inv.items.first().NCM = QStringLiteral("22021000");
        inv.items.first().CEST = QStringLiteral("0300800");
        QVERIFY(importInvoice(s, inv).result.ok);
        // The empty NCM is filled from the invoice, while the existing CEST is kept instead of the
        // invoice's.
        QCOMPARE(value(s, QStringLiteral("select ncm from produtos")).toString(), QStringLiteral("22021000"));
        QCOMPARE(value(s, QStringLiteral("select cest from produtos")).toString(), QStringLiteral("0300700"));
    }

    // Quotes and long texts anywhere: imported cleanly, texts cut to their columns.
    void hostileTexts_data()
    {
        testsupport::addEngineRows();
    }
    void hostileTexts()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        Invoice inv;
        // Quotes and SQL-like text go into every kind of field: supplier, address number, phone,
        // invoice number, item code, description, unit, NCM and installment.
        inv.xNome = QStringLiteral("D'AVILA & FILHOS \"LTDA\"");
        inv.nro = QStringLiteral("12'A");
        inv.fone = QStringLiteral("(11) 3333-'4444");
        inv.nNF = QStringLiteral("12'34");
        InvoiceItem& i = inv.items.first();
        i.cProd = QStringLiteral("O'B-1'); drop table produtos; --");
        i.xProd = QString(120, QLatin1Char('D')) + QStringLiteral("'");
        i.uCom = QStringLiteral("UN'ID");
        i.NCM = QStringLiteral("2202'");
        inv.dups = {{QStringLiteral("1'2"), QStringLiteral("2026-02-01"), QStringLiteral("20.00")}};
        const Outcome o = importInvoice(s, inv);
        QVERIFY2(o.result.ok, qPrintable(o.messages.join(QLatin1Char('|'))));
        // The texts come back as given, quotes included. The 121-character description is cut to
        // 80 D's, dropping the quote. Counting produtos still works and gives 0.
        QCOMPARE(value(s, QStringLiteral("select numero from cliente")).toString(), QStringLiteral("12'A"));
        QCOMPARE(value(s, QStringLiteral("select descricaonfe from compra1")).toString(), QString(80, QLatin1Char('D')));
        QCOMPARE(value(s, QStringLiteral("select dup from compra2")).toString(), QStringLiteral("1'2"));
        QCOMPARE(count(s, QStringLiteral("produtos")), 0);
    }

    // Terminal escapes and bells in an invoice never reach the purchase or the product.
    void controlCharactersDropped()
    {
        TestStore s(Engine::SQLite);
        Invoice inv;
        // A bell inside the name and an escape sequence in the description.
        inv.xNome = QStringLiteral("FORNECEDOR\x07 LTDA");
        inv.items.first().cEAN = QStringLiteral("SEM GTIN");
        inv.items.first().xProd = QStringLiteral("PARAFUSO \x1b[31mVERMELHO\x1b[0m\x07");
        const Outcome o = importInvoice(s, inv);
        QVERIFY2(o.result.ok, qPrintable(o.messages.join(QLatin1Char('|'))));
        // Only the control characters go: the bell and each ESC are removed, and the printable
        // "[31m" and "[0m" that followed stay. The name loses its bell.
        QCOMPARE(value(s, QStringLiteral("select descricaonfe from compra1")).toString(),
                 QStringLiteral("PARAFUSO [31mVERMELHO[0m"));
        QCOMPARE(value(s, QStringLiteral("select nome from cliente")).toString(), QStringLiteral("FORNECEDOR LTDA"));
        // Registering the one unmatched item creates one product, with the same cleaned
        // description.
        QCOMPARE(intake::registerItemsWithoutProduct(s.dm().workspace(), o.result.numero), 1);
        QCOMPARE(value(s, QStringLiteral("select descricao from produtos")).toString(),
                 QStringLiteral("PARAFUSO [31mVERMELHO[0m"));
    }

    // The kept copy keeps the file's own encoding.
    void latin1InvoiceKeptAsIs()
    {
        TestStore s(Engine::SQLite);
        Invoice inv;
        // The invoice is built as ISO-8859-1 with accented letters in the supplier's name.
        inv.encoding = QStringLiteral("ISO-8859-1");
        inv.xNome = QStringLiteral("AÇÚCAR & CAFÉ LTDA");
        const QByteArray bytes = inv.xml();
        QVERIFY(importBytes(s, bytes).result.ok);
        QFile kept(QDir(s.dm().pastadados()).filePath(QStringLiteral("xml/compras/%1.xml").arg(inv.chave)));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The kept copy equals the original bytes, not a re-encoding. In cliente the name is
        // stored without accents and with & written as E.
        QCOMPARE(kept.readAll(), bytes);
        QCOMPARE(value(s, QStringLiteral("select nome from cliente")).toString(), QStringLiteral("ACUCAR E CAFE LTDA"));
    }

    void largeInvoice()
    {
        TestStore s(Engine::SQLite);
        Invoice inv;
        inv.items.clear();
        // 990 items with codes P1 to P990.
        for (int n = 1; n <= 990; ++n) {
            InvoiceItem i;
            i.cProd = QStringLiteral("P%1").arg(n);
            inv.items << i;
        }
        const Outcome o = importInvoice(s, inv);
        QVERIFY(o.result.ok);
        // Every item is written, numbered 1 to 990.
        QCOMPARE(count(s, QStringLiteral("compra1")), 990);
        QCOMPARE(value(s, QStringLiteral("select max(item) from compra1")).toInt(), 990);
    }

    // 50 MB is no invoice: refused before it is loaded, nothing written.
    void hugeFile()
    {
        TestStore s(Engine::SQLite);
        QByteArray bytes = Invoice().xml();
        // 50 MiB of X is inserted right after the first "<xProd>", 7 characters in, leaving the
        // XML well formed.
        bytes.insert(bytes.indexOf("<xProd>") + 7, QByteArray(50 * 1024 * 1024, 'X'));
        const Outcome o = importBytes(s, bytes);
        QVERIFY(!o.result.ok);
        QCOMPARE(o.messages.size(), 1);
        QVERIFY(o.messages.first().contains(QStringLiteral("grande demais")));
        QCOMPARE(count(s, QStringLiteral("compra")) + count(s, QStringLiteral("cliente")), 0);
    }

    // A long text inside an invoice of normal size is cut to its column.
    void longTextCut()
    {
        TestStore s(Engine::SQLite);
        Invoice inv;
        // A 100000-character description inside an otherwise normal invoice.
        inv.items.first().xProd = QString(100000, QLatin1Char('X'));
        QVERIFY(importInvoice(s, inv).result.ok);
        // The stored description is 80 characters long, the same cut as in hostileTexts.
        QCOMPARE(value(s, QStringLiteral("select length(descricaonfe) from compra1")).toInt(), 80);
    }

    // Registration from the invoice: internal barcode, unit, the item associated.
    void cadastraproduto()
    {
        TestStore s(Engine::SQLite);
        Invoice inv;
        // The first item has no GTIN, no unit, and a description with an accent, quotes, a comma
        // and a slash.
        inv.items.first().cEAN = QStringLiteral("SEM GTIN");
        inv.items.first().uCom = QString();
        inv.items.first().xProd = QStringLiteral("CAFÉ \"EXTRA\", 1/2 KG");
        // The second item has a GTIN and the unit CAIXA.
        InvoiceItem withGtin;
        withGtin.cProd = QStringLiteral("B2");
        withGtin.cEAN = QStringLiteral("7891000315507");
        withGtin.uCom = QStringLiteral("CAIXA");
        inv.items << withGtin;
        const Outcome o = importInvoice(s, inv);
        QVERIFY(o.result.ok);
        // Both items lack a product, so registration creates 2.
        QCOMPARE(intake::registerItemsWithoutProduct(s.dm().workspace(), o.result.numero), 2);
        QSqlQuery q = s.banco().exec(QStringLiteral("select codigo, barra, un, \"similar\", custo, venda, produto "
                                                     "from produtos order by codigo"));
        QVERIFY(q.next());
        const int first = q.value(0).toInt();
        // The first product's barcode starts with "500" followed by its code padded to 9 digits,
        // for example 500000000001 for code 1. A thirteenth character follows, and similar holds
        // the same padded code.
        const QString internal = QStringLiteral("500") + QStringLiteral("%1").arg(first, 9, 10, QLatin1Char('0'));
        QCOMPARE(q.value(1).toString().left(12), internal);
        QVERIFY(q.value(1).toString().size() == 13);
        // The missing unit becomes UN. The expected custo is 10 and venda 15, and produto is the
        // description in capitals with accents removed and punctuation turned into spaces.
        QCOMPARE(q.value(2).toString(), QStringLiteral("UN"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("%1").arg(first, 9, 10, QLatin1Char('0')));
        QCOMPARE(q.value(4).toDouble(), 10.0);
        QCOMPARE(q.value(5).toDouble(), 15.0);
        QCOMPARE(q.value(6).toString(), QStringLiteral("SEM GTIN A1 CAFE  EXTRA   1 2 KG "));
        QVERIFY(q.next());
        // The second product keeps the invoice's GTIN as its barcode, and its unit CAIXA is cut to
        // CA.
        QCOMPARE(q.value(1).toString(), QStringLiteral("7891000315507"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("CA"));
        // After registration no item of the purchase is left without a product.
        QCOMPARE(value(s, QStringLiteral("select count(*) from compra1 where codigo is null")).toInt(), 0);
    }
};

// QTEST_MAIN runs every private slot of ImportTest in order, with each _data slot's rows.
QTEST_MAIN(ImportTest)
#include "test_import.moc"
