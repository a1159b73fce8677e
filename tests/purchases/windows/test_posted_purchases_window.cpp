#include "app/gui/ProgramServices.h"
#include "purchases/billing/Acerto.h"
#include "purchases/billing/Marks.h"
#include "purchases/windows/TFrmcompras.h"
#include "purchases/windows/Tfrmnfcb.h"
#include "purchases/windows/Tfrmparcelamento.h"
#include "store/helpers/Dates.h"
#include "store/helpers/SystemInfo.h"
#include "support/Alerts.h"
#include "support/Modal.h"
#include "support/Named.h"
#include "support/PostedPurchases.h"
#include "support/ScreenFit.h"
#include "support/TestStore.h"
#include "ui/common/DataGrid.h"
#include "ui/common/RowSource.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>

using purchases::TFrmcompras;
using store::Engine;
using testsupport::keyTarget;
using testsupport::named;

namespace {

// The browser on the posted purchases of May, on a workstation that asks no password.
struct Fixture {
    testsupport::TestStore store;
    std::unique_ptr<ProgramServices> services;
    std::optional<purchases::MainWindowServices> s;
    std::unique_ptr<TFrmcompras> w;

    explicit Fixture(Engine engine) : store(engine)
    {
        testsupport::addPostedPurchases(store.banco());
        store.dm().dblocal().exec(QStringLiteral("insert into configs (programa,senha) values ('COMPRAS',false)"));
        store.banco().exec(QStringLiteral("update sistema set movimento=499,CR_Numero_sequencial=700"));
        services = std::make_unique<ProgramServices>(store.dm());
        s.emplace(services->mainWindow());
        w = std::make_unique<TFrmcompras>(store.dm(), *s);
        w->show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(w.get())); }();
        QTRY_VERIFY_WITH_TIMEOUT(w->entrou(), 5000);
    }

    QLineEdit* field(const char* name) { return named<QLineEdit>(*w, QLatin1String(name)); }
    ui::common::DataGrid* grid() { return named<ui::common::DataGrid>(*w, QStringLiteral("dbgridcompras")); }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(keyTarget(w.get()), Qt::Key(k), m); }

    // May, by the filter fields.
    void maio()
    {
        field("edtdti")->setText(QStringLiteral("01/05/2026"));
        field("edtdtf")->setText(QStringLiteral("31/05/2026"));
        named<QPushButton>(*w, QStringLiteral("btaplicar"))->click();
    }

    QList<int> listed()
    {
        auto* rows = grid()->rowSource();
        QList<int> n;
        for (int r = 0; r < rows->rowCount(); ++r)
            n << rows->record(r).value(QStringLiteral("numero")).toInt();
        return n;
    }

    void on(int numero) { grid()->goToRow(int(listed().indexOf(numero))); }

    QList<int> marks(const QString& terminal)
    {
        QList<int> n;
        for (const QSqlRecord& r : store.banco().rows(
                 QStringLiteral("select numero from compra3 where nome_terminal=? order by numero"), {terminal}))
            n << r.value(0).toInt();
        return n;
    }
};

}  // namespace

class PostedPurchasesWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Opens on the current month; the filters narrow the list and its sums, and express
    // with pending lists exactly the purchases that can be marked.
    void filters_data() { testsupport::addEngineRows(); }
    void filters()
    {
        QFETCH(Engine, engine);
        Fixture f(engine);
        QCOMPARE(f.field("edtdti")->text(), store::primeirodiames());
        QCOMPARE(f.field("edtdtf")->text(), store::ultimodiames());
        QCOMPARE(f.listed(), QList<int>());
        f.maio();
        QCOMPARE(f.listed(), (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(f.field("edttotal")->text(), QStringLiteral("580,00"));
        QCOMPARE(f.field("edtprod")->text(), QStringLiteral("530,00"));
        QCOMPARE(f.field("edtseguro")->text(), QStringLiteral("0,00"));
        named<QRadioButton>(*f.w, QStringLiteral("rgtributado1"))->click();
        named<QRadioButton>(*f.w, QStringLiteral("rgfinanceiro1"))->click();
        QCOMPARE(f.listed(), (QList<int>{2, 3, 5}));
        QCOMPARE(f.field("edttotal")->text(), QStringLiteral("400,00"));
        QCOMPARE(f.w->focusWidget(), f.grid());

        // A supplier typed by code applies at once; one that names nobody is refused.
        f.field("edtcodigo")->setFocus();
        f.field("edtcodigo")->setText(QStringLiteral("2"));
        f.key(Qt::Key_Return);
        QCOMPARE(f.listed(), QList<int>{5});
        QCOMPARE(f.field("edtnome")->text(), QStringLiteral("FORNECEDOR DOIS"));
        f.field("edtcodigo")->setFocus();
        f.field("edtcodigo")->setText(QStringLiteral("77"));
        QCOMPARE(testsupport::alertsDuring([&] { f.key(Qt::Key_Return); }),
                 QStringList{QStringLiteral("O cliente solicitado não foi encontrado !")});
        QCOMPARE(f.field("edtcodigo")->text(), QString());
        QCOMPARE(f.w->focusWidget(), f.field("edtcodigo"));

        // F11 clears back to the current month.
        f.grid()->setFocus();
        f.key(Qt::Key_F11);
        QCOMPARE(f.field("edtdti")->text(), store::primeirodiames());
        QCOMPARE(f.listed(), QList<int>());
    }

    void invalidDate()
    {
        Fixture f(Engine::SQLite);
        f.field("edtdti")->setFocus();
        f.field("edtdti")->setText(QStringLiteral("99/99/9999"));
        f.key(Qt::Key_Return);
        QCOMPARE(f.field("edtdti")->text(), store::primeirodiames());
        QCOMPARE(f.w->focusWidget(), f.field("edtdtf"));
    }

    // Space, Ctrl+A and Ctrl+U act on this workstation's marks only; Ctrl+U also clears
    // those outside the filter; the marked sum counts listed purchases.
    void marks_data() { testsupport::addEngineRows(); }
    void marks()
    {
        QFETCH(Engine, engine);
        Fixture f(engine);
        const QString aqui = store::nomecomputador();
        const QString outra = QStringLiteral("OUTRA");
        purchases::billing::marcaDesmarca(f.store.banco(), 3, outra);
        purchases::billing::marcaDesmarca(f.store.banco(), 7, aqui);
        f.maio();
        f.on(2);
        f.key(Qt::Key_Space);
        QCOMPARE(f.marks(aqui), (QList<int>{2, 7}));
        QCOMPARE(f.field("edtmarcados")->text(), QStringLiteral("200,00"));
        QCOMPARE(f.grid()->rowSource()->data(f.grid()->rowSource()->index(1, 0), Qt::BackgroundRole).value<QColor>(),
                 QColor(166, 202, 240));
        f.on(1);
        QCOMPARE(testsupport::alertsDuring([&] { f.key(Qt::Key_Space); }),
                 QStringList{purchases::billing::msgNaoMarcavel});
        f.key(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f.marks(aqui), (QList<int>{2, 3, 5, 7}));
        QCOMPARE(f.field("edtmarcados")->text(), QStringLiteral("400,00"));
        f.on(2);
        f.key(Qt::Key_Space);
        QCOMPARE(f.field("edtmarcados")->text(), QStringLiteral("200,00"));
        f.key(Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(f.marks(aqui), QList<int>());
        QCOMPARE(f.marks(outra), QList<int>{3});
        QCOMPARE(f.field("edtmarcados")->text(), QStringLiteral("0,00"));
    }

    // F3 with nothing marked, or with two suppliers marked, is refused before any window.
    void billingRefused_data() { testsupport::addEngineRows(); }
    void billingRefused()
    {
        QFETCH(Engine, engine);
        Fixture f(engine);
        f.maio();
        QCOMPARE(testsupport::alertsDuring([&] { f.key(Qt::Key_F3); }), QStringList{purchases::billing::msgSemMarcacao});
        for (int n : {2, 5}) {
            f.on(n);
            f.key(Qt::Key_Space);
        }
        QCOMPARE(testsupport::alertsDuring([&] { f.key(Qt::Key_F3); }),
                 QStringList{purchases::billing::msgFornecedoresDiferentes});
        QCOMPARE(f.store.banco().scalar(QStringLiteral("select count(*) from cp")).toInt(), 0);
    }

    // Two marked purchases billed by keys: F3 opens the payables window with their total,
    // INS proposes the next title and the balance, Enter saves it, F2 writes the payable.
    void bills_data() { testsupport::addEngineRows(); }
    void bills()
    {
        QFETCH(Engine, engine);
        Fixture f(engine);
        f.maio();
        for (int n : {2, 3}) {
            f.on(n);
            f.key(Qt::Key_Space);
        }
        QStringList seen;
        auto watcher = testsupport::whenModal<purchases::Tfrmparcelamento>([&](purchases::Tfrmparcelamento* p) {
            const auto text = [p](const char* name) { return named<QLineEdit>(*p, QLatin1String(name))->text(); };
            seen << text("edtvalor") << text("edtdocumento") << text("edtdata") << text("edtcodigocli")
                 << text("edtnome");
            named<ui::common::DataGrid>(*p, QStringLiteral("dbgridpgto"))->setFocus();
            QTest::keyClick(keyTarget(p), Qt::Key_Insert);
            seen << text("edtdup") << text("edtvlparcela");
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(keyTarget(p), Qt::Key_Return);
            seen << text("edtpgto_feito") << text("edtsaldo");
            QTest::keyClick(keyTarget(p), Qt::Key_F2);
        });
        f.key(Qt::Key_F3);
        testsupport::stop(watcher);
        QCOMPARE(seen, (QStringList{"350,00", "D3", "06/05/2026", "1", "FORNECEDOR UM", "D3-01", "350,00", "350,00",
                                    "0,00"}));
        const QList<QSqlRecord> cp =
            f.store.banco().rows(QStringLiteral("select nro,documento,valor,movimento,codigo from cp"));
        QCOMPARE(cp.size(), 1);
        QCOMPARE(cp[0].value(0).toInt(), 701);
        QCOMPARE(cp[0].value(1).toString(), QStringLiteral("D3-01"));
        QCOMPARE(cp[0].value(2).toDouble(), 350.0);
        QCOMPARE(cp[0].value(3).toInt(), 500);
        QCOMPARE(f.marks(store::nomecomputador()), QList<int>());
        QCOMPARE(f.field("edtmarcados")->text(), QStringLiteral("0,00"));
        QCOMPARE(f.store.banco().scalar(QStringLiteral("select count(*) from compra where lctofinanceiro=true")).toInt(),
                 4);
    }

    // Enter shows the purchase read-only; Esc closes it.
    void opens()
    {
        Fixture f(Engine::SQLite);
        f.maio();
        f.on(3);
        QStringList seen;
        auto watcher = testsupport::whenModal<purchases::Tfrmnfcb>([&](purchases::Tfrmnfcb* v) {
            for (const char* name : {"numero", "documento", "nome", "ICMS_VlNF", "emissao"})
                seen << named<QLineEdit>(*v, QLatin1String(name))->text();
            QTest::keyClick(keyTarget(v), Qt::Key_Escape);
        });
        f.key(Qt::Key_Return);
        testsupport::stop(watcher);
        QCOMPARE(seen, (QStringList{"3", "D3", "FORNECEDOR UM", "150,00", "06/05/2026"}));
        QCOMPARE(f.w->focusWidget(), f.grid());
    }

    // On the clerk's 1366x768 screen the supplier's name, the key and the dates of billed
    // (bold) rows show whole, in the browser and in the purchase it opens.
    void showsWholeOnTheScreen()
    {
        Fixture f(Engine::SQLite);
        const QString chave(44, QLatin1Char('8'));
        f.store.banco().exec(QStringLiteral("update cliente set nome=? where codigo=1"), {testsupport::longestName});
        f.store.banco().exec(QStringLiteral("update compra set chave=? where numero=3"), {chave});
        QVERIFY(testsupport::fitsTheScreen(*f.w));
        f.maio();
        f.field("edtcodigo")->setFocus();
        QTest::keyClicks(f.field("edtcodigo"), QStringLiteral("1"));
        f.key(Qt::Key_Return);
        QCOMPARE(f.field("edtnome")->text(), testsupport::longestName);
        QVERIFY2(testsupport::showsWhole(*f.field("edtnome"), testsupport::longestName),
                 qPrintable(QString::number(f.field("edtnome")->width())));

        QFont bold = f.grid()->font();
        bold.setBold(true);
        const int margins = 2 * (f.grid()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, f.grid()) + 1);
        for (int column : {1, 2}) {
            const QString date = f.grid()->model()->index(0, column).data().toString();
            QCOMPARE(date.size(), 10);
            QVERIFY2(f.grid()->columnWidth(column) - margins >= QFontMetrics(bold).horizontalAdvance(date),
                     qPrintable(QString::number(f.grid()->columnWidth(column))));
        }

        f.on(3);
        bool whole = false;
        auto watcher = testsupport::whenModal<purchases::Tfrmnfcb>([&](purchases::Tfrmnfcb* v) {
            whole = testsupport::fitsTheScreen(*v)
                && testsupport::showsWhole(*named<QLineEdit>(*v, QStringLiteral("nome")), testsupport::longestName)
                && testsupport::showsWhole(*named<QLineEdit>(*v, QStringLiteral("chave")), chave)
                && named<QLineEdit>(*v, QStringLiteral("chave"))->text() == chave;
            QTest::keyClick(keyTarget(v), Qt::Key_Escape);
        });
        f.key(Qt::Key_Return);
        testsupport::stop(watcher);
        QVERIFY(whole);
    }
};

QTEST_MAIN(PostedPurchasesWindowTest)
#include "test_posted_purchases_window.moc"
