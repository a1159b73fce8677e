#include "labels/Imprimeetiqueta.h"
#include "labels/writers/LabelWriter.h"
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

// The same label with the box's edges told apart (top and bottom 0.2 mm, sides 0.8 mm) and
// no backfeed, for the bytes written out by hand below.
void addHandModel(store::Database& banco, int modelo)
{
    addModel(banco, modelo);
    banco.exec(QStringLiteral("update etiquetas set ETQ_BackFeed=? where codigo=?"), {false, modelo});
    banco.exec(QStringLiteral("update etiq1 set EspessuraHorizontal=2, EspessuraVertical=8 where numero=? and operacao=2"),
               {modelo});
}

// The description as every language here carries it in code page 850: Ç is 80h, Ú E9h, and
// the element takes 20 characters, padded.
const QByteArray acucar = QByteArray("A\x80\xE9") + "CAR CRISTAL 1KG  ";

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
            const QByteArray bytes = labels::labelBytes(banco, {l.modelo, 1, 2, std::nullopt});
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

    // Each language's bytes derived by hand from its programming manual for the model above:
    // 203 dpi, so a tenth of a millimetre is 0.8 dot (text at x 3 mm = 24, y 18.5 mm = 148;
    // barcode at 32,52, 8 mm = 64 high; box at 8,4, 304 x 184, edges 2 and 6; line at 8,132,
    // 304 long, 2 thick); margin 2 mm = 16; speed 3, heat 10, page 850, two copies.
    void handDerived_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray stx("\x02");
        // Datamax DPL (PPLA): STX m metric; STX L label format; H heat; P speed; D11 dot size;
        // C column offset; records: rotation, font, width/height multipliers, sub-font, row,
        // column in tenths of a mm, data; F = EAN-13 with wide 3, narrow 1, height 080; box
        // "B" width, height, top and bottom thickness, sides' thickness; line "L" length,
        // thickness; Q quantity; E ends the format. Every line ends CR LF.
        QTest::newRow("PPLA") << 1
                              << stx + "m\r\n" + stx + "L\r\nH10\r\nP3\r\nD11\r\nC0020\r\n"
                                     "121200001850030" + acucar + "\r\n"
                                     "1F31080006500407891234567895\r\n"
                                     "1X1100000050010B380230002008\r\n"
                                     "1X1100001650010L380002\r\n"
                                     "Q0002\r\nE\r\n";
        // EPL2 (and PPLB, Argox's EPL): a blank line, N clears the image buffer; I8,1,001 8-bit
        // code page 850, USA; S speed; D density; JB top-of-form backup off; ZT print from the
        // top; R reference point; A x,y,rotation,font,h,v,N,"data"; B x,y,rotation,E30 (EAN-13),
        // narrow,wide,height,B (with its digits),"data"; X x,y,thickness,x end,y end; LO x,y,
        // width,height; P copies. Lines end LF.
        const QByteArray epl = "\nN\nI8,1,001\nS3\nD10\nJB\nZT\nR16,0\n"
                               "A24,148,0,2,1,2,N,\"" + acucar + "\"\n"
                               "B32,52,0,E30,1,3,64,B,\"7891234567895\"\n"
                               "X8,4,6,312,188\n"
                               "LO8,132,304,2\n"
                               "P2\n";
        QTest::newRow("PPLB") << 2 << epl;
        QTest::newRow("EPL2") << 4 << epl;
        // ZPL II: ^XA starts; ^CI13 Zebra code page 850; ^PR speed; ~SD darkness 00-30; ^LH
        // label home; ^PON normal orientation; ~JSO backfeed off; ^FO field origin, ^A font,
        // orientation, height, width; ^FH hex escapes, ^FD data, ^FS ends the field; ^BY module
        // width, ratio, height; ^BE EAN-13 orientation, height, digits below, not above; ^GB
        // width, height, thickness (B black, 0 rounding); ^PQ copies; ^XZ ends. Lines end LF.
        QTest::newRow("ZPL II") << 3
                                << QByteArray("^XA\n^CI13\n^PR3\n~SD10\n^LH16,0\n^PON\n~JSO\n"
                                              "^FO24,148^A2N,20,10^FH^FD") + acucar + "^FS\n"
                                       "^BY1,3.0,64\n"
                                       "^FO32,52^BEN,64,Y,N^FH^FD7891234567895^FS\n"
                                       "^FO8,4^GB304,184,6,B,0^FS\n"
                                       "^FO8,132^GB304,2,2^FS\n"
                                       "^PQ2\n^XZ\n";
        // SATO SBPL (ESC/Label): speed (CS) and darkness (#E 1-5) each in a stream of its own,
        // ESC A .. ESC Z; A3 base reference point H 4 digits, V 4 digits; %0 normal rotation;
        // V and H positions in 4 digits; L0102 expansion h 1, v 2; XS font; BD3 EAN-13 with
        // guide bars and digits, narrow 01, height 064; FW box: horizontal edges 02, vertical
        // edges 06, V height, H width; FW line: width 02, H length; Q copies in 6 digits; Z.
        const QByteArray e("\x1b");
        QTest::newRow("ESC/Label") << 5
                                   << e + "A" + e + "CS03" + e + "Z" + e + "A" + e + "#E5" + e + "Z" + e + "A" + e
                                          + "A3H0016V0000" + e + "%0" + e + "V0148" + e + "H0024" + e + "L0102" + e
                                          + "XS" + acucar + e + "%0" + e + "V0052" + e + "H0032" + e
                                          + "BD301064" + "7891234567895" + e + "%0" + e + "V0004" + e + "H0008" + e
                                          + "FW0206V0184H0304" + e + "%0" + e + "V0132" + e + "H0008" + e + "FW02H0304"
                                          + e + "Q000002" + e + "Z";
        // TSPL: SPEED; DENSITY 0-15; DIRECTION 0; REFERENCE x,y; CODEPAGE 850; SET BACK OFF;
        // CLS clears the buffer; TEXT x,y,"font",rotation,x and y multiplication,"data";
        // BARCODE x,y,"EAN13",height,1 (digits),rotation,narrow,wide,"data"; BOX x,y,x end,
        // y end,thickness; BAR x,y,width,height; PRINT sets,copies. Lines end CR LF.
        QTest::newRow("TSPL") << 6
                              << QByteArray("SPEED 3\r\nDENSITY 10\r\nDIRECTION 0\r\nREFERENCE 16,0\r\n"
                                            "CODEPAGE 850\r\nSET BACK OFF\r\nCLS\r\n"
                                            "TEXT 24,148,\"2\",0,1,2,\"") + acucar + "\"\r\n"
                                     "BARCODE 32,52,\"EAN13\",64,1,0,1,3,\"7891234567895\"\r\n"
                                     "BOX 8,4,312,188,6\r\n"
                                     "BAR 8,132,304,2\r\n"
                                     "PRINT 1,2\r\n";
    }
    void handDerived()
    {
        QFETCH(int, modelo);
        QFETCH(QByteArray, expected);
        testsupport::TestStore store(Engine::SQLite);
        auto& banco = store.banco();
        testsupport::insertRow(banco, "produtos",
                               {{"codigo", 1}, {"descricao", "AÇÚCAR CRISTAL 1KG"}, {"barra", "7891234567895"}});
        testsupport::insertRow(banco, "etiq2", {{"codigo", 1}, {"dado", "descricao"}, {"DataType", 0}});
        testsupport::insertRow(banco, "etiq2", {{"codigo", 2}, {"dado", "barra"}, {"DataType", 0}});
        addHandModel(banco, modelo);
        QCOMPARE(labels::labelBytes(banco, {modelo, 1, 2, std::nullopt}), expected);
    }

    // ZPL II has no code page 437, 852 or 860: their text goes as UTF-8 under ^CI28. Without a
    // page the text is Windows-1252 and says so (^CI27); 1250 is ^CI31.
    void zplCodePages_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QByteArray>("ci");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("none") << 0 << QByteArray("^CI27") << QByteArray("A\xC7\xC9");
        QTest::newRow("437") << 1 << QByteArray("^CI28") << QByteArray("A\xC3\x87\xC3\x89");
        QTest::newRow("850") << 2 << QByteArray("^CI13") << QByteArray("A\x80\x90");
        QTest::newRow("852") << 3 << QByteArray("^CI28") << QByteArray("A\xC3\x87\xC3\x89");
        QTest::newRow("860") << 4 << QByteArray("^CI28") << QByteArray("A\xC3\x87\xC3\x89");
        QTest::newRow("1250") << 5 << QByteArray("^CI31") << QByteArray("A\xC7\xC9");
        QTest::newRow("1252") << 6 << QByteArray("^CI27") << QByteArray("A\xC7\xC9");
    }
    void zplCodePages()
    {
        QFETCH(int, pagina);
        QFETCH(QByteArray, ci);
        QFETCH(QByteArray, data);
        labels::LabelPrinterSettings config;
        config.modelo = 3;
        config.paginaDeCodigo = pagina;
        const auto writer = labels::writerFor(config);
        writer->iniciarEtiqueta();
        labels::Texto t;
        t.dado = QStringLiteral("AÇÉ");
        writer->imprimirTexto(t);
        const QByteArray bytes = writer->bytes();
        QVERIFY2(bytes.startsWith("^XA\n" + ci + "\n"), bytes.constData());
        QVERIFY2(bytes.contains("^FD" + data + "^FS"), bytes.toHex().constData());
    }

    // A model naming no language is refused, not printed empty.
    void noLanguage()
    {
        testsupport::TestStore store(Engine::SQLite);
        testsupport::insertRow(store.banco(), "produtos", {{"codigo", 1}});
        testsupport::addLabelModel(store.banco(), 1, {{"ETQ_Impressao_por_Script", false}, {"ETQ_Modelo", 0}});
        QVERIFY_THROWS_EXCEPTION(store::StoreError, labels::labelBytes(store.banco(), {1, 1, 1, std::nullopt}));
    }
};

QTEST_GUILESS_MAIN(LanguageGoldensTest)
#include "test_language_goldens.moc"
