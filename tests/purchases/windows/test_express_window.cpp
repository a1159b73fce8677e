#include "app/gui/ProgramServices.h"
#include "purchases/express/DocumentoExpresso.h"
#include "purchases/express/ExpressItems.h"
#include "purchases/express/LancaItem.h"
#include "purchases/notes/PurchaseNote.h"
#include "labels/windows/Tfrmetiquetadora.h"
#include "purchases/windows/Tfrmbuscacompras.h"
#include "purchases/windows/Tfrmcompraex.h"
#include "store/session/Tdm.h"
#include "store/sql/Database.h"
#include "support/Alerts.h"
#include "support/CliRun.h"
#include "support/Modal.h"
#include "support/Named.h"
#include "support/RunningRelay.h"
#include "support/TestStore.h"
#include "ui/common/DataGrid.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using purchases::Tfrmcompraex;
using store::Engine;
using testsupport::keyTarget;
using testsupport::named;
namespace express = purchases::express;

namespace {

// Two products: CAM1 (cost 9, price 14, stock 4) and FIO (cost 7, price 10); supplier 1.
void fill(store::Database& db)
{
    db.exec(QStringLiteral("insert into produtos (codigo,ref,descricao,un,qtde,custo,venda,\"similar\",apagado) values "
                           "(10,'CAM1','CAMISA','UN',4,9,14,'000007',false),"
                           "(11,'FIO','FIO DE NYLON','MT',1,7,10,null,false)"));
    db.exec(QStringLiteral("insert into cliente (codigo,nome) values (1,'DISTRIBUIDORA UM')"));
}

struct Fixture {
    testsupport::TestStore store;
    std::optional<testsupport::RunningRelay> relay;
    std::unique_ptr<ProgramServices> services;
    std::optional<purchases::MainWindowServices> mainServices;
    std::unique_ptr<Tfrmcompraex> w;

    explicit Fixture(Engine engine) : store(engine)
    {
        if (store.dm().isRemote()) {
            relay.emplace(store.dm().pastadados());
            testsupport::useRelay(store, relay->port);
        }
        fill(store.banco());
        store.dm().dblocal().exec(QStringLiteral("insert into configs (programa,senha) values ('COMPRAS',false)"));
        services = std::make_unique<ProgramServices>(store.dm());
        mainServices.emplace(services->mainWindow());
    }

    // The window on purchase `edicao` (0: a new one), shown without its own event loop.
    Tfrmcompraex& open(int edicao = 0)
    {
        w = std::make_unique<Tfrmcompraex>(store.dm(), *mainServices, edicao);
        w->show();
        [&] { QVERIFY(QTest::qWaitForWindowActive(w.get())); }();
        return *w;
    }

    QLineEdit* field(const char* name) { return named<QLineEdit>(*w, QLatin1String(name)); }
    QWidget* focus() { return w->focusWidget(); }
    void key(int k) { QTest::keyClick(keyTarget(w.get()), Qt::Key(k)); }
    // Replaces what the focused field holds, then presses `then`.
    void type(const QString& text, int then = Qt::Key_Return)
    {
        auto* e = qobject_cast<QLineEdit*>(focus());
        QVERIFY(e);
        e->selectAll();
        QTest::keyClicks(e, text);
        if (then)
            key(then);
    }
    // Alerts shown while `action` runs, each answered with `answer`; the window is then
    // active again, as the window system would make it.
    QStringList alertsDuring(const std::function<void()>& action, Qt::Key answer = Qt::Key_Return)
    {
        const QStringList seen = testsupport::alertsDuring(action, answer);
        if (w && w->isVisible() && !seen.isEmpty()) {
            w->activateWindow();
            [&] { QVERIFY(QTest::qWaitForWindowActive(w.get())); }();
        }
        return seen;
    }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return store.banco().scalar(sql, params); }
    int items() { return value(QStringLiteral("select count(*) from compra1")).toInt(); }
    QString note(int numero) { return purchases::readPurchaseNote(mainServices->acesso, numero); }
    // An open express purchase of supplier 1, document "NF9", holding CAM1.
    int openPurchase()
    {
        express::ExpressRow l;
        l.fornecedor = 1;
        l.documento = QStringLiteral("NF9");
        l.emissao = QDate(2026, 2, 1);
        l.produto = 10;
        l.valores = {store::Decimal(3), store::Decimal(9), store::Decimal(14)};
        return express::lancaritem(store.dm().workspace(), l).numero;
    }
};

}  // namespace

class ExpressWindowTest : public QObject {
    Q_OBJECT
private slots:
    // A new supplier code and a document, two items typed with their keys: the purchase,
    // its placeholder supplier, the items, the totals, the kept scripts, the note; then
    // it is posted and taken back with the commands.
    void entersByKeys_data() { testsupport::addEngineRows(); }
    void entersByKeys()
    {
        QFETCH(Engine, engine);
        Fixture f(engine);
        Tfrmcompraex& w = f.open();
        QCOMPARE(f.focus(), f.field("edtcodigocli"));
        f.type(QStringLiteral("500"), Qt::Key_Down);
        QCOMPARE(f.focus(), f.field("edtdocumento"));
        f.type(QStringLiteral("nf1"));
        QCOMPARE(f.field("edtdocumento")->text(), QStringLiteral("NF1"));
        QCOMPARE(f.focus(), f.field("edtdata"));
        QVERIFY(!named<QWidget>(w, QStringLiteral("pnprodutos"))->isVisible());
        named<QPlainTextEdit>(w, QStringLiteral("edt_obs"))->setPlainText(QStringLiteral("chegou sem nota"));
        f.field("edtdata")->setFocus();
        f.type(QStringLiteral("27022026"));
        f.type(QStringLiteral("5"));  // freight
        QCOMPARE(f.focus(), f.field("edtref"));

        // CAM1: cost 10 and price 15 give the margin 50.
        f.type(QStringLiteral("CAM1"));
        QCOMPARE(f.focus(), f.field("edtqtde"));
        QCOMPARE(f.field("edtdescricao")->text(), QStringLiteral("CAMISA"));
        QVERIFY(named<QWidget>(w, QStringLiteral("dbgridsimilar"))->isVisible());
        QCOMPARE(named<ui::common::DataGrid>(w, QStringLiteral("dbgridsimilar"))->model()->rowCount(), 1);
        f.type(QStringLiteral("2"));
        f.type(QStringLiteral("10"));
        QCOMPARE(f.focus(), f.field("edtmargem"));
        QCOMPARE(f.field("edtmargem")->text(), QStringLiteral("40,00"));
        f.key(Qt::Key_Return);
        f.type(QStringLiteral("15"), Qt::Key_Up);
        QCOMPARE(f.field("edtmargem")->text(), QStringLiteral("50,00"));
        QCOMPARE(f.field("edttotal")->text(), QStringLiteral("20,00"));
        f.key(Qt::Key_Down);
        QCOMPARE(f.alertsDuring([&] { f.key(Qt::Key_Return); }), QStringList());
        QCOMPARE(f.focus(), f.field("edtref"));
        QVERIFY(named<QWidget>(w, QStringLiteral("pnprodutos"))->isVisible());

        // FIO: 0,125 at 10 with the margin 20 gives the price 12.
        f.type(QStringLiteral("FIO"));
        f.type(QStringLiteral("0,125"));
        QCOMPARE(f.field("edtqtde")->text(), QStringLiteral("0,125"));
        f.type(QStringLiteral("10"));
        f.type(QStringLiteral("20"));
        QCOMPARE(f.field("edtvendacadastro")->text(), QStringLiteral("12,00"));
        f.key(Qt::Key_Return);

        const int numero = f.value(QStringLiteral("select numero from compra")).toInt();
        const QList<QSqlRecord> itens = f.store.banco().rows(
            QStringLiteral("select codigo,qtde,custo,margem,venda,baixado from compra1 order by item"));
        QCOMPARE(itens.size(), 2);
        QCOMPARE(itens[0].value(QStringLiteral("margem")).toDouble(), 50.0);
        QCOMPARE(itens[0].value(QStringLiteral("venda")).toDouble(), 15.0);
        QCOMPARE(itens[1].value(QStringLiteral("qtde")).toDouble(), 0.125);
        QCOMPARE(itens[1].value(QStringLiteral("venda")).toDouble(), 12.0);
        QCOMPARE(itens[1].value(QStringLiteral("baixado")).toBool(), false);
        QCOMPARE(f.value(QStringLiteral("select emissao from compra")).toDate(), QDate(2026, 2, 27));
        QCOMPARE(f.value(QStringLiteral("select ICMS_VlNF from compra")).toDouble(), 26.25);
        QCOMPARE(f.value(QStringLiteral("select nome from cliente where codigo=500")).toString(),
                 express::fornecedorIndefinido);
        // freight 5 + 20 + 1,25; sales 30 + 1,50
        QCOMPARE(f.field("edttotalcusto")->text(), QStringLiteral("26,25"));
        QCOMPARE(f.field("edttotalvenda")->text(), QStringLiteral("31,50"));
        QCOMPARE(f.field("edttotallucro")->text(), QStringLiteral("5,25"));
        QCOMPARE(QDir(f.store.dm().tempFolder()).entryList({QStringLiteral("compra_expressa_*.txt")}).size(), 2);
        QCOMPARE(f.note(numero), QStringLiteral("chegou sem nota"));

        f.key(Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QVERIFY(QFile::exists(QDir(f.store.dm().workingFolder()).filePath(QStringLiteral("gridcompraex.cnf"))));

        const auto cli = [&](const QString& command) {
            return testsupport::runCli({QStringLiteral("--workdir"), f.store.workdir(), command,
                                        QString::number(numero), QStringLiteral("--yes")});
        };
        QCOMPARE(cli(QStringLiteral("post")).status, 0);
        QCOMPARE(f.value(QStringLiteral("select qtde from produtos where codigo=11")).toDouble(), 1.125);
        QCOMPARE(cli(QStringLiteral("reverse")).status, 0);
        QCOMPARE(f.value(QStringLiteral("select qtde from produtos where codigo=11")).toDouble(), 1.0);
        QCOMPARE(f.items(), 0);
    }

    // An incomplete line is refused with its message alone: without a purchase there are no
    // totals to write.
    void incompleteLineRefused_data() { testsupport::addEngineRows(); }
    void incompleteLineRefused()
    {
        QFETCH(Engine, engine);
        Fixture f(engine);
        f.open();
        f.type(QStringLiteral("1"));
        f.type(QStringLiteral("NF1"));
        f.field("edtref")->setFocus();
        f.type(QStringLiteral("CAM1"));
        f.type(QStringLiteral("0"));
        QCOMPARE(f.alertsDuring([&] { named<QPushButton>(*f.w, QStringLiteral("btok"))->click(); }),
                 QStringList{express::msgFaltaDados});
        QCOMPARE(f.value(QStringLiteral("select count(*) from compra")).toInt(), 0);
        QCOMPARE(f.items(), 0);
        QCOMPARE(f.field("edttotalcusto")->text(), QString());
    }

    // Reopened by its document: its items, totals and note; "ESC - Voltar" with the memo
    // emptied keeps the note. Documents of other purchases are refused and emptied.
    void reopenByDocument_data() { testsupport::addEngineRows(); }
    void reopenByDocument()
    {
        QFETCH(Engine, engine);
        Fixture f(engine);
        const int numero = f.openPurchase();
        QVERIFY(purchases::writePurchaseNote(f.mainServices->acesso, numero, QStringLiteral("pagar na entrega")));
        f.store.banco().exec(QStringLiteral("insert into compra (numero,codigo,documento,status,tipo,lctofinanceiro) "
                                            "values (70,1,'BAIXADA','B',1,false),(71,1,'NFE','O',0,null),"
                                            "(72,1,'FECHADA','B',1,true)"));
        Tfrmcompraex& w = f.open();
        f.type(QStringLiteral("1"));
        QCOMPARE(f.field("edtnome")->text(), QStringLiteral("DISTRIBUIDORA UM"));
        for (const auto& [documento, message] : {std::pair{"BAIXADA", express::msgCompraBaixada},
                                                 std::pair{"NFE", express::msgOutraCompra},
                                                 std::pair{"FECHADA", express::msgDocumentoFechado}}) {
            QCOMPARE(f.alertsDuring([&] { f.type(QLatin1String(documento)); }), QStringList{message});
            QCOMPARE(f.field("edtdocumento")->text(), QString());
            QCOMPARE(f.focus(), f.field("edtdocumento"));
        }
        f.type(QStringLiteral("NF9"));
        QCOMPARE(f.focus(), f.field("edtref"));
        QVERIFY(named<QWidget>(w, QStringLiteral("pnprodutos"))->isVisible());
        QCOMPARE(f.field("edtdata")->text(), QStringLiteral("01/02/2026"));
        QCOMPARE(named<QPlainTextEdit>(w, QStringLiteral("edt_obs"))->toPlainText(), QStringLiteral("pagar na entrega"));
        QCOMPARE(f.field("edttotalcusto")->text(), QStringLiteral("27,00"));
        named<QPlainTextEdit>(w, QStringLiteral("edt_obs"))->clear();
        f.key(Qt::Key_Escape);
        QCOMPARE(f.note(numero), QStringLiteral("pagar na entrega"));
    }

    // A product already on the purchase is pointed at and left alone; "Editar o produto"
    // rewrites it; "DEL - Estornar ítem" takes it off after asking.
    void existingItem_data() { testsupport::addEngineRows(); }
    void existingItem()
    {
        QFETCH(Engine, engine);
        Fixture f(engine);
        const int numero = f.openPurchase();
        Tfrmcompraex& w = f.open(numero);
        QCOMPARE(f.focus(), f.field("edtref"));
        f.type(QStringLiteral("CAM1"));
        f.type(QStringLiteral("5"));
        QCOMPARE(f.alertsDuring([&] { named<QPushButton>(w, QStringLiteral("btok"))->click(); }),
                 QStringList{express::msgAlreadyExists(1)});
        QCOMPARE(f.value(QStringLiteral("select qtde from compra1")).toDouble(), 3.0);

        auto* grid = named<ui::common::DataGrid>(w, QStringLiteral("dbgridprodcompra"));
        grid->setFocus();
        QVERIFY(named<QPushButton>(w, QStringLiteral("btn_editarproduto"))->isEnabled());
        named<QPushButton>(w, QStringLiteral("btn_editarproduto"))->click();
        QCOMPARE(f.focus(), f.field("edtqtde"));
        QCOMPARE(f.field("edtqtde")->text(), QStringLiteral("3,000"));
        f.type(QStringLiteral("5"));
        named<QPushButton>(w, QStringLiteral("btok"))->click();
        QCOMPARE(f.value(QStringLiteral("select qtde from compra1")).toDouble(), 5.0);
        QCOMPARE(f.items(), 1);

        grid->setFocus();
        QCOMPARE(f.alertsDuring([&] { QTest::keyClick(grid, Qt::Key_Delete); }, Qt::Key_Escape),
                 QStringList{express::perguntaEstornarItem});
        QCOMPARE(f.items(), 1);
        QCOMPARE(f.alertsDuring([&] { QTest::keyClick(grid, Qt::Key_Delete); }), QStringList{express::perguntaEstornarItem});
        QCOMPARE(f.items(), 0);
        QCOMPARE(f.value(QStringLiteral("select ICMS_VlProd from compra")).toDouble(), 0.0);
        QCOMPARE(f.value(QStringLiteral("select qtde from produtos where codigo=10")).toDouble(), 4.0);
    }

    // An unknown supplier typed is told and emptied; Enter on an empty document opens the
    // search of open express purchases of that supplier; "Etiqueta do ítem" opens the
    // label window on the item's product.
    void searchesAndLabel_data() { testsupport::addEngineRows(); }
    void searchesAndLabel()
    {
        QFETCH(Engine, engine);
        Fixture f(engine);
        const int numero = f.openPurchase();
        f.store.banco().exec(QStringLiteral("insert into compra (numero,codigo,documento,status,tipo,lctofinanceiro) "
                                            "values (70,1,'BAIXADA','B',1,false)"));
        Tfrmcompraex& w = f.open();
        QCOMPARE(f.alertsDuring([&] { f.type(QStringLiteral("999")); }),
                 QStringList{QStringLiteral("O cadastro solicitado não foi encontrado !")});
        QCOMPARE(f.field("edtcodigocli")->text(), QString());
        f.type(QStringLiteral("1"));
        QStringList listed;
        auto search = testsupport::whenModal<purchases::Tfrmbuscacompras>([&](purchases::Tfrmbuscacompras* b) {
            auto* grid = named<ui::common::DataGrid>(*b, QStringLiteral("grid"));
            for (int row = 0; row < grid->model()->rowCount(); ++row)
                listed << grid->model()->index(row, 0).data().toString().trimmed();
            QTest::keyClick(grid, Qt::Key_Return);
        });
        f.key(Qt::Key_Return);
        testsupport::stop(search);
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(listed, QStringList{QStringLiteral("NF9")});
        QCOMPARE(f.field("edtdocumento")->text(), QStringLiteral("NF9"));
        QVERIFY(named<QWidget>(w, QStringLiteral("pnprodutos"))->isVisible());
        QCOMPARE(f.focus(), f.field("edtref"));

        int labelled = 0;
        auto labels = testsupport::whenModal<labels::Tfrmetiquetadora>([&](labels::Tfrmetiquetadora* l) {
            ++labelled;
            l->reject();
        });
        named<ui::common::DataGrid>(w, QStringLiteral("dbgridprodcompra"))->setFocus();
        QVERIFY(named<QPushButton>(w, QStringLiteral("btetiqueta"))->isEnabled());
        named<QPushButton>(w, QStringLiteral("btetiqueta"))->click();
        testsupport::stop(labels);
        QCOMPARE(labelled, 1);
        QCOMPARE(numero, f.value(QStringLiteral("select numero from compra1")).toInt());
    }

    // The product's last purchase is shown; a higher cost typed is only warned about.
    void costAboveLastPurchase()
    {
        Fixture f(Engine::SQLite);
        f.openPurchase();
        f.store.banco().exec(QStringLiteral("update compra1 set data_compra='2026-01-20'"));
        f.open();
        f.field("edtref")->setFocus();
        f.type(QStringLiteral("CAM1"));
        QCOMPARE(f.field("edtultimocusto")->text(), QStringLiteral("9,00"));
        QCOMPARE(f.field("edtdtcompra")->text(), QStringLiteral("20/01/2026"));
        f.type(QStringLiteral("1"));
        QCOMPARE(f.alertsDuring([&] { f.type(QStringLiteral("9,5")); }),
                 QStringList{QStringLiteral("O custo atual está mais alto comparado à última aquisição !")});
        QCOMPARE(f.field("edtcusto")->text(), QStringLiteral("9,50"));
        // Passing the same cost again says nothing more; another higher cost is said once.
        f.key(Qt::Key_Up);
        QCOMPARE(f.focus(), f.field("edtcusto"));
        QCOMPARE(f.alertsDuring([&] { f.key(Qt::Key_Down); }), QStringList());
        f.key(Qt::Key_Up);
        QCOMPARE(f.alertsDuring([&] { f.type(QStringLiteral("9,8"), Qt::Key_Down); }),
                 QStringList{QStringLiteral("O custo atual está mais alto comparado à última aquisição !")});
        f.key(Qt::Key_Up);
        QCOMPARE(f.alertsDuring([&] { f.key(Qt::Key_Return); }), QStringList());
        f.key(Qt::Key_Up);
        QCOMPARE(f.focus(), f.field("edtcusto"));
        QCOMPARE(f.alertsDuring([&] { f.type(QStringLiteral("8"), Qt::Key_Down); }), QStringList());
        QCOMPARE(f.focus(), f.field("edtmargem"));
    }

    // Where the program moves the focus, the field's text is selected: the quantity typed after
    // a product is chosen replaces "1,000", as does one typed after Up back into it. The
    // higher-cost warning is given once for a price, and leaves the next field selected.
    void movesSelectTheField()
    {
        Fixture f(Engine::SQLite);
        const int numero = f.openPurchase();
        // FIO was last bought at 7.
        f.store.banco().exec(QStringLiteral("insert into compra1 (numero,item,codigo,custo,data_compra) "
                                            "values (900,1,11,7,'2026-01-20')"));
        f.open(numero);
        QCOMPARE(f.focus(), f.field("edtref"));
        f.type(QStringLiteral("FIO"));
        QCOMPARE(f.focus(), f.field("edtqtde"));
        QCOMPARE(f.field("edtqtde")->selectedText(), QStringLiteral("1,000"));
        QTest::keyClicks(f.focus(), QStringLiteral("10"));
        f.key(Qt::Key_Return);
        QCOMPARE(f.field("edtqtde")->text(), QStringLiteral("10,000"));
        QCOMPARE(f.focus(), f.field("edtcusto"));
        QCOMPARE(f.field("edtcusto")->selectedText(), f.field("edtcusto")->text());
        f.key(Qt::Key_Up);
        QCOMPARE(f.focus(), f.field("edtqtde"));
        QCOMPARE(f.field("edtqtde")->selectedText(), QStringLiteral("10,000"));
        QTest::keyClicks(f.focus(), QStringLiteral("3"));
        f.key(Qt::Key_Down);
        QCOMPARE(f.field("edtqtde")->text(), QStringLiteral("3,000"));

        QTest::keyClicks(f.focus(), QStringLiteral("9,5"));
        QCOMPARE(f.alertsDuring([&] { f.key(Qt::Key_Down); }),
                 QStringList{QStringLiteral("O custo atual está mais alto comparado à última aquisição !")});
        QCOMPARE(f.focus(), f.field("edtmargem"));
        QCOMPARE(f.field("edtmargem")->selectedText(), f.field("edtmargem")->text());
        f.key(Qt::Key_Up);
        QCOMPARE(f.alertsDuring([&] { f.key(Qt::Key_Down); }), QStringList());
        QCOMPARE(f.alertsDuring([&] { f.key(Qt::Key_Up); }), QStringList());
        QTest::keyClicks(f.focus(), QStringLiteral("9,6"));
        QCOMPARE(f.alertsDuring([&] { f.key(Qt::Key_Down); }).size(), 1);

        QCOMPARE(f.alertsDuring([&] { named<QPushButton>(*f.w, QStringLiteral("btok"))->click(); }), QStringList());
        QCOMPARE(f.value(QStringLiteral("select qtde from compra1 where numero=? and codigo=11"), {numero}).toDouble(),
                 3.0);
    }

    // The document field holds what compra.documento holds; Up and Down walk the fields.
    void fieldsAndKeys()
    {
        Fixture f(Engine::SQLite);
        f.open();
        f.key(Qt::Key_Down);
        QCOMPARE(f.focus(), f.field("edtdocumento"));
        QTest::keyClicks(f.focus(), QStringLiteral("12345678901"));
        QCOMPARE(f.field("edtdocumento")->text(), QStringLiteral("1234567890"));
        f.key(Qt::Key_Up);
        QCOMPARE(f.focus(), f.field("edtcodigocli"));
        QTest::keyClicks(f.focus(), QStringLiteral("a1.2"));
        QCOMPARE(f.field("edtcodigocli")->text(), QStringLiteral("A12"));
        // Long enough for a CNPJ, which Enter looks up.
        f.store.banco().exec(QStringLiteral("update cliente set cnpj='11.222.333/0001-81' where codigo=1"));
        f.field("edtcodigocli")->clear();
        QTest::keyClicks(f.focus(), QStringLiteral("112223330001819"));
        QCOMPARE(f.field("edtcodigocli")->text(), QStringLiteral("11222333000181"));
        f.key(Qt::Key_Return);
        QCOMPARE(f.field("edtcodigocli")->text(), QStringLiteral("1"));
        QCOMPARE(f.field("edtnome")->text(), QStringLiteral("DISTRIBUIDORA UM"));
        QCOMPARE(f.focus(), f.field("edtdocumento"));
        f.key(Qt::Key_Up);
        f.field("edtqtde")->setFocus();
        f.key(Qt::Key_Down);
        QCOMPARE(f.focus(), f.field("edtcusto"));
        f.key(Qt::Key_Down);
        QCOMPARE(f.focus(), f.field("edtmargem"));
        f.key(Qt::Key_Up);
        QCOMPARE(f.focus(), f.field("edtcusto"));
        f.type(QStringLiteral("x2.5"), 0);
        QCOMPARE(f.field("edtcusto")->text(), QStringLiteral("2,5"));
    }
};

QTEST_MAIN(ExpressWindowTest)
#include "test_express_window.moc"
