#include "labels/Imprimeetiqueta.h"
#include "store/sql/StoreError.h"
#include "support/LabelRows.h"
#include "support/TestStore.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QTest>

using store::Engine;

namespace {

// The languages a component-mode model may name, by ETQ_Modelo, and their golden files.
const struct {
    int modelo;
    const char* golden;
} languages[] = {{1, "ppla.prn"}, {2, "pplb.prn"}, {3, "zpl.prn"}, {4, "epl2.prn"}, {5, "esclabel.prn"}, {6, "tspl.prn"}};

QString goldenPath(const char* name)
{
    return QStringLiteral(TALVORA_FIXTURES "/labels/") + QLatin1String(name);
}

// A 40 x 25 mm model in tenths of a millimetre at 203 dpi, code page 850, with one element
// of each kind: a product's description, its barcode, a box and a line.
void addModel(store::Database& banco, int modelo)
{
    testsupport::addLabelModel(banco, modelo,
                               {{"ETQ_Impressao_por_Script", false}, {"ETQ_Modelo", modelo}, {"ETQ_Unidade", 3},
                                {"ETQ_Temperatura", 10}, {"ETQ_Velocidade", 3}, {"ETQ_PaginaDeCodigo", 2},
                                {"ETQ_Avanco", 0}, {"ETQ_BackFeed", true}, {"ETQ_DPI", 0}, {"ETQ_MargemEsquerda", 20},
                                {"ETQ_Origem", 1}, {"ETQ_PY", 5}, {"ETQ_PX", 10}});
    testsupport::addLabelElement(banco, modelo,
                                 {{"operacao", 0}, {"Orientacao", 0}, {"fonte", "2"}, {"MultiplicadorH", 1},
                                  {"MultiplicadorV", 2}, {"SubFonte", 0}, {"Vertical", 180}, {"Horizontal", 20},
                                  {"dado_fonte", 1}, {"dado_campo", 1}, {"dado_pinicio", 1}, {"dado_pfim", 21}});
    testsupport::addLabelElement(banco, modelo,
                                 {{"operacao", 1}, {"Orientacao", 0}, {"TipoBarras", 0}, {"LarguraBarraLarga", 3},
                                  {"LarguraBarraFina", 1}, {"AlturaCodBarras", 80}, {"ExibeCodigo", 1},
                                  {"Vertical", 60}, {"Horizontal", 30}, {"dado_fonte", 1}, {"dado_campo", 2}});
    testsupport::addLabelElement(banco, modelo,
                                 {{"operacao", 2}, {"Vertical", 0}, {"Horizontal", 0}, {"Largura", 380},
                                  {"Altura", 230}, {"EspessuraHorizontal", 3}, {"EspessuraVertical", 3}});
    testsupport::addLabelElement(banco, modelo,
                                 {{"operacao", 3}, {"Vertical", 160}, {"Horizontal", 0}, {"Largura", 380},
                                  {"EspessuraHorizontal", 2}});
}

}  // namespace

class LanguageGoldensTest : public QObject {
    Q_OBJECT
private slots:
    void goldens_data() { testsupport::addEngineRows(); }
    void goldens()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        auto& banco = store.banco();
        testsupport::insertRow(banco, "produtos",
                               {{"codigo", 1}, {"descricao", "AÇÚCAR CRISTAL 1KG"}, {"barra", "7891234567895"}});
        testsupport::insertRow(banco, "etiq2", {{"codigo", 1}, {"dado", "descricao"}, {"DataType", 0}});
        testsupport::insertRow(banco, "etiq2", {{"codigo", 2}, {"dado", "barra"}, {"DataType", 0}});
        // TALVORA_WRITE_GOLDENS=1 writes the files anew after a deliberate change of a writer.
        const bool rewrite = QProcessEnvironment::systemEnvironment().contains("TALVORA_WRITE_GOLDENS");
        for (const auto& l : languages) {
            addModel(banco, l.modelo);
            const QByteArray bytes = labels::bytesEtiqueta(banco, {l.modelo, 1, 2, std::nullopt});
            QFile golden(goldenPath(l.golden));
            if (rewrite) {
                QVERIFY(golden.open(QIODevice::WriteOnly));
                golden.write(bytes);
                continue;
            }
            QVERIFY2(golden.open(QIODevice::ReadOnly), l.golden);
            QVERIFY2(golden.readAll() == bytes, l.golden);
        }
    }

    // A model naming no language is refused, not printed empty.
    void noLanguage()
    {
        testsupport::TestStore store(Engine::SQLite);
        testsupport::insertRow(store.banco(), "produtos", {{"codigo", 1}});
        testsupport::addLabelModel(store.banco(), 1, {{"ETQ_Impressao_por_Script", false}, {"ETQ_Modelo", 0}});
        QVERIFY_THROWS_EXCEPTION(store::StoreError, labels::bytesEtiqueta(store.banco(), {1, 1, 1, std::nullopt}));
    }
};

QTEST_GUILESS_MAIN(LanguageGoldensTest)
#include "test_language_goldens.moc"
