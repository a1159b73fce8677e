/*
 * Checks the byte stream that labelBytes builds for models made with the helper's defaults, whose
 * element records sit between a D11 line and an STX j footer, on every engine from addEngineRows.
 * Each test builds a store holding product 1, adds a model and its elements through the support
 * helpers, and compares either the whole stream or the record lines that records() cuts out. The
 * tests cover the worked example, the unit and copy-count lines, each element kind, field data
 * read by name with types and masks, the stored order of elements, and an older store brought up
 * to date by upgradeShared. Copy counts that the footer cannot hold must raise StoreError with
 * msgQuantidadeInvalida.
 */
#include "labels/Imprimeetiqueta.h"
#include "store/schema/SchemaVersion.h"
#include "store/sql/StoreError.h"
#include "support/LabelRows.h"
#include "support/TestStore.h"

#include <QTest>

using store::Engine;
using testsupport::addLabelElement;
using testsupport::addLabelModel;
using testsupport::insertRow;

namespace {

// A null QVariant, for columns that should hold no value.
QVariant null()
{
    return QVariant();
}

// The one text element of the worked example: font 2, both multipliers 1, at 5/30.
QVariantMap textElement(const QVariant& literal)
{
    // With no model offsets, Vertical 5 and Horizontal 30 appear in each record as the 0005 and
    // 0030 of 121100000050030.
    return {{"operacao", 0},      {"Orientacao", 0},   {"fonte", "2"},     {"MultiplicadorH", 1},
            {"MultiplicadorV", 1}, {"SubFonte", 0},     {"Vertical", 5},    {"Horizontal", 30},
            {"dado_fonte", 0},     {"dado_literal", literal}};
}

// A product whose fields the elements print; codigo 1.
void addProduct(store::Database& banco)
{
    // Each column feeds one fieldData case: descricao as plain text, marca null, balanca boolean,
    // venda with decimals, and a date.
    insertRow(banco, "produtos",
              {{"codigo", 1},
               {"descricao", "CAFE TORRADO 500G"},
               {"barra", "7891234567895"},
               {"venda", 1234.5},
               {"balanca", true},
               {"marca", null()},
               {"data_ultima_compra", QDate(2026, 3, 5)}});
}

// The record lines: what lies between "D11" and the footer.
QList<QByteArray> records(const QByteArray& stream)
{
    // Splitting on LF alone leaves each line its CR, so records written with CR CR LF end in
    // "\r\r".
    QList<QByteArray> lines = stream.split('\n');
    // Records start on the line after D11 and stop before the footer's STX j line.
    const qsizetype from = lines.indexOf("D11\r") + 1;
    const qsizetype to = lines.indexOf("\x02j\r\r");
    return lines.mid(from, to - from);
}

// One label of model 1 for product 1, unless a copy count is given.
QByteArray print(store::Database& banco, int copias = 1)
{
    return labels::labelBytes(banco, {1, 1, copias, std::nullopt});
}

}  // namespace

class ScriptStreamTest : public QObject {
    Q_OBJECT
private slots:
    void workedExample_data() { testsupport::addEngineRows(); }
    void workedExample()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        addProduct(store.banco());
        addLabelModel(store.banco(), 1, {{"ETQ_PY", 10}, {"ETQ_PX", 20}});
        addLabelElement(store.banco(), 1, textElement("ABC"));
        // ETQ_PY 10 and ETQ_PX 20 shift the element's 5 and 30 to the 0015 and 0050 of its record.
        QCOMPARE(print(store.banco()), QByteArray("\x02L\r\r\n\x02m\r\r\nH12\r\nD11\r\n121100000150050ABC\r\r\n"
                                                  "\x02j\r\r\nQ0001\r\r\nE\r\r\n\x02" "f220\r\r\n\x02Q\r\r\n"));
    }

    void unitsAndCopies_data() { testsupport::addEngineRows(); }
    void unitsAndCopies()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        addProduct(store.banco());
        const struct {
            QVariant unidade;
            QByteArray secondLine;  // the line after STX L
        } units[] = {{0, "\x02m\r\r"}, {1, "\x02n\r\r"}, {2, "\x02n\r\r"}, {3, "\x02m\r\r"}, {4, "H12\r"}};
        int codigo = 0;
        for (const auto& u : units) {
            addLabelModel(store.banco(), ++codigo, {{"ETQ_Unidade", u.unidade}});
            // Each unit gets its own model, codigo 1 to 5, and 12 copies must show as Q0012.
            const QByteArray stream = labels::labelBytes(store.banco(), {codigo, 1, 12, std::nullopt});
            QCOMPARE(stream.split('\n').at(1), u.secondLine);
            QVERIFY(stream.contains("\r\nQ0012\r\r\n"));
        }
        // The temperature goes as stored, with no CR of its own.
        addLabelModel(store.banco(), 9, {{"ETQ_Temperatura", null()}});
        // A null ETQ_Temperatura leaves a bare H on its line.
        QVERIFY(labels::labelBytes(store.banco(), {9, 1, 9999, std::nullopt}).contains("\r\nH\r\nD11\r\n"));
        // 9999 copies are accepted and written in full in Q9999.
        QVERIFY(labels::labelBytes(store.banco(), {9, 1, 9999, std::nullopt}).contains("\r\nQ9999\r\r\n"));

        // 12345, 10000 and 0 are each refused, which fits the four digits of the Q field, and each
        // must raise StoreError with msgQuantidadeInvalida.
        for (int refused : {12345, 10000, 0}) {
            try {
                labels::labelBytes(store.banco(), {1, 1, refused, std::nullopt});
                QFAIL("a quantity the printer cannot count was taken");
            } catch (const store::StoreError& e) {
                QCOMPARE(e.message(), labels::msgQuantidadeInvalida);
            }
        }
    }

    void elementRecords_data() { testsupport::addEngineRows(); }
    void elementRecords()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        addProduct(store.banco());
        addLabelModel(store.banco(), 1, {});
        // The slice starts at the 1-based pinicio and is pfim minus pinicio characters wide,
        // padded with spaces. So 3,6 gives CDE, and 1,20 gives ABCDEFG plus 12 spaces, 19 in all.
        // With pfim before pinicio, as in 6,3, the whole text prints.
        auto cut = [](int pinicio, int pfim) {
            QVariantMap e = textElement("ABCDEFG");
            e.insert("dado_pinicio", pinicio);
            e.insert("dado_pfim", pfim);
            return e;
        };
        addLabelElement(store.banco(), 1, cut(3, 6));
        addLabelElement(store.banco(), 1, cut(6, 3));
        addLabelElement(store.banco(), 1, cut(1, 20));
        addLabelElement(store.banco(), 1,
                        {{"operacao", 1}, {"TipoBarras", 0}, {"LarguraBarraFina", 2}, {"Vertical", 40},
                         {"Horizontal", 7}, {"dado_fonte", 0}, {"dado_literal", "7891234567895"}});
        addLabelElement(store.banco(), 1,
                        {{"operacao", 1}, {"TipoBarras", 4}, {"LarguraBarraLarga", 3}, {"LarguraBarraFina", 1},
                         {"AlturaCodBarras", 70}, {"Orientacao", 3}, {"dado_literal", "A1"}});
        addLabelElement(store.banco(), 1,
                        {{"operacao", 2}, {"Vertical", 1}, {"Horizontal", 2}, {"Largura", 380}, {"Altura", 240},
                         {"EspessuraHorizontal", 4}});
        // A length of 12345 appears as its last four digits, L2345.
        addLabelElement(store.banco(), 1, {{"operacao", 3}, {"Vertical", 120}, {"Largura", 12345}});
        // An operacao of 7 yields no record, so eight elements give seven lines and NUNCA never
        // prints.
        addLabelElement(store.banco(), 1, {{"operacao", 7}, {"dado_literal", "NUNCA"}});
        QCOMPARE(records(print(store.banco())),
                 (QList<QByteArray>{"121100000050030CDE\r\r",
                                    "121100000050030ABCDEFG\r\r",
                                    "121100000050030ABCDEFG            \r\r",
                                    "1F5209000400007" "7891234567895\r\r",
                                    "4E3107000000000A1\r\r",
                                    "1X1100000010002B03800240004003\r\r",
                                    "1X1100001200000L2345003\r\r"}));
    }

    // Fields are read from the row by name: null, boolean, masks, a field that is not there.
    void fieldData_data() { testsupport::addEngineRows(); }
    void fieldData()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        auto& banco = store.banco();
        addProduct(banco);
        addLabelModel(banco, 1, {});
        // Null and absent columns print empty, as do DataType 9 and dado_fonte 4; DataType 3
        // prints True; the number masks use a comma for decimals (1.234,50); dd/mm/yy gives
        // 05/03/26.
        const struct {
            int fonte;
            const char* dado;
            int dataType;
            const char* mascara;
            QByteArray printed;
        } cases[] = {
            {1, "descricao", 0, "", "CAFE TORRADO 500G"},
            {1, "marca", 0, "", ""},
            {1, "balanca", 3, "", "True"},
            {1, "venda", 1, "#,##0.00", "1.234,50"},
            {1, "venda", 2, "R$ 0.000", "R$ 1234,500"},
            {1, "data_ultima_compra", 4, "dd/mm/yy", "05/03/26"},
            {1, "naoexiste", 0, "", ""},
            {1, "descricao", 9, "", ""},
            {4, "descricao", 0, "", ""},
        };
        int campo = 0;
        for (const auto& c : cases) {
            // Field numbers 1 to 9 each name one column and its DataType in etiq2.
            insertRow(banco, "etiq2", {{"codigo", ++campo}, {"dado", c.dado}, {"DataType", c.dataType}});
            QVariantMap e = textElement(null());
            e.insert("dado_fonte", c.fonte);
            e.insert("dado_campo", campo);
            e.insert("dado_mascara", c.mascara);
            addLabelElement(banco, 1, e);
        }
        const QList<QByteArray> lines = records(print(banco));
        // Each case writes a record even when its text is empty, so the line count equals the case
        // count.
        QCOMPARE(lines.size(), qsizetype(std::size(cases)));
        for (qsizetype i = 0; i < lines.size(); ++i)
            QCOMPARE(lines.at(i), "121100000050030" + cases[i].printed + "\r\r");
    }

    // Elements print in the order they were stored, also after one of them changed
    // (the server moves a changed row to the end of its table).
    void storedOrder_data() { testsupport::addEngineRows(); }
    void storedOrder()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        addProduct(store.banco());
        addLabelModel(store.banco(), 1, {});
        for (const char* literal : {"UM", "DOIS", "TRES"})
            addLabelElement(store.banco(), 1, textElement(literal));
        // The changed element must still print first.
        store.banco().exec("update etiq1 set dado_literal='PRIMEIRO' where dado_literal='UM'");
        const QList<QByteArray> lines = records(print(store.banco()));
        QCOMPARE(lines, (QList<QByteArray>{"121100000050030PRIMEIRO\r\r", "121100000050030DOIS\r\r",
                                           "121100000050030TRES\r\r"}));
    }

    // A store made before elements had their order column gets it, numbered as its rows
    // printed, and new elements go after them.
    void olderStore_data() { testsupport::addEngineRows(); }
    void olderStore()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        auto& banco = store.banco();
        // Turns the store back into one without etiq1.item: first the trigger, and per engine its
        // function or index, then the column.
        if (engine == Engine::PostgreSQL) {
            banco.exec("drop trigger etiq1_item_autoinc on etiq1");
            banco.exec("drop function etiq1_item_autoinc()");
        } else {
            banco.exec("drop trigger etiq1_item_autoinc");
            banco.exec("drop index etiq1_numero_item");
        }
        banco.exec("alter table etiq1 drop column item");
        addProduct(banco);
        addLabelModel(banco, 1, {});
        for (const char* literal : {"UM", "DOIS"})
            addLabelElement(banco, 1, textElement(literal));

        // Drops the schema version table as well, so upgradeShared starts from a store with no
        // record of its version.
        banco.exec("drop table versao_esquema");  // made before the record began
        // The first call restores item, numbered in the order the rows printed; the second must
        // find nothing left to do.
        store::upgradeShared(banco);
        store::upgradeShared(banco);  // a second start finds it done
        // An element added after the upgrade must print after the two existing ones.
        addLabelElement(banco, 1, textElement("TRES"));
        QCOMPARE(records(print(banco)), (QList<QByteArray>{"121100000050030UM\r\r", "121100000050030DOIS\r\r",
                                                           "121100000050030TRES\r\r"}));
    }
};

QTEST_GUILESS_MAIN(ScriptStreamTest)
#include "test_script_stream.moc"
