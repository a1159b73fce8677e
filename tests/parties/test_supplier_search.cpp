/*
 * Checks how PartyList searches, orders and positions rows from the cliente table, and how
 * partyFilterCondition turns a PartyFilter into an SQL condition. addParties seeds five fixed rows
 * through the Insert builder. codes reads the code column of whatever the list currently shows, so
 * every check compares codes in display order. Typed text either positions the list on a name that
 * begins with it or becomes the word filter built by textFilter. setFiltro and setOrdem change
 * what the next codes() call returns.
 */
#include "parties/search/PartyFilter.h"
#include "parties/search/PartyList.h"
#include "store/sql/Database.h"
#include "store/sql/Assignments.h"
#include "support/TestStore.h"

#include <QTest>

using namespace parties::search;
using store::Engine;

namespace {

// Mirrors the seeded columns; fromUtf8 turns a null pointer into a null QString for the text
// columns.
struct Party {
    int codigo;
    const char* nome;
    const char* fantasia;
    const char* cidade;
    const char* contato;
    const char* cnpj;
    bool cliente;
    bool fornecedor;
    const char* obs;
};

// The rows overlap on purpose: SILVA appears in rows 1, 2 and 5 (as SILVANA), CANOAS in rows 2 and
// 4, joao in row 1's contato and in the names of rows 2 and 5, and row 3 has no document and both
// flags set.
const Party parties[] = {
    {1, "MARIA DA SILVA", "MERCADO MARIA", "PORTO ALEGRE", "joao", "529.982.247-25", true, false, "paga em dia"},
    {2, "JOAO SILVA", nullptr, "CANOAS", nullptr, "11222333000181", false, true, nullptr},
    {3, "D'ÁVILA DISTRIBUIDORA", "DAVILA", "PELOTAS", "ana", nullptr, true, true, "Atende SÁBADO"},
    {4, "ABC TINTAS", "ABCOLOR", "CANOAS", nullptr, "12.345.678/0001-95", false, true, nullptr},
    {5, "SILVANA JOAO", nullptr, nullptr, nullptr, nullptr, true, false, nullptr},
};

void addParties(store::Database& banco)
{
    for (const Party& p : parties) {
        banco.exec(store::sql::Insert(QStringLiteral("cliente"))
                       .integer(QStringLiteral("codigo"), p.codigo)
                       .text(QStringLiteral("nome"), QString::fromUtf8(p.nome))
                       .text(QStringLiteral("fantasia"), QString::fromUtf8(p.fantasia))
                       .text(QStringLiteral("cidade"), QString::fromUtf8(p.cidade))
                       .text(QStringLiteral("contato"), QString::fromUtf8(p.contato))
                       .text(QStringLiteral("cnpj"), QString::fromUtf8(p.cnpj))
                       .flag(QStringLiteral("cliente"), p.cliente)
                       .flag(QStringLiteral("fornecedor"), p.fornecedor)
                       .text(QStringLiteral("obs"), QString::fromUtf8(p.obs))
                       .statement());
    }
}

// Collects the code column of rows("codigo") in list order, so comparing the result checks order
// as well as membership.
QList<int> codes(const PartyList& lista)
{
    QList<int> found;
    for (const QSqlRecord& r : lista.rows(QStringLiteral("codigo")))
        found << r.value(0).toInt();
    return found;
}

}  // namespace

class SupplierSearchTest : public QObject {
    Q_OBJECT
private slots:
    void patternRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pattern");
        // Each word gets a trailing star and the whole text is wrapped in %. A star inside a word
        // moves to its end (AB*C gives %ABC*%), and a trailing star or blank adds no second star.
        QTest::newRow("words") << "JOAO SILVA" << "%JOAO* SILVA*%";
        QTest::newRow("star inside") << "AB*C" << "%ABC*%";
        QTest::newRow("trailing star") << "MAR*" << "%MAR*%";
        QTest::newRow("trailing blank") << "MAR " << "%MAR*%";
    }
    void patternRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, pattern);
        const store::sql::Condition c = PartyList::textFilter(typed);
        // The same pattern is bound seven times, once per searched column; the SQL joins
        // textsearch tests with or, starting at nome and ending at endereco.
        QCOMPARE(c.values.size(), 7);
        QCOMPARE(c.values.first().toString(), pattern);
        QVERIFY(c.sql.startsWith(QStringLiteral("(textsearch(?, nome)) or ")));
        QVERIFY(c.sql.endsWith(QStringLiteral(" (textsearch(?, endereco))")));
    }

    void typingPositionsOrFilters_data() { testsupport::addEngineRows(); }
    void typingPositionsOrFilters()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        addParties(s.banco());
        PartyList lista(s.banco());

        // A name begins with it: positioned there, nothing filtered.
        QCOMPARE(lista.busca(QStringLiteral("MAR")).value_or(0), 1);
        QVERIFY(lista.filtro().sql.isEmpty());
        QCOMPARE(lista.busca(QStringLiteral("D'Á")).value_or(0), 3);
        // linha gives a code's row index in the current order; with names sorted, code 3 sits at
        // index 1.
        QCOMPARE(lista.linha(3), 1);  // ABC, D'ÁVILA, JOAO, MARIA, SILVANA

        // Otherwise the word pattern over the listed columns.
        const struct {
            const char* typed;
            QList<int> found;
        } cases[] = {
            {"LVA", {2, 1, 5}},    // part of a word, in name order
            {"SIL JO", {2, 5}},    // every word, in any order, in one column
            {"CANOAS", {4, 2}},    // by city
            {"AVILA", {3}},        // accents and the quote do not count
            {"COLOR", {4}},        // the trade name
            {"X' OR '1'='1", {}},
        };
        // None of these texts begins a name, so busca returns no position and filters instead. For
        // SIL JO, row 1 is left out because SILVA is in its name but joao only in its contato, and
        // every word must be in one column. The quoted text matches no row.
        for (const auto& c : cases) {
            QVERIFY2(!lista.busca(QString::fromUtf8(c.typed)), c.typed);
            QVERIFY2(codes(lista) == c.found, c.typed);
        }

        // Empty text: no filter.
        QVERIFY(!lista.busca(QString()));
        QCOMPARE(codes(lista).size(), 5);
    }

    void ordersAndRows_data() { testsupport::addEngineRows(); }
    void ordersAndRows()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        addParties(s.banco());
        PartyList lista(s.banco());
        // Default order is by name: ABC (4), D'ÁVILA (3), JOAO (2), MARIA (1), SILVANA (5).
        QCOMPARE(codes(lista), (QList<int>{4, 3, 2, 1, 5}));
        lista.setOrdem(Ordem::Codigo);
        QCOMPARE(codes(lista), (QList<int>{1, 2, 3, 4, 5}));
        // In code order, code 4 sits at index 3.
        QCOMPARE(lista.linha(4), 3);
        lista.setOrdem(Ordem::Cnpj);
        QCOMPARE(codes(lista).first(), 3);  // no document first
        // Under any order, linha must agree with the code's index in the listed rows.
        QCOMPARE(lista.linha(4), codes(lista).indexOf(4));
        lista.setFiltro(PartyList::textFilter(QStringLiteral("CANOAS")));
        // With the CANOAS filter only codes 2 and 4 are listed, so linha gives -1 for code 1,
        // which is not shown.
        QCOMPARE(lista.linha(1), -1);
        QCOMPARE(lista.linha(4), codes(lista).indexOf(4));
        // setFiltro also accepts raw SQL text; codigo<0 matches no row.
        lista.setFiltro(QStringLiteral("codigo<0"));
        QVERIFY(codes(lista).isEmpty());
    }

    void filterClauses_data() { testsupport::addEngineRows(); }
    void filterClauses()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        addParties(s.banco());
        PartyList lista(s.banco());
        lista.setOrdem(Ordem::Codigo);

        // Starts from a default PartyFilter and lets the lambda fill it, so each case sets only
        // the fields it names.
        const auto filtro = [](auto fill) {
            PartyFilter f;
            fill(f);
            return f;
        };
        // All set fields must hold together. nome and cidade match at the start (JOAO finds 2 but
        // not 5), contato ignores case, obs matches anywhere (DIA in paga em dia), and the
        // expression still finds row 5, whose other columns are null.
        const struct {
            const char* name;
            PartyFilter f;
            QList<int> found;
        } cases[] = {
            {"nothing", {}, {1, 2, 3, 4, 5}},
            {"name begins", filtro([](PartyFilter& f) { f.nome = QStringLiteral("JOAO"); }), {2}},
            {"name and trade name both apply",
             filtro([](PartyFilter& f) { f.nome = QStringLiteral("MARIA"); f.fantasia = QStringLiteral("DAV"); }),
             {}},
            {"contact in lower case", filtro([](PartyFilter& f) { f.contato = QStringLiteral("an"); }), {3}},
            {"city", filtro([](PartyFilter& f) { f.cidade = QStringLiteral("CAN"); }), {2, 4}},
            {"notes", filtro([](PartyFilter& f) { f.obs = QStringLiteral("DIA"); }), {1}},
            {"expression over null columns",
             filtro([](PartyFilter& f) { f.expressao = QStringLiteral("SILVANA"); }), {5}},
            {"expression and notes both apply",
             filtro([](PartyFilter& f) { f.expressao = QStringLiteral("DAVILA"); f.obs = QStringLiteral("DIA"); }),
             {}},
            {"a quote is a character", filtro([](PartyFilter& f) { f.nome = QStringLiteral("D'"); }), {3}},
            {"customers", filtro([](PartyFilter& f) { f.clientes = Escolha::Sim; }), {1, 3, 5}},
            {"not suppliers", filtro([](PartyFilter& f) { f.fornecedores = Escolha::Nao; }), {1, 5}},
            {"suppliers in CANOAS",
             filtro([](PartyFilter& f) { f.fornecedores = Escolha::Sim; f.cidade = QStringLiteral("CANOAS"); }),
             {2, 4}},
        };
        for (const auto& c : cases) {
            // Each condition is installed on the list, which is in code order, so found is written
            // in code order.
            lista.setFiltro(partyFilterCondition(c.f));
            QVERIFY2(codes(lista) == c.found, c.name);
        }
        // The SQL is fixed exactly: a codigo>0 guard, then fantasia, nome and the cliente flag
        // joined by " and ", with text bound as parameters against upper(column). The double space
        // after codigo>0 is part of the expected text.
        QCOMPARE(partyFilterCondition(filtro([](PartyFilter& f) {
                     f.nome = QStringLiteral("A");
                     f.fantasia = QStringLiteral("B");
                     f.clientes = Escolha::Nao;
                 })).sql,
                 QStringLiteral("codigo>0  and upper(fantasia) like ? and upper(nome) like ? and cliente=false"));
    }
};

QTEST_MAIN(SupplierSearchTest)
#include "test_supplier_search.moc"
