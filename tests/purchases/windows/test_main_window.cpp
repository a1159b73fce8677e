#include "purchases/windows/InstallmentsPage.h"
#include "app/gui/ProgramServices.h"
#include "purchases/windows/Tfrmprinc.h"
#include "store/sql/Statement.h"
#include "support/Alerts.h"
#include "support/Modal.h"
#include "support/Named.h"
#include "support/TestStore.h"
#include "ui/common/Colours.h"
#include "ui/common/DataGrid.h"
#include "ui/common/PagedQueryModel.h"
#include "purchases/windows/Tfrm_obs.h"
#include "ui/common/Tfrmalerta.h"
#include "ui/common/Tfrmsenha.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QStyle>
#include <QScopeGuard>
#include <QTest>

using purchases::Tfrmprinc;
using store::sql::Insert;
using testsupport::keyTarget;
using testsupport::named;
using testsupport::whenModal;

namespace {

ui::common::DataGrid* grid(const QWidget& window, const char* name)
{
    return named<ui::common::DataGrid>(window, QLatin1String(name));
}


void fillStore(store::Database& db)
{
    db.exec(Insert(QStringLiteral("cliente"))
                .integer(QStringLiteral("codigo"), 1)
                .text(QStringLiteral("nome"), QStringLiteral("DISTRIBUIDORA UM"))
                .text(QStringLiteral("cnpj"), QStringLiteral("11.222.333/0001-81"))
                .sql());
    db.exec(Insert(QStringLiteral("produtos"))
                .integer(QStringLiteral("codigo"), 5)
                .text(QStringLiteral("ref"), QStringLiteral("REF5"))
                .text(QStringLiteral("descricao"), QStringLiteral("PRODUTO CINCO"))
                .number(QStringLiteral("venda"), 14)
                .sql());
    const auto compra = [&db](int numero, const char* status, int tipo) {
        db.exec(Insert(QStringLiteral("compra"))
                    .integer(QStringLiteral("numero"), numero)
                    .integer(QStringLiteral("codigo"), 1)
                    .text(QStringLiteral("status"), QString::fromLatin1(status))
                    .integer(QStringLiteral("tipo"), tipo)
                    .text(QStringLiteral("documento"), QString::number(numero * 100))
                    .date(QStringLiteral("emissao"), QDate(2026, 1, 5))
                    .number(QStringLiteral("ICMS_VlNF"), 100)
                    .sql());
    };
    compra(10, "O", 0);
    compra(11, "O", 1);
    compra(12, "B", 0);
    const auto item = [&db](int numero, int item, std::optional<int> codigo) {
        Insert i(QStringLiteral("compra1"));
        i.integer(QStringLiteral("numero"), numero)
            .integer(QStringLiteral("item"), item)
            .number(QStringLiteral("qtde"), item == 1 ? 2 : 8)
            .number(QStringLiteral("custo"), 10)
            .number(QStringLiteral("custoreal"), 10)
            .text(QStringLiteral("descricaonfe"), QStringLiteral("ITEM %1").arg(item));
        if (codigo)
            i.integer(QStringLiteral("codigo"), *codigo);
        db.exec(i.sql());
    };
    item(10, 1, 5);
    item(10, 2, std::nullopt);
    for (int n : {1, 2})
        db.exec(Insert(QStringLiteral("compra2"))
                    .integer(QStringLiteral("numero"), 10)
                    .text(QStringLiteral("dup"), QStringLiteral("1000/%1").arg(n))
                    .date(QStringLiteral("venc"), QDate(2026, 1 + n, 5))
                    .number(QStringLiteral("valor"), 50)
                    .sql());
}

void noPassword(store::Tdm& dm)
{
    dm.dblocal().exec(QStringLiteral("insert into configs (programa,senha) values ('COMPRAS',false)"));
}

// The main window on a small store, with every hook writing down what it was asked.
struct Fixture {
    testsupport::TestStore store{store::Engine::SQLite};
    QStringList calls;
    std::unique_ptr<ProgramServices> services;
    std::unique_ptr<Tfrmprinc> w;

    explicit Fixture(bool password = false)
    {
        fillStore(store.banco());
        if (!password)
            noPassword(store.dm());
    }

    void create()
    {
        services = std::make_unique<ProgramServices>(store.dm());
        w = std::make_unique<Tfrmprinc>(store.dm(), services->mainWindow());
    }

    Tfrmprinc& open()
    {
        create();
        auto& h = w->hooks();
        const auto note = [this](const QString& what) { calls << what; };
        h.escolheArquivoNfe = [note] {
            note(QStringLiteral("escolhe"));
            return QString();
        };
        h.apagar = [note](int n) { note(QStringLiteral("apagar %1").arg(n)); };
        h.baixar = [note](int n) { note(QStringLiteral("baixar %1").arg(n)); };
        h.comprasBaixadas = [note] { note(QStringLiteral("baixadas")); };
        h.compraExpressa = [note](int e, int n) { note(QStringLiteral("expressa %1 %2").arg(e).arg(n)); };
        h.associar = [note](int n, int i) { note(QStringLiteral("associar %1 %2").arg(n).arg(i)); };
        h.desassociar = [note](int n, int i) { note(QStringLiteral("desassociar %1 %2").arg(n).arg(i)); };
        h.ajustar = [note](int n, int i) { note(QStringLiteral("ajustar %1 %2").arg(n).arg(i)); };
        h.historico = [note](int c) { note(QStringLiteral("historico %1").arg(c)); };
        h.etiqueta = [note](int c) { note(QStringLiteral("etiqueta %1").arg(c)); };
        w->show();
        w->activateWindow();
        return *w;
    }

    Tfrmprinc& opened()
    {
        open();
        [&] {
            QTRY_VERIFY(w->entrou());
            QVERIFY(QTest::qWaitForWindowActive(w.get()));
        }();
        return *w;
    }

    void key(int k)
    {
        QTest::keyClick(keyTarget(w.get()), Qt::Key(k));
    }

    // Alerts shown while `action` runs, each answered with Enter.
    QStringList alertsDuring(const std::function<void()>& action)
    {
        const QStringList seen = testsupport::alertsDuring(action);
        // The window system brings the window back once the alert is gone; this one must
        // be asked.
        if (w && !seen.isEmpty()) {
            w->activateWindow();
            [&] { QVERIFY(QTest::qWaitForWindowActive(w.get())); }();
        }
        return seen;
    }
};

bool allEnabled(const QList<QPushButton*>& buttons, bool enabled)
{
    for (QPushButton* b : buttons)
        if (b->isEnabled() != enabled)
            return false;
    return true;
}

// The invoice another program leaves for the window to import at start-up.
QString writeStartUpInvoice(testsupport::TestStore& store, const QByteArray& content = {})
{
    const QString ini = QDir(store.workdir()).filePath(QStringLiteral("compra_ini.xml"));
    QFile file(ini);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return ini;
}
}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void firstActivation()
    {
        Fixture f;
        Tfrmprinc& w = f.opened();
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("Talvora v.")));
        QCOMPARE(w.windowTitle().mid(10).split(QLatin1Char('.')).size(), 4);
        QCOMPARE(w.compras()->rowCount(), 2);  // the posted one is not listed
        QCOMPARE(w.compraAtual().value(QStringLiteral("numero")).toInt(), 10);
        QCOMPARE(w.compras()->texto(0, 0), QStringLiteral("05/01/2026"));
        QCOMPARE(w.compras()->texto(0, 4), QStringLiteral("DISTRIBUIDORA UM"));
        QCOMPARE(w.itens()->rowCount(), 2);
        QCOMPARE(named<purchases::InstallmentsPage>(w, QStringLiteral("pagamentos"))->model()->rowCount(), 2);
        QCOMPARE(w.focusWidget(), grid(w, "dbgridcompra"));
        QVERIFY(allEnabled(w.botoesCompra(), true));
        QVERIFY(allEnabled(w.botoesItem(), false));
        QCOMPARE(f.store.dm().user.quementrou, 1);
        QCOMPARE(f.store.dm().user.nomequemfez, QStringLiteral("AUTOMATICO"));
    }

    void itemGridTexts()
    {
        Fixture f;
        Tfrmprinc& w = f.opened();
        auto* m = w.itens();
        const auto text = [m](int row, const char* field) {
            return m->texto(row, m->columnOf(QLatin1String(field))).trimmed();
        };
        QCOMPARE(text(0, "item_na_nf"), QStringLiteral("001"));
        QCOMPARE(text(1, "item_na_nf"), QStringLiteral("002"));
        QCOMPARE(text(0, "descricao"), QStringLiteral("PRODUTO CINCO"));
        QCOMPARE(text(0, "preco_cadastro"), QStringLiteral("14,00"));
        QCOMPARE(text(1, "preco_cadastro"), QStringLiteral("0,00"));
        QCOMPARE(text(0, "total"), QStringLiteral("20,00"));
        QCOMPARE(text(0, "percentual_na_compra"), QStringLiteral("20,00"));
        QCOMPARE(text(1, "percentual_na_compra"), QStringLiteral("80,00"));
        QCOMPARE(text(0, "calculo_custo"), QStringLiteral("Custo desta compra"));
        // Items without product are sky blue, whole row; the others keep the grid's colour.
        for (int c = 0; c < m->columnCount(); ++c) {
            QCOMPARE(m->index(1, c).data(Qt::BackgroundRole).value<QColor>(), ui::common::colours::azulCeu);
            QVERIFY(!m->index(0, c).data(Qt::BackgroundRole).isValid());
        }
        auto* p = named<purchases::InstallmentsPage>(w, QStringLiteral("pagamentos"))->model();
        QCOMPARE(p->texto(0, 0), QStringLiteral("1000/1"));
        QCOMPARE(p->texto(0, 1), QStringLiteral("05/02/2026"));
        QCOMPARE(p->texto(0, 3), QStringLiteral("Ct.Pagar"));
    }

    void purchaseGridKeys_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("Insert") << 0 << int(Qt::Key_Insert) << QStringList{"escolhe"};
        QTest::newRow("Delete") << 0 << int(Qt::Key_Delete) << QStringList{"apagar 10"};
        QTest::newRow("F5 on an invoice purchase") << 0 << int(Qt::Key_F5) << QStringList{"expressa 0 0"};
        QTest::newRow("F5 on an express purchase") << 1 << int(Qt::Key_F5) << QStringList{"expressa 1 11"};
        QTest::newRow("F6") << 0 << int(Qt::Key_F6) << QStringList{"baixar 10"};
        QTest::newRow("F10") << 0 << int(Qt::Key_F10) << QStringList{"baixadas"};
        QTest::newRow("F7 is not handled here") << 0 << int(Qt::Key_F7) << QStringList{};
        QTest::newRow("F3 is not handled here") << 0 << int(Qt::Key_F3) << QStringList{};
    }
    void purchaseGridKeys()
    {
        QFETCH(int, row);
        QFETCH(int, key);
        QFETCH(QStringList, calls);
        Fixture f;
        Tfrmprinc& w = f.opened();
        grid(w, "dbgridcompra")->goToRow(row);
        f.key(key);
        QCOMPARE(f.calls, calls);
        QCOMPARE(w.focusWidget(), grid(w, "dbgridcompra"));
        QCOMPARE(grid(w, "dbgridcompra")->currentRow(), row);
    }

    void newExpressPurchase()
    {
        Fixture f;
        Tfrmprinc& w = f.opened();
        grid(w, "dbgridcompra")->goToRow(1);
        w.botao(QStringLiteral("Nova Compra expressa"))->click();
        QCOMPARE(f.calls, QStringList{"expressa 0 0"});
    }

    void pagesAndFocus()
    {
        Fixture f;
        Tfrmprinc& w = f.opened();
        auto* pgcdetalhes = named<QTabWidget>(w, QStringLiteral("pgcdetalhes"));
        auto* produtos = named<QWidget>(w, QStringLiteral("TabSheet1"));
        f.key(Qt::Key_Return);
        QCOMPARE(pgcdetalhes->currentWidget(), produtos);
        QCOMPARE(w.focusWidget(), grid(w, "dbgriddetalhesprodnf"));
        QVERIFY(allEnabled(w.botoesItem(), true));
        QVERIFY(allEnabled(w.botoesCompra(), false));
        QCOMPARE(grid(w, "dbgriddetalhesprodnf")->palette().color(QPalette::Base), ui::common::colours::janela);
        QCOMPARE(grid(w, "dbgridcompra")->palette().color(QPalette::Base), ui::common::colours::tituloInativo);

        f.key(Qt::Key_Escape);
        QCOMPARE(w.focusWidget(), grid(w, "dbgridcompra"));
        QVERIFY(allEnabled(w.botoesCompra(), true));
        QVERIFY(allEnabled(w.botoesItem(), false));
        QCOMPARE(grid(w, "dbgridcompra")->palette().color(QPalette::Base), ui::common::colours::janela);

        f.key(Qt::Key_F9);
        QCOMPARE(pgcdetalhes->currentWidget(), named<QWidget>(w, QStringLiteral("TabSheet7")));
        QCOMPARE(named<QTabWidget>(w, QStringLiteral("pgcpgto"))->currentIndex(), 0);
        QCOMPARE(w.focusWidget(), grid(w, "dbgridpgto"));
        f.key(Qt::Key_Escape);
        QCOMPARE(pgcdetalhes->currentWidget(), produtos);
        QCOMPARE(w.focusWidget(), grid(w, "dbgridcompra"));
        QVERIFY(f.calls.isEmpty());
    }

    void itemGridKeys_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("associationChoosesProduct");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("Enter on an item with product") << 0 << int(Qt::Key_Return) << false
                                                       << QStringList{"ajustar 10 1"};
        QTest::newRow("Enter without product, product chosen")
            << 1 << int(Qt::Key_Return) << true << QStringList{"associar 10 2", "ajustar 10 2"};
        QTest::newRow("Enter without product, search cancelled")
            << 1 << int(Qt::Key_Return) << false << QStringList{"associar 10 2"};
        QTest::newRow("F3") << 0 << int(Qt::Key_F3) << false << QStringList{"desassociar 10 1"};
        QTest::newRow("F7") << 1 << int(Qt::Key_F7) << false << QStringList{"associar 10 2"};
        QTest::newRow("F6 is not handled here") << 0 << int(Qt::Key_F6) << false << QStringList{};
        QTest::newRow("Delete is not handled here") << 0 << int(Qt::Key_Delete) << false << QStringList{};
    }
    void itemGridKeys()
    {
        QFETCH(int, row);
        QFETCH(int, key);
        QFETCH(bool, associationChoosesProduct);
        QFETCH(QStringList, calls);
        Fixture f;
        Tfrmprinc& w = f.opened();
        auto& db = f.store.banco();
        w.hooks().associar = [&](int n, int i) {
            f.calls << QStringLiteral("associar %1 %2").arg(n).arg(i);
            if (associationChoosesProduct)
                db.exec(QStringLiteral("update compra1 set codigo=5 where numero=%1 and item=%2").arg(n).arg(i));
        };
        f.key(Qt::Key_Return);
        grid(w, "dbgriddetalhesprodnf")->goToRow(row);
        f.key(key);
        QCOMPARE(f.calls, calls);
        QCOMPARE(grid(w, "dbgriddetalhesprodnf")->currentRow(), row);
        if (associationChoosesProduct)
            QVERIFY(!w.itens()->index(row, 0).data(Qt::BackgroundRole).isValid());
    }

    void doubleClickAdjusts()
    {
        Fixture f;
        Tfrmprinc& w = f.opened();
        auto* itens = grid(w, "dbgriddetalhesprodnf");
        f.key(Qt::Key_Return);
        const QRect cell = itens->visualRect(w.itens()->index(0, 2));
        // A double click is a click, then a second press read as a double click.
        QTest::mouseClick(itens->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(itens->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(f.calls, QStringList{"ajustar 10 1"});
    }

    void messagesWhenNothingIsSelected()
    {
        Fixture f;
        Tfrmprinc& w = f.opened();
        f.key(Qt::Key_Return);
        grid(w, "dbgriddetalhesprodnf")->goToRow(1);
        QCOMPARE(f.alertsDuring([&] { w.botao(QStringLiteral("Histórico"))->click(); }),
                 QStringList{"Não é possível compor o histórico, produto não selecionado !"});
        QCOMPARE(f.alertsDuring([&] { w.botao(QStringLiteral("Etiqueta de produto"))->click(); }),
                 QStringList{"Nenhum ítem selecionado!"});
        QCOMPARE(f.alertsDuring([&] { w.botao(QStringLiteral("Etiqueta de todos produtos"))->click(); }),
                 QStringList{"Nenhum ítem selecionado!"});
        QCOMPARE(f.calls, QStringList{"etiqueta 5"});
        grid(w, "dbgriddetalhesprodnf")->goToRow(0);
        QVERIFY(f.alertsDuring([&] { w.botao(QStringLiteral("Histórico"))->click(); }).isEmpty());
        QCOMPARE(f.calls, (QStringList{"etiqueta 5", "historico 5"}));

        // With no open purchase at all there is no note to show.
        f.store.banco().exec(QStringLiteral("update compra set status='B'"));
        f.key(Qt::Key_Escape);
        f.key(Qt::Key_Delete);  // "DEL - Apagar" reloads the list
        QCOMPARE(w.compras()->rowCount(), 0);
        QCOMPARE(w.itens()->rowCount(), 0);
        QCOMPARE(f.alertsDuring([&] { w.botao(QStringLiteral("Observação"))->click(); }),
                 QStringList{"Nenhuma compra selecionada !"});
        QCOMPARE(f.alertsDuring([&] { f.key(Qt::Key_F6); }), QStringList{"Não há documento para baixar !"});
        QCOMPARE(f.alertsDuring([&] { f.key(Qt::Key_Delete); }), QStringList{"Não é possível realizar a operação !"});
    }

    void noteSavedAndReadBack()
    {
        Fixture f;
        Tfrmprinc& w = f.opened();
        const QString file = QDir(f.store.dm().pastadados()).filePath(QStringLiteral("compras/compra_obs_10.txt"));
        QString shownFirst = QStringLiteral("?");
        whenModal<purchases::Tfrm_obs>([&](purchases::Tfrm_obs* o) {
            auto* edtobs = named<QPlainTextEdit>(*o, QStringLiteral("edtobs"));
            shownFirst = edtobs->toPlainText();
            QTest::keyClicks(edtobs, QStringLiteral("primeira linha"));
            QTest::keyClick(edtobs, Qt::Key_Return);
            QTest::keyClicks(edtobs, QStringLiteral("segunda"));
            named<QPushButton>(*o, QStringLiteral("btsalvar"))->click();
        });
        w.botao(QStringLiteral("Observação"))->click();
        QCOMPARE(shownFirst, QString());
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("primeira linha\r\nsegunda"));

        QString shownAgain;
        whenModal<purchases::Tfrm_obs>([&](purchases::Tfrm_obs* o) {
            auto* edtobs = named<QPlainTextEdit>(*o, QStringLiteral("edtobs"));
            shownAgain = edtobs->toPlainText();
            QTest::keyClicks(edtobs, QStringLiteral(" perdida"));
            QTest::keyClick(edtobs, Qt::Key_Escape);
        });
        w.botao(QStringLiteral("Observação"))->click();
        QCOMPARE(shownAgain, QStringLiteral("primeira linha\nsegunda"));
        saved.seek(0);
        QCOMPARE(saved.readAll(), QByteArray("primeira linha\r\nsegunda"));

        // An empty memo saved is an empty file.
        whenModal<purchases::Tfrm_obs>([&](purchases::Tfrm_obs* o) {
            auto* edtobs = named<QPlainTextEdit>(*o, QStringLiteral("edtobs"));
            edtobs->clear();
            named<QPushButton>(*o, QStringLiteral("btsalvar"))->click();
        });
        w.botao(QStringLiteral("Observação"))->click();
        QCOMPARE(QFileInfo(file).size(), 0);
    }

    // A note the data folder cannot take is told, and the window keeps the text for
    // another try.
    void noteNotSavedStaysOpen()
    {
        Fixture f;
        Tfrmprinc& w = f.opened();
        const QString folder = QDir(f.store.dm().pastadados()).filePath(QStringLiteral("compras"));
        QVERIFY(QDir(folder).removeRecursively());
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QStringList alerts;
        bool stayedOpen = false;
        QString kept;
        whenModal<purchases::Tfrm_obs>([&](purchases::Tfrm_obs* o) {
            auto* edtobs = named<QPlainTextEdit>(*o, QStringLiteral("edtobs"));
            auto* btsalvar = named<QPushButton>(*o, QStringLiteral("btsalvar"));
            QTest::keyClicks(edtobs, QStringLiteral("nota importante"));
            alerts = testsupport::alertsDuring([&] { btsalvar->click(); });
            stayedOpen = o->isVisible();
            kept = edtobs->toPlainText();
            QFile::remove(folder);
            QDir().mkpath(folder);
            btsalvar->click();
        });
        w.botao(QStringLiteral("Observação"))->click();
        QCOMPARE(alerts, QStringList{purchases::msgObsNaoGravada});
        QVERIFY(stayedOpen);
        QCOMPARE(kept, QStringLiteral("nota importante"));
        QFile saved(QDir(folder).filePath(QStringLiteral("compra_obs_10.txt")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("nota importante"));
    }

    void layoutsRestoredAfterReopening()
    {
        Fixture f;
        const QString cnf = QDir(f.store.workdir()).filePath(QStringLiteral("gridnf.cnf"));
        {
            Tfrmprinc& w = f.opened();
            // As designed, before the user changes them.
            QCOMPARE(grid(w, "dbgridcompra")->columnWidth(4), 260);
            QCOMPARE(grid(w, "dbgriddetalhesprodnf")->columnWidth(2), 250);
            grid(w, "dbgridcompra")->setColumnWidth(4, 333);
            grid(w, "dbgridcompra")->horizontalHeader()->moveSection(0, 3);
            grid(w, "dbgriddetalhesprodnf")->setColumnWidth(2, 111);
            w.close();
            f.w.reset();
        }
        QVERIFY(QFile::exists(cnf));
        QVERIFY(QFile::exists(QDir(f.store.workdir()).filePath(QStringLiteral("griddetalhesprodnf.cnf"))));
        Tfrmprinc& w = f.opened();
        QCOMPARE(grid(w, "dbgridcompra")->columnWidth(4), 333);
        QCOMPARE(grid(w, "dbgridcompra")->horizontalHeader()->visualIndex(0), 3);
        QCOMPARE(grid(w, "dbgriddetalhesprodnf")->columnWidth(2), 111);
    }

    // The purchases and the pages below share the height as the user divides it, and the
    // division comes back with the grids' layouts.
    void divisionRestoredAfterReopening()
    {
        Fixture f;
        QList<int> moved;
        {
            Tfrmprinc& w = f.opened();
            auto* divisor = w.findChild<QSplitter*>(QStringLiteral("divisor"));
            QVERIFY(divisor);
            QCOMPARE(divisor->widget(0), w.findChild<QWidget*>(QStringLiteral("dbgridcompra")));
            QCOMPARE(divisor->widget(1), w.findChild<QWidget*>(QStringLiteral("pgcdetalhes")));
            const QList<int> designed = divisor->sizes();
            const int total = designed[0] + designed[1];
            divisor->setSizes({total / 5, total - total / 5});
            moved = divisor->sizes();
            QVERIFY(moved != designed);
            w.close();
            f.w.reset();
        }
        QVERIFY(QFile::exists(QDir(f.store.workdir()).filePath(QStringLiteral("divisaocompra.cnf"))));
        Tfrmprinc& w = f.opened();
        QCOMPARE(w.findChild<QSplitter*>(QStringLiteral("divisor"))->sizes(), moved);
    }

    // In a large font every column still starts at least as wide as its title.
    void columnsAsWideAsTheirTitles()
    {
        const QFont before = QApplication::font();
        QFont large = before;
        large.setPointSizeF(before.pointSizeF() * 1.6);
        QApplication::setFont(large);
        const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
        Fixture f;
        Tfrmprinc& w = f.opened();
        for (const char* name : {"dbgridcompra", "dbgriddetalhesprodnf"}) {
            auto* grid = w.findChild<QTableView*>(QLatin1String(name));
            QVERIFY(grid);
            const QFontMetrics metrics(grid->horizontalHeader()->font());
            for (int c = 0; c < grid->model()->columnCount(); ++c) {
                const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
                QVERIFY2(grid->columnWidth(c) >= metrics.horizontalAdvance(title), qPrintable(title));
            }
        }
    }

    void startUpInvoice()
    {
        Fixture f;
        const QString ini = writeStartUpInvoice(f.store, "<nfeProc/>");
        QVERIFY(QFile::exists(ini));
        auto& db = f.store.banco();
        int numero = 20;
        f.create();
        f.w->hooks().importanfe = [&](const QString& path) {
            f.calls << QStringLiteral("importa ") + QFileInfo(path).fileName();
            db.exec(QStringLiteral("insert into compra (numero,codigo,status,tipo) values (%1,1,'O',0)").arg(numero));
            return numero++;
        };
        f.w->hooks().cadastroAutomatico = [&](int numero) { f.calls << QStringLiteral("cadastra %1").arg(numero); };
        f.w->show();
        QTRY_VERIFY(f.w->entrou());
        QTRY_VERIFY(!QFile::exists(ini));
        QCOMPARE(f.calls, (QStringList{"importa compra_ini.xml", "cadastra 20"}));
        QCOMPARE(f.w->compraAtual().value(QStringLiteral("numero")).toInt(), 20);

        // Still there at a later activation: imported again.
        writeStartUpInvoice(f.store);
        QVERIFY(QFile::exists(ini));
        f.w->formActivate();
        QCOMPARE(f.calls.count(QStringLiteral("importa compra_ini.xml")), 2);
        QVERIFY(!QFile::exists(ini));
    }

    // Another workstation adds a purchase while this one imports: the list stands on the
    // purchase just imported, by the start-up invoice and by "INS - Novo" alike.
    void importSelectsItsOwnPurchase()
    {
        Fixture f;
        const QString ini = writeStartUpInvoice(f.store);
        QVERIFY(QFile::exists(ini));
        std::unique_ptr<store::Tdm> other = f.store.openAgain();
        const auto add = [](store::Database& db, int numero) {
            db.exec(QStringLiteral("insert into compra (numero,codigo,status,tipo) values (?,1,'O',0)"), {numero});
        };
        int numero = 20;
        f.create();
        f.w->hooks().importanfe = [&](const QString&) {
            add(f.store.banco(), numero);
            add(other->banco(), numero + 1);
            const int made = numero;
            numero += 2;
            return made;
        };
        f.w->hooks().escolheArquivoNfe = [&] { return ini; };
        f.w->hooks().cadastroAutomatico = [&](int n) { f.calls << QStringLiteral("cadastra %1").arg(n); };
        f.w->show();
        QTRY_VERIFY(f.w->entrou());
        QCOMPARE(f.w->compraAtual().value(QStringLiteral("numero")).toInt(), 20);
        f.w->botao(QStringLiteral("INS - Novo"))->click();
        QCOMPARE(f.w->compraAtual().value(QStringLiteral("numero")).toInt(), 22);
        QCOMPARE(f.calls, (QStringList{"cadastra 20", "cadastra 22"}));
    }

    // A refused import registers nothing, not even on the purchase the list was on.
    void refusedImportRegistersNothing()
    {
        Fixture f;
        const QString ini = writeStartUpInvoice(f.store);
        QVERIFY(QFile::exists(ini));
        f.store.banco().exec(QStringLiteral("insert into compra (numero,codigo,status,tipo) values (7,1,'O',0)"));
        f.create();
        f.w->hooks().importanfe = [&](const QString&) {
            f.calls << QStringLiteral("importa");
            return 0;
        };
        f.w->hooks().cadastroAutomatico = [&](int numero) { f.calls << QStringLiteral("cadastra %1").arg(numero); };
        f.w->show();
        QTRY_VERIFY(f.w->entrou());
        QCOMPARE(f.calls, QStringList{QStringLiteral("importa")});
    }

    void startUpInvoiceWaitsForTheImport()
    {
        Fixture f;
        const QString ini = writeStartUpInvoice(f.store);
        QVERIFY(QFile::exists(ini));
        f.opened();
        QVERIFY(QFile::exists(ini));
    }

    void refusedSignInEndsTheProgram()
    {
        Fixture f(true);
        QStringList alerts;
        auto watcher = whenModal<ui::common::Tfrmalerta>(
            [&](ui::common::Tfrmalerta* a) {
                alerts << a->alerta1()->text();
                QTest::keyClick(keyTarget(a), Qt::Key_Return);
            },
            10000, true);
        bool asked = false;
        whenModal<ui::common::Tfrmsenha>([&](ui::common::Tfrmsenha* s) {
            asked = true;
            QTest::keyClick(keyTarget(s), Qt::Key_Escape);
        });
        Tfrmprinc& w = f.open();
        QTRY_VERIFY(!alerts.isEmpty());
        testsupport::stop(watcher);
        QVERIFY(asked);
        QCOMPARE(alerts, QStringList{"Usuário não autorizado a realizar a operação !"});
        QTRY_VERIFY(!w.isVisible());
        QVERIFY(!w.entrou());
        QVERIFY(!QFile::exists(QDir(f.store.workdir()).filePath(QStringLiteral("gridnf.cnf"))));
    }

    void signInWithPassword()
    {
        Fixture f(true);
        f.store.banco().exec(
            QStringLiteral("insert into funcion (codigo,nome,codenome,senha) values (4,'ANA LIMA','ANA','12')"));
        f.store.banco().exec(QStringLiteral("insert into acessos (codigo,acesso) values (4,1300)"));
        bool hidden = false;
        whenModal<ui::common::Tfrmsenha>([&](ui::common::Tfrmsenha* s) {
            // Nothing of the store behind the sign-in, and no button to press.
            hidden = f.w->compras()->rowCount() == 0 && !f.w->botao(QStringLiteral("F6 - Baixar compra"))->isEnabled()
                && !f.w->botao(QStringLiteral("Observação"))->isEnabled();
            QCOMPARE(s->edtsenha()->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, s->edtsenha()),
                     int('*'));
            QTest::keyClicks(keyTarget(s), QStringLiteral("ana"));
            QTest::keyClick(keyTarget(s), Qt::Key_Return);
            QTest::keyClicks(keyTarget(s), QStringLiteral("12"));
            QTest::keyClick(keyTarget(s), Qt::Key_Return);
        });
        f.open();
        QTRY_VERIFY(f.w->entrou());
        QVERIFY(hidden);
        QCOMPARE(f.w->compras()->rowCount(), 2);
        QVERIFY(f.w->botao(QStringLiteral("F6 - Baixar compra"))->isEnabled());
        QCOMPARE(f.store.dm().user.quementrou, 4);
        QCOMPARE(f.store.dm().user.nomequementrou, QStringLiteral("ANA LIMA"));
        QCOMPARE(f.w->authorization().pedirsenha, true);
    }
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
