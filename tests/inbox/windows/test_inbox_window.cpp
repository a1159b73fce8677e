// The fiscal inbox's window, as the program wires it, driven from the keyboard: the keys it
// shows work from the grid and from a filter, each event reaches the loopback service, the
// reason of an "Operação não Realizada" is checked before it goes, Enter shows the document,
// "Importar" refuses a summary and imports a full invoice, the service is asked on opening
// only when its wait is over.
#include "app/gui/InboxProgram.h"
#include "inbox/events/NfeChannel.h"
#include "inbox/windows/DocumentWindow.h"
#include "inbox/windows/InboxWindow.h"
#include "inbox/windows/ReasonDialog.h"
#include "parties/queries/ConfNf.h"
#include "store/local/SettingsFile.h"
#include "support/Alerts.h"
#include "support/EventServer.h"
#include "support/InvoiceBuilder.h"
#include "support/KeyboardReach.h"
#include "support/Named.h"
#include "support/TestCertificates.h"
#include "support/TestStore.h"
#include "ui/common/DataGrid.h"
#include "ui/common/RowSource.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using testsupport::named;

namespace {

// resumo and cancelada are the keys of the two inbox rows that carry no XML. Tests walk to resumo
// with vaiPara; cancelada is the single row the "cancelada" state filter leaves in filters().
const QString resumo = QStringLiteral("35261299888777000161550010000000011000000011");
const QString cancelada = QStringLiteral("35261299888777000161550010000000021000000022");

// Caixa is one window over a fresh SQLite store. The settings point events at the local
// EventServer, sistema holds the full invoice's recipient, and caixanfe holds three rows: a
// summary, a cancelled one and the full invoice, whose XML is saved to disk. A caixanfensu row
// with the next allowed fetch time is added only when one is given. buscas counts every fetch the
// window asks for through the replaced busca service.
struct Caixa {
    testsupport::TestStore store{store::Engine::SQLite};
    testsupport::EventServer sefaz;
    testsupport::Invoice nota;
    int buscas = 0;
    std::unique_ptr<inbox::InboxWindow> janela;

    // proxima is milliseconds since the epoch. The default 0 inserts no caixanfensu row, and
    // fetchOnlyWhenAllowed treats that as a store whose wait is already over.
    explicit Caixa(const testsupport::TestCertificates& pki, qint64 proxima = 0) : sefaz(pki)
    {
        // The NF-e settings start from the defaults and get the test certificate, its authority
        // and the event server's URL. They are written to the store's settings file before the
        // event channel is bound to the same working directory.
        store::SettingsRecord r = parties::queries::defaultConfNf();
        r.insert(QStringLiteral("Certificado"), pki.storeCertificate());
        r.insert(QStringLiteral("CertificadosCA"), pki.authority());
        r.insert(QStringLiteral("URLRecepcaoEvento"), sefaz.url());
        store::SettingsFile(parties::queries::nfeSettingsFile(store.workdir()), {}).write(r);
        inbox::useNfeChannel({store.workdir(), nullptr});
        auto& banco = store.banco();
        // sistema is emptied and given a single company row whose CNPJ is the full invoice's
        // recipient.
        banco.exec(QStringLiteral("delete from sistema"));
        banco.exec(QStringLiteral("insert into sistema (codigo, cnpj) values (1, ?)"), {nota.destCnpj});
        // All three inbox rows share cnpjbase '99888777', the same base the optional caixanfensu
        // row below uses.
        const QString inserir = QStringLiteral(
            "insert into caixanfe (chave, cnpjbase, nsu, esquema, cnpjemit, nomeemit, emissao, valor, situacao) "
            "values (?, '99888777', ?, ?, ?, ?, ?, ?, ?)");
        // NSUs run 3, 2, 1 from the summary down to the full invoice. The December issue dates
        // feed filters(): from 01/12/2026 the summary (10/12) and the cancelled row (05/12)
        // remain, and the full invoice, issued 15/01/2026, drops out.
        banco.exec(inserir, {resumo, QStringLiteral("000000000000003"), QStringLiteral("resNFe"), QStringLiteral("99888777000161"),
                             QStringLiteral("FORNECEDOR SO RESUMO"), QStringLiteral("2026-12-10T09:00:00-03:00"), 150.0,
                             QStringLiteral("resumo")});
        banco.exec(inserir, {cancelada, QStringLiteral("000000000000002"), QStringLiteral("resNFe"),
                             QStringLiteral("99888777000161"), QStringLiteral("FORNECEDOR CANCELOU"),
                             QStringLiteral("2026-12-05T09:00:00-03:00"), 80.0, QStringLiteral("cancelada")});
        // Only this row has schema procNFe and state "completa". It is the one Enter shows in full
        // and F6 turns into a purchase.
        banco.exec(inserir, {nota.chave, QStringLiteral("000000000000001"), QStringLiteral("procNFe"), nota.emitCnpj,
                             nota.xNome, nota.dhEmi, 20.0, QStringLiteral("completa")});
        // mkpath creates the folder first, because writeFile is given the folder and a name rather
        // than a full path.
        QDir().mkpath(QDir(store.dm().pastadados()).filePath(QStringLiteral("xml/compras")));
        testsupport::writeFile(QDir(store.dm().pastadados()).filePath(QStringLiteral("xml/compras")),
                               nota.chave + QStringLiteral(".xml"), nota.xml());
        // With proxima set, ultnsu and maxnsu are both 3 and proxima is stored as a double of the
        // milliseconds. fetchOnlyWhenAllowed passes a time 40 minutes ahead, so the window must
        // wait.
        if (proxima)
            banco.exec(QStringLiteral("insert into caixanfensu (cnpjbase, ultnsu, maxnsu, proxima) values ('99888777', "
                                      "'000000000000003', '000000000000003', ?)"),
                       {double(proxima)});
        // The program's own services are kept except busca. Busca only counts the call and returns
        // an empty QString, so no request leaves the test.
        inbox::InboxServices services = inboxServices(store.dm());
        services.busca = [this](store::Prompts&) {
            ++buscas;
            return QString();
        };
        // The window is built after every row exists, so opening it lists all three rows;
        // filters() counts 3.
        janela = std::make_unique<inbox::InboxWindow>(store.banco(), services);
    }

    // abre returns false when the window is not active before qWaitForWindowActive times out. Key
    // clicks in the tests need it active.
    bool abre()
    {
        janela->show();
        janela->activateWindow();
        return QTest::qWaitForWindowActive(janela.get());
    }
    // grid looks the grid up by its object name on each call, so it always finds the window's
    // current widget.
    ui::common::DataGrid* grid() { return named<ui::common::DataGrid>(*janela, QStringLiteral("dbgridcaixa")); }
    // The grid's row of `chave`, moved to with the arrows.
    void vaiPara(const QString& chave)
    {
        // The offscreen platform gives the focus back to no one when an alert closes.
        janela->activateWindow();
        // A failing QVERIFY here returns only from vaiPara; the calling test carries on, and its
        // own checks fail later.
        QVERIFY(QTest::qWaitForWindowActive(janela.get()));
        grid()->setFocus();
        // Ctrl+Home goes to the first row, then Down is pressed up to 10 times until the current
        // row's chave matches. A key that is never found leaves the cursor on the last row
        // reached, with no failure here.
        QTest::keyClick(grid(), Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 10 && grid()->rowSource()->record(grid()->currentRow()).value(QStringLiteral("chave")).toString() != chave; ++i)
            QTest::keyClick(grid(), Qt::Key_Down);
    }
    // situacao reads the caixanfe state of one key, so a test can see what an event or an import
    // wrote.
    QString situacao(const QString& chave)
    {
        return store.banco().scalar(QStringLiteral("select situacao from caixanfe where chave = ?"), {chave}).toString();
    }
};

}  // namespace

class InboxWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestCertificates> pki_;

private slots:
    void initTestCase()
    {
        // One set of certificates serves every test. Each Caixa builds its settings and event
        // server from it.
        pki_ = std::make_unique<testsupport::TestCertificates>();
        // No one to ask: the password comes as a timer's would.
        qputenv("TALVORA_CERT_PW", testsupport::TestCertificates::password().toUtf8());
    }

    void everyButtonReachable()
    {
        // buttonsOutOfReach lists the window's buttons that no key reaches. The test expects that
        // list to be empty.
        Caixa c(*pki_);
        QVERIFY(c.abre());
        QCOMPARE(testsupport::buttonsOutOfReach(*c.janela), QStringList());
    }

    // Asked on opening when the wait is over; while it is not, neither on opening nor on F9,
    // and the time it ends is shown.
    void fetchOnlyWhenAllowed()
    {
        // Store with no wait recorded: opening fetches once, and QTRY_COMPARE polls because the
        // fetch may run after show() returns. F9 then fetches again with no alert, so buscas goes
        // from 1 to 2.
        Caixa livre(*pki_);
        QVERIFY(livre.abre());
        QTRY_COMPARE(livre.buscas, 1);
        QCOMPARE(named<QLabel>(*livre.janela, QStringLiteral("lbproxima"))->text(),
                 QStringLiteral("Consulta à Sefaz permitida agora"));
        QCOMPARE(testsupport::alertsDuring([&] { QTest::keyClick(livre.grid(), Qt::Key_F9); }), QStringList());
        QCOMPARE(livre.buscas, 2);

        // The label shows the time only to the minute, so the expected text formats the same
        // QDateTime with dd/MM/yyyy HH:mm.
        const QDateTime depois = QDateTime::currentDateTime().addSecs(40 * 60);
        Caixa esperando(*pki_, depois.toMSecsSinceEpoch());
        QVERIFY(esperando.abre());
        // A short wait gives any deferred fetch on opening a chance to run before the test checks
        // that none did.
        QTest::qWait(50);
        QCOMPARE(esperando.buscas, 0);
        QCOMPARE(named<QLabel>(*esperando.janela, QStringLiteral("lbproxima"))->text(),
                 QStringLiteral("Próxima consulta permitida: ") + depois.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
        // While waiting, F9 raises exactly one alert, which starts with the Sefaz wait message,
        // and buscas stays 0.
        const QStringList alertas = testsupport::alertsDuring([&] { QTest::keyClick(esperando.grid(), Qt::Key_F9); });
        QCOMPARE(alertas.size(), 1);
        QVERIFY2(alertas.first().startsWith(QStringLiteral("A Sefaz só permite uma nova consulta a partir de")),
                 qPrintable(alertas.first()));
        QCOMPARE(esperando.buscas, 0);
    }

    // Each event key, typed in the grid or in a filter, sends its event on the current document.
    void eventKeys_data()
    {
        // Columns: the key pressed, the object name of the widget holding the focus, the event
        // type the server must receive, and the inbox state expected afterwards.
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QString>("tpEvento");
        QTest::addColumn<QString>("depois");
        QTest::newRow("F2 in the grid") << int(Qt::Key_F2) << "dbgridcaixa" << "210210" << "resumo";
        QTest::newRow("F2 in the state filter") << int(Qt::Key_F2) << "cbsituacao" << "210210" << "resumo";
        QTest::newRow("F3 in the period") << int(Qt::Key_F3) << "edtde" << "210200" << "resumo";
        // Only F4 changes the row's state, to "desconhecida"; F2 and F3 leave it at "resumo".
        QTest::newRow("F4 confirmed") << int(Qt::Key_F4) << "dbgridcaixa" << "210220" << "desconhecida";
    }
    void eventKeys()
    {
        QFETCH(int, tecla);
        QFETCH(QString, foco);
        QFETCH(QString, tpEvento);
        QFETCH(QString, depois);
        Caixa c(*pki_);
        QVERIFY(c.abre());
        c.vaiPara(resumo);
        // The key goes to whichever widget the row names, the grid or a filter field. The window
        // must therefore act on these keys wherever the focus sits, always on the grid's current
        // row.
        QWidget* alvo = named<QWidget>(*c.janela, foco);
        alvo->setFocus();
        const QStringList alertas = testsupport::alertsDuring([&] { QTest::keyClick(alvo, Qt::Key(tecla)); });
        // The server must have received exactly one event, on resumo, of the row's type, with a
        // signature it could verify. The last alert must contain the registered-protocol text.
        QCOMPARE(c.sefaz.eventos().size(), 1);
        QCOMPARE(c.sefaz.eventos().first().chave, resumo);
        QCOMPARE(c.sefaz.eventos().first().tpEvento, tpEvento);
        QVERIFY(c.sefaz.eventos().first().assinaturaConfere);
        QVERIFY2(alertas.last().contains(QStringLiteral("registrada. Protocolo 8912600000")), qPrintable(alertas.join('|')));
        QCOMPARE(c.situacao(resumo), depois);
    }

    // The reason is asked, refused below 15 characters with the dialog still open, and sent whole.
    void notRealisedAsksItsReason()
    {
        Caixa c(*pki_);
        QVERIFY(c.abre());
        // The reason dialog is driven on the full invoice's row, and that row's state is checked
        // at the end.
        c.vaiPara(nota_chave());
        bool abertoAposRecusa = false;
        // The lambda runs once the ReasonDialog is modal. It types 10 characters ("Nao chegou")
        // and presses Enter, which must be refused with the dialog still visible. It then appends
        // 13 more characters (" a mercadoria"), making 23, and presses Enter again.
        auto dialogo = testsupport::whenModal<inbox::ReasonDialog>([&](inbox::ReasonDialog* d) {
            auto* campo = named<QLineEdit>(*d, QStringLiteral("edtjust"));
            QTest::keyClicks(campo, QStringLiteral("Nao chegou"));
            QTest::keyClick(campo, Qt::Key_Return);
            abertoAposRecusa = d->isVisible();
            QTest::keyClicks(campo, QStringLiteral(" a mercadoria"));
            QTest::keyClick(campo, Qt::Key_Return);
        });
        // F5 opens the dialog. The alerts raised while it runs are the length refusal, then the
        // registration.
        const QStringList alertas = testsupport::alertsDuring([&] { QTest::keyClick(c.grid(), Qt::Key_F5); });
        testsupport::stop(dialogo);
        QCOMPARE(alertas.size(), 2);
        // The refusal names the allowed range and the count actually typed: 10.
        QCOMPARE(alertas.first(), QStringLiteral("A justificativa deve ter de 15 a 255 caracteres (tem 10)."));
        QVERIFY(abertoAposRecusa);
        QVERIFY2(alertas.last().startsWith(QStringLiteral("Operação não Realizada registrada.")), qPrintable(alertas.last()));
        QCOMPARE(c.sefaz.eventos().size(), 1);
        QCOMPARE(c.sefaz.eventos().first().tpEvento, QStringLiteral("210240"));
        // xJust is the whole field, with the second typing appended to the first, not only the
        // last part typed.
        QCOMPARE(c.sefaz.eventos().first().xJust, QStringLiteral("Nao chegou a mercadoria"));
        // This event leaves the row "desconhecida", the same state F4 gives.
        QCOMPARE(c.situacao(nota_chave()), QStringLiteral("desconhecida"));
    }

    // Enter shows the document: the full invoice's fields, or that only its summary came.
    void enterShowsTheDocument_data()
    {
        // Columns: the key walked to, and the texts the document window must contain for it.
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QStringList>("mostra");
        QTest::newRow("full invoice") << nota_chave()
                                      << QStringList{"NF-e 1234, emitida em 15/01/2026 10:00", "FORNECEDOR DE TESTE LTDA", "PRODUTO DE TESTE"};
        // The summary row has no XML, so only its supplier's name and the note that only the
        // summary came are expected.
        QTest::newRow("summary") << resumo << QStringList{"FORNECEDOR SO RESUMO", "Só o resumo da nota"};
    }
    void enterShowsTheDocument()
    {
        QFETCH(QString, chave);
        QFETCH(QStringList, mostra);
        Caixa c(*pki_);
        QVERIFY(c.abre());
        c.vaiPara(chave);
        QString texto;
        // The lambda copies the text while the modal window is open, then closes it with Escape.
        // Escape goes through keyTarget, so it reaches the widget that handles keys.
        auto janela = testsupport::whenModal<inbox::DocumentWindow>([&](inbox::DocumentWindow* d) {
            texto = named<QPlainTextEdit>(*d, QStringLiteral("memodocumento"))->toPlainText();
            QTest::keyClick(testsupport::keyTarget(d), Qt::Key_Escape);
        });
        // Return on the grid opens the window; stop ends the modal watcher once the key has been
        // handled.
        QTest::keyClick(c.grid(), Qt::Key_Return);
        testsupport::stop(janela);
        for (const QString& m : mostra)
            QVERIFY2(texto.contains(m), qPrintable(texto));
    }

    // "Importar": a summary is refused with what to do; the full invoice becomes a purchase.
    void importKey()
    {
        // F6 on a summary raises a single alert telling the user to send the Ciência da Operação
        // first, and no purchase row appears.
        Caixa c(*pki_);
        QVERIFY(c.abre());
        c.vaiPara(resumo);
        QStringList alertas = testsupport::alertsDuring([&] { QTest::keyClick(c.grid(), Qt::Key_F6); });
        QVERIFY2(alertas.size() == 1 && alertas.first().startsWith(QStringLiteral("Envie a Ciência da Operação")),
                 qPrintable(alertas.join('|')));
        QCOMPARE(c.store.banco().scalar(QStringLiteral("select count(*) from compra")).toInt(), 0);

        // F6 on the full invoice creates a purchase. Its number is read as max(numero), since
        // there was no purchase before, and the last alert must name that number.
        c.vaiPara(nota_chave());
        alertas = testsupport::alertsDuring([&] { QTest::keyClick(c.grid(), Qt::Key_F6); });
        const int numero = c.store.banco().scalar(QStringLiteral("select max(numero) from compra")).toInt();
        QVERIFY2(numero > 0, qPrintable(alertas.join('|')));
        QCOMPARE(alertas.last(), QStringLiteral("Nota importada na compra %1.").arg(numero));
        // The inbox row becomes "importada" and points at the purchase, and the purchase carries
        // the same key, so the two are linked both ways.
        QCOMPARE(c.situacao(nota_chave()), QStringLiteral("importada"));
        QCOMPARE(c.store.banco().scalar(QStringLiteral("select compra from caixanfe where chave = ?"), {nota_chave()}).toInt(),
                 numero);
        QCOMPARE(c.store.banco().scalar(QStringLiteral("select chave from compra where numero = ?"), {numero}).toString(),
                 nota_chave());
    }

    // The state and the issue period narrow the list.
    void filters()
    {
        // Three rows on opening. The "cancelada" state found through findData leaves one, and
        // index 0 brings back all.
        Caixa c(*pki_);
        QVERIFY(c.abre());
        QCOMPARE(c.grid()->model()->rowCount(), 3);
        auto* situacao = named<QComboBox>(*c.janela, QStringLiteral("cbsituacao"));
        situacao->setCurrentIndex(situacao->findData(QStringLiteral("cancelada")));
        QCOMPARE(c.grid()->model()->rowCount(), 1);
        situacao->setCurrentIndex(0);
        auto* de = named<QLineEdit>(*c.janela, QStringLiteral("edtde"));
        de->setFocus();
        // The date is typed as digits only, "01122026", and Enter applies it. That leaves 2 rows,
        // the two December documents.
        QTest::keyClicks(de, QStringLiteral("01122026"));
        QTest::keyClick(de, Qt::Key_Return);
        QCOMPARE(c.grid()->model()->rowCount(), 2);
    }

private:
    // The key of a default-built Invoice, the same one Caixa::nota gets, since Caixa builds its
    // invoice with defaults too.
    static QString nota_chave() { return testsupport::Invoice{}.chave; }
};

// QTEST_MAIN creates the application object and runs every private slot in declaration order, each
// _data slot before its test.
QTEST_MAIN(InboxWindowTest)
#include "test_inbox_window.moc"
