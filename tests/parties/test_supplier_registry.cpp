/*
 * Tests the party registry on each store engine. It covers saving a record with salvacli and
 * reading it back with readParty, the notes file kept under the data folder, document lookups and
 * formatting, and contact rows. Each engine-driven slot builds a fresh TestStore from its engine
 * row, so no slot sees another slot's rows. Saves that reach the web service point
 * PartyServices.ws at a local HttpTestServer, and the test decodes the recorded body back into
 * request text. The contact slots open a second connection on the same store to act as two
 * workstations.
 */
#include "parties/registry/CamposCliente.h"
#include "parties/registry/Contatos.h"
#include "parties/registry/DocumentoCliente.h"
#include "parties/registry/NotasCliente.h"
#include "parties/registry/Salvacli.h"
#include "store/net/FormBody.h"
#include "store/sql/Database.h"
#include "store/sql/StoreError.h"
#include "support/HttpTestServer.h"
#include "support/PartyServices.h"
#include "support/TestStore.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace parties::registry;
using store::Engine;

namespace {

// Builds a PartyRecord holding only nome and cnpj; when cnpj is omitted, an empty string is still
// inserted under that key rather than the key being left out.
PartyRecord ficha(const QString& nome, const QString& cnpj = {})
{
    PartyRecord f;
    f.campos.insert(QStringLiteral("nome"), nome);
    f.campos.insert(QStringLiteral("cnpj"), cnpj);
    return f;
}

// Path of a party's notes file: documentos/obscli_<codigo>.txt under the store's data folder, so
// code 123 gives documentos/obscli_123.txt.
QString notesFile(testsupport::TestStore& s, int codigo)
{
    return QDir(s.dm().pastadados()).filePath(QStringLiteral("documentos/obscli_%1.txt").arg(codigo));
}

}  // namespace

class SupplierRegistryTest : public QObject {
    Q_OBJECT
private slots:
    void newPartyTakesItsCodeAndIdentifier_data() { testsupport::addEngineRows(); }
    void newPartyTakesItsCodeAndIdentifier()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        // With the stored sequence at 122, the new party is expected to take code 123, one past
        // it.
        s.banco().exec(QStringLiteral("update sistema set filial=1, CLI_Numero_sequencial=122"));
        testsupport::HttpTestServer servico;
        // The canned OK answer lets the registration call succeed, so the checks below look only
        // at what the service received.
        servico.answer("<tvx><resp><status>OK</status><codigo>9</codigo></resp></tvx>");
        PartyServices sv = testsupport::localPartyServices(s);
        sv.ws = {QStringLiteral("127.0.0.1"), servico.port(), QStringLiteral("ABCDE")};

        PartyRecord f = ficha(QStringLiteral("JOSE D'ÁVILA"), QStringLiteral("11.222.333/0001-81"));
        f.campos.insert(QStringLiteral("uf"), QStringLiteral("RS"));
        // 31/02 is rejected, so the saved date comes from agora and reads back as 04/03/2026
        // below.
        f.datacadastro = QStringLiteral("31/02/2024");  // not a date: today
        f.fornecedor = true;
        f.cliente = false;
        f.obs = QStringLiteral("linha 1\nlinha 2");
        const QDateTime agora(QDate(2026, 3, 4), QTime(10, 20, 30));
        // Passing agora fixes both the registration date and data_alteracao, so they can be
        // compared with exact values.
        const Salvo salvo = salvacli(s.banco(), f, sv, agora);

        QCOMPARE(salvo.codigo, 123);
        QVERIFY(salvo.obsGravada);
        // salvacli writes the generated identifier back into f, and the same value must then be
        // read from the stored row.
        QCOMPARE(f.campo(QStringLiteral("id")), QStringLiteral("5401000001236"));
        const auto lida = readParty(s.banco(), 123);
        QVERIFY(lida);
        QCOMPARE(lida->campo(QStringLiteral("nome")), QStringLiteral("JOSE D'ÁVILA"));
        QCOMPARE(lida->campo(QStringLiteral("id")), QStringLiteral("5401000001236"));
        QCOMPARE(lida->datacadastro, QStringLiteral("04/03/2026"));
        QVERIFY(lida->fornecedor && !lida->cliente && !lida->alerta);
        // Fields never set, such as dtnascim and fantasia, must be stored as null, not as empty
        // text, and data_alteracao holds agora's date in ISO form.
        QVERIFY(s.banco().exists(QStringLiteral("select 1 from cliente where codigo=123 and dtnascim is null and "
                                                 "fantasia is null and data_alteracao='2026-03-04'")));
        // The note reads back with \n line ends, while the file on disk holds \r\n, as the raw
        // bytes below show.
        QCOMPARE(readPartyNote(sv.acesso, 123), f.obs);
        QFile raw(notesFile(s, 123));
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QCOMPARE(raw.readAll(), QByteArray("linha 1\r\nlinha 2"));

        // The saved party went to the maker's service.
        QVERIFY(servico.waitForRequests(1));
        // The request body is form-encoded; decodeForm turns it back into request text so the tag
        // sequence can be matched.
        const QString enviado = store::net::decodeForm(servico.requests().first().body);
        QVERIFY(enviado.contains(QStringLiteral("<tpreq>CADPART</tpreq><cnpj>11.222.333/0001-81</cnpj>")));

        // Edited: the same row changes, the identifier stays.
        f.campos.insert(QStringLiteral("fantasia"), QStringLiteral("DAVILA"));
        // Saving again with empty notes must leave the stored note empty, as the last check shows.
        f.obs.clear();
        // The second save must land on row 123 rather than add a party; the row count of 1
        // confirms this.
        QCOMPARE(salvacli(s.banco(), f, sv, agora).codigo, 123);
        QCOMPARE(s.banco().scalar(QStringLiteral("select count(*) from cliente")).toInt(), 1);
        QCOMPARE(readParty(s.banco(), 123)->campo(QStringLiteral("fantasia")), QStringLiteral("DAVILA"));
        QCOMPARE(readPartyNote(sv.acesso, 123), QString());
    }

    // A refused statement leaves no notes file behind.
    void refusedSaveWritesNoNotes_data() { testsupport::addEngineRows(); }
    void refusedSaveWritesNoNotes()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        // Row 5 already exists and the sequence stands at 4, so the next code collides with it and
        // salvacli throws StoreError.
        s.banco().exec(QStringLiteral("insert into cliente(codigo,nome) values(5,'OUTRO')"));
        s.banco().exec(QStringLiteral("update sistema set CLI_Numero_sequencial=4"));
        PartyRecord f = ficha(QStringLiteral("NOVO"));
        f.obs = QStringLiteral("nota");
        QVERIFY_THROWS_EXCEPTION(store::StoreError, salvacli(s.banco(), f, testsupport::localPartyServices(s)));
        // After the failed save there is no obscli_5.txt, and the existing row 5 keeps its name.
        QVERIFY(!QFile::exists(notesFile(s, 5)));
        QCOMPARE(s.banco().scalar(QStringLiteral("select nome from cliente where codigo=5")).toString(),
                 QStringLiteral("OUTRO"));
    }

    void duplicateDocumentStoredEitherWay_data() { testsupport::addEngineRows(); }
    void duplicateDocumentStoredEitherWay()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        // One row stores a punctuated CNPJ and the other an unpunctuated CPF, so each lookup has
        // to match the typed form against the stored form in both directions.
        s.banco().exec(QStringLiteral("insert into cliente(codigo,nome,cnpj) values(1,'PONTUADO','11.222.333/0001-81')"));
        s.banco().exec(QStringLiteral("insert into cliente(codigo,nome,cnpj) values(2,'NU','52998224725')"));
        // Each case gives the typed document, the code to exclude (0 for none) and the expected
        // code. The punctuated CNPJ with exceto 1 finds nothing because its only match is row 1
        // itself; 13 digits and empty text match no row.
        const struct {
            const char* typed;
            int exceto;
            int found;  // 0: none
        } cases[] = {
            {"11222333000181", 0, 1},   {"11.222.333/0001-81", 0, 1}, {"11.222.333/0001-81", 1, 0},
            {"529.982.247-25", 0, 2},   {"52998224725", 2, 0},        {"1122233300018", 0, 0},
            {"", 0, 0},
        };
        // value_or(0) turns "no party found" into 0 so it compares with found.
        for (const auto& c : cases)
            QVERIFY2(partyWithDocument(s.banco(), QString::fromLatin1(c.typed), c.exceto).value_or(0) == c.found,
                     c.typed);
    }

    void documentFields()
    {
        // A valid 11-digit CPF gets its punctuation, an already punctuated CNPJ is kept, empty
        // input stays empty, and a wrong check digit (…82) or a 9-digit input gives no value.
        QCOMPARE(punctuatedDocument(QStringLiteral("52998224725")), QStringLiteral("529.982.247-25"));
        QCOMPARE(punctuatedDocument(QStringLiteral("11.222.333/0001-81")), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(punctuatedDocument(QString()), QString());
        QVERIFY(!punctuatedDocument(QStringLiteral("11222333000182")));
        QVERIFY(!punctuatedDocument(QStringLiteral("123456789")));
        const QString cnpj = QStringLiteral("11.222.333/0001-81");
        // The state is needed: with SP the 12 digits are accepted and grouped in threes, while
        // without a state, or with the last digit changed, formattedIe gives no value.
        QCOMPARE(formattedIe(QStringLiteral("110042490114"), cnpj, QStringLiteral("SP")),
                 QStringLiteral("110.042.490.114"));
        QVERIFY(!formattedIe(QStringLiteral("110042490114"), cnpj, QString()));
        QVERIFY(!formattedIe(QStringLiteral("110042490115"), cnpj, QStringLiteral("SP")));
        // Not checked for a CPF.
        QCOMPARE(formattedIe(QStringLiteral("1234"), QStringLiteral("529.982.247-25"), QString()), QStringLiteral("1234"));
    }

    void contacts_data() { testsupport::addEngineRows(); }
    void contacts()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        auto& banco = s.banco();
        // Contato fields are positional; the reads below show the first is nome, the third
        // telefone and the fourth email.
        QCOMPARE(writeContact(banco, 7, {QStringLiteral("ANA D'ÁVILA"), QStringLiteral("COMPRAS"), QString(), {}, {}}),
                 Gravacao::Gravado);
        QCOMPARE(writeContact(banco, 7, {QString(), QString(), QStringLiteral("5133334444"), {}, {}}), Gravacao::Gravado);
        QCOMPARE(writeContact(banco, 8, {QStringLiteral("OUTRA"), {}, {}, {}, {}}), Gravacao::Gravado);
        // Rows with a name or a phone are written, but one with neither is refused with FaltaDados
        // even though it has other fields filled.
        QCOMPARE(writeContact(banco, 7, {QString(), QStringLiteral("SEM NOME"), QString(), QStringLiteral("a@b"), {}}),
                 Gravacao::FaltaDados);

        // Only party 7's rows are listed, and the name-only contact comes before the phone-only
        // one.
        QList<Contato> lista = contatos(banco, 7);
        QCOMPARE(lista.size(), 2);
        QCOMPARE(lista.at(0).nome, QStringLiteral("ANA D'ÁVILA"));
        QCOMPARE(lista.at(1).telefone, QStringLiteral("5133334444"));

        Contato editado = lista.at(0);
        editado.email = QStringLiteral("ana@loja.com");
        // Passing the row as read in the fourth argument makes the write update that row instead
        // of adding a contact.
        QCOMPARE(writeContact(banco, 7, editado, lista.at(0)), Gravacao::Gravado);
        QVERIFY(deleteContact(banco, 7, lista.at(1)));
        lista = contatos(banco, 7);
        QCOMPARE(lista.size(), 1);
        QCOMPARE(lista.at(0).email, QStringLiteral("ana@loja.com"));
        QCOMPARE(contatos(banco, 8).size(), 1);
    }

    // Two workstations on one party's contacts: what was read is changed or deleted only
    // while it is still there as read, and only under its own party.
    void contactsChangedElsewhere_data() { testsupport::addEngineRows(); }
    void contactsChangedElsewhere()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        // openAgain gives a second connection to the same store, so w1 and w2 can act as two
        // workstations.
        auto outra = s.openAgain();
        store::Database& w1 = s.banco();
        store::Database& w2 = outra->banco();
        const Contato ana{QStringLiteral("ANA"), QStringLiteral("COMPRAS"), QStringLiteral("5133334444"), {}, {}};
        QCOMPARE(writeContact(w1, 7, ana), Gravacao::Gravado);
        // Party 8 gets a contact with identical values, so the later checks can show that matching
        // values alone do not pick a row: the party has to match as well.
        QCOMPARE(writeContact(w1, 8, ana), Gravacao::Gravado);  // the same values, another party
        const Contato lidoW1 = contatos(w1, 7).at(0);
        const Contato lidoW2 = contatos(w2, 7).at(0);

        Contato maria = ana;
        maria.nome = QStringLiteral("ANA MARIA");
        // w2 edits first from its own read copy, so w1's copy no longer matches the stored row.
        QCOMPARE(writeContact(w2, 7, maria, lidoW2), Gravacao::Gravado);
        Contato paula = ana;
        paula.nome = QStringLiteral("ANA PAULA");
        // w1's stale copy therefore gives Mudou on edit and false on delete, and the row keeps
        // w2's ANA MARIA.
        QCOMPARE(writeContact(w1, 7, paula, lidoW1), Gravacao::Mudou);
        QVERIFY(!deleteContact(w1, 7, lidoW1));
        QCOMPARE(contatos(w1, 7).size(), 1);
        QCOMPARE(contatos(w1, 7).at(0).nome, QStringLiteral("ANA MARIA"));

        // Another party's row, even at the address read, is not this party's contact.
        const Contato daOutra = contatos(w1, 8).at(0);
        // daOutra is party 8's row; used under party 7 it neither deletes nor edits anything, and
        // party 8 keeps ANA.
        QVERIFY(!deleteContact(w1, 7, daOutra));
        QCOMPARE(writeContact(w1, 7, paula, daOutra), Gravacao::Mudou);
        QCOMPARE(contatos(w1, 8).at(0).nome, QStringLiteral("ANA"));

        // Read again, the edit and the deletion go through.
        QCOMPARE(writeContact(w1, 7, paula, contatos(w1, 7).at(0)), Gravacao::Gravado);
        QCOMPARE(contatos(w2, 7).at(0).nome, QStringLiteral("ANA PAULA"));
        QVERIFY(deleteContact(w1, 7, contatos(w1, 7).at(0)));
        QVERIFY(contatos(w2, 7).isEmpty());
        QCOMPARE(contatos(w2, 8).size(), 1);
    }
};

// Runs every private slot; each slot that has a _data companion runs once per row it adds.
QTEST_MAIN(SupplierRegistryTest)
#include "test_supplier_registry.moc"
