#include "parties/registry/NotasCliente.h"
#include "parties/windows/Tfrmbuscacidades.h"
#include "parties/windows/Tfrmcadcli.h"
#include "store/schema/Schema.h"
#include "store/sql/Database.h"
#include "support/Alerts.h"
#include "support/HttpTestServer.h"
#include "support/Modal.h"
#include "support/Named.h"
#include "support/PartyServices.h"
#include "support/TestStore.h"
#include "ui/common/DataGrid.h"
#include "ui/common/RowSource.h"

#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using parties::Tfrmcadcli;
using store::Engine;
using testsupport::alertsDuring;
using testsupport::keyTarget;
using testsupport::named;

namespace {

QString field(const Tfrmcadcli& w, const char* column)
{
    return named<QLineEdit>(w, QStringLiteral("edt") + QLatin1String(column))->text();
}

void type(Tfrmcadcli& w, const QString& text, Qt::Key then = Qt::Key_Return)
{
    QTest::keyClicks(keyTarget(&w), text);
    QTest::keyClick(keyTarget(&w), then);
}

QString focused(const Tfrmcadcli& w)
{
    return w.focusWidget() ? w.focusWidget()->objectName() : QString();
}

// Leaving a field counts only in the active window: after a modal one, it is made so again.
void activate(Tfrmcadcli& w)
{
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        qWarning("the registration window did not become active");
}

// Runs `steps` once the window is up; they must close it.
int drive(Tfrmcadcli& w, const std::function<void()>& steps)
{
    QTimer::singleShot(0, &w, [&w, steps] {
        activate(w);
        steps();
    });
    return w.exec();
}

int rows(const Tfrmcadcli& w)
{
    return named<ui::common::DataGrid>(w, QStringLiteral("dbgridcontatos"))->rowSource()->rowCount();
}

}  // namespace

class SupplierRegistrationWindowTest : public QObject {
    Q_OBJECT
private slots:
    void newPartyFromTheKeyboard_data() { testsupport::addEngineRows(); }
    void newPartyFromTheKeyboard()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        s.banco().exec(QStringLiteral("update sistema set filial=1, CLI_Numero_sequencial=122"));
        s.banco().exec(QStringLiteral("insert into cidades (id,uf,cidade) values ('4302808','RS','BOM JESUS'),"
                                      "('2201903','PI','BOM JESUS'),('4314902','RS','PORTO ALEGRE')"));
        testsupport::HttpTestServer servico;
        servico.respond([](const testsupport::HttpTestServer::Request& r) {
            const QByteArray body = r.body.contains("CEP")
                ? "<tvx><resp><status>OK</status><xLgr>Rua A</xLgr><xBairro>Centro</xBairro><xMun>Porto Alegre</xMun>"
                  "<UF>RS</UF><CEP>90010-000</CEP></resp></tvx>"
                : "<tvx><resp><status>FALHA</status></resp></tvx>";
            return testsupport::HttpTestServer::response(200, "text/xml", body);
        });
        auto sv = testsupport::localPartyServices(s);
        sv.ws = {QStringLiteral("127.0.0.1"), servico.port(), QStringLiteral("ABCDE")};
        Tfrmcadcli w(s.dm(), sv);
        bool podeApagar = false;
        w.temacesso = [&](int acesso) { return acesso == 100 && podeApagar; };

        drive(w, [&] {
            QCOMPARE(focused(w), QStringLiteral("edtprocura"));
            QVERIFY(!named<QTabWidget>(w, QStringLiteral("paginas"))->isTabVisible(1));
            type(w, QStringLiteral("52998224725"));  // no one has it; the service knows nothing
            QCOMPARE(named<QLineEdit>(w, QStringLiteral("edtprocura"))->text(), QStringLiteral("529.982.247-25"));
            QCOMPARE(field(w, "cnpj"), QStringLiteral("529.982.247-25"));
            QCOMPARE(focused(w), QStringLiteral("edtnome"));
            type(w, QStringLiteral("jose d'avila"));
            type(w, QStringLiteral("davila"));
            type(w, QStringLiteral("90010000"));  // the postal code fills the address
            QCOMPARE(field(w, "endereco"), QStringLiteral("RUA A"));
            QCOMPARE(field(w, "cidade"), QStringLiteral("PORTO ALEGRE"));
            QCOMPARE(focused(w), QStringLiteral("edtendereco"));

            named<QLineEdit>(w, QStringLiteral("edtemail"))->setFocus();
            type(w, QStringLiteral("Compras@Loja.com"));
            QCOMPARE(field(w, "email_nfe"), QStringLiteral("compras@loja.com"));
            QCOMPARE(field(w, "email_financeiro"), QStringLiteral("compras@loja.com"));
            QTest::keyClick(keyTarget(&w), Qt::Key_F5);  // not a customer
            QVERIFY(!named<QCheckBox>(w, QStringLiteral("cbcliente"))->isChecked());
            named<QPlainTextEdit>(w, QStringLiteral("memoobs"))->setPlainText(QStringLiteral("entrega às terças"));

            // A city of two states: chosen in the city search.
            named<QLineEdit>(w, QStringLiteral("edtcidade"))->clear();
            named<QLineEdit>(w, QStringLiteral("edtcidade"))->setFocus();
            auto cidades = testsupport::whenModal<parties::Tfrmbuscacidades>([](parties::Tfrmbuscacidades* c) {
                auto* grid = named<ui::common::DataGrid>(*c, QStringLiteral("dbgridcidades"));
                QTest::keyClick(grid, Qt::Key_Down);
                QTest::keyClick(grid, Qt::Key_Return);
            });
            type(w, QStringLiteral("BOM JESUS"));
            QCOMPARE(field(w, "uf"), QStringLiteral("RS"));
            activate(w);


            named<QPushButton>(w, QStringLiteral("btsalvar"))->click();
            QCOMPARE(field(w, "codigo"), QStringLiteral("123"));
            QCOMPARE(field(w, "id"), QStringLiteral("5401000001236"));
            QVERIFY(w.salvou);
            QCOMPARE(focused(w), QStringLiteral("dbgridcontatos"));

            // Contacts: INS, the edit page, Enter in its e-mail saves.
            QTest::keyClick(keyTarget(&w), Qt::Key_Insert);
            QCOMPARE(focused(w), QStringLiteral("edtcontatonome"));
            QTest::keyClick(keyTarget(&w), Qt::Key_Return);
            QTest::keyClick(keyTarget(&w), Qt::Key_Return);
            QTest::keyClick(keyTarget(&w), Qt::Key_Return);
            QCOMPARE(alertsDuring([&] { QTest::keyClick(keyTarget(&w), Qt::Key_Return); }),
                     QStringList{QStringLiteral("Falta dados para salvar o registro !!")});
            type(w, QStringLiteral("ana"));
            type(w, QStringLiteral("compras"));
            type(w, QStringLiteral("5133334444"));
            type(w, QStringLiteral("ANA@LOJA.COM"));
            QCOMPARE(rows(w), 1);
            QCOMPARE(focused(w), QStringLiteral("dbgridcontatos"));

            // ENTER alters the current one.
            QTest::keyClick(keyTarget(&w), Qt::Key_Return);
            QCOMPARE(named<QLineEdit>(w, QStringLiteral("edtcontatonome"))->text(), QStringLiteral("ANA"));
            QTest::keyClicks(keyTarget(&w), QStringLiteral(" maria"));
            named<QPushButton>(w, QStringLiteral("btsalvacontato"))->click();
            QCOMPARE(rows(w), 1);

            // DEL needs access 100, then a confirmation.
            QCOMPARE(alertsDuring([&] { QTest::keyClick(keyTarget(&w), Qt::Key_Delete); }),
                     QStringList{QStringLiteral("Usuário não autorizado a realizar a operação !!")});
            QCOMPARE(rows(w), 1);
            podeApagar = true;
            QCOMPARE(alertsDuring([&] { QTest::keyClick(keyTarget(&w), Qt::Key_Delete); }),
                     QStringList{QStringLiteral("O cadastro selecionado será excluído ?!")});
            QCOMPARE(rows(w), 0);
            QTest::keyClick(keyTarget(&w), Qt::Key_Escape);
        });

        const QSqlRecord saved = s.banco().rows(QStringLiteral("select * from cliente where codigo=123")).value(0);
        QCOMPARE(saved.value(QStringLiteral("nome")).toString(), QStringLiteral("JOSE D'AVILA"));
        QCOMPARE(saved.value(QStringLiteral("cnpj")).toString(), QStringLiteral("529.982.247-25"));
        QCOMPARE(saved.value(QStringLiteral("uf")).toString(), QStringLiteral("RS"));
        QCOMPARE(parties::registry::readPartyNote(sv.acesso, 123), QStringLiteral("entrega às terças"));
        QCOMPARE(s.banco().scalar(QStringLiteral("select count(*) from cliente1")).toInt(), 0);
    }

    void editingAndDocumentChecks_data() { testsupport::addEngineRows(); }
    void editingAndDocumentChecks()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        s.banco().exec(QStringLiteral("insert into cliente(codigo,nome,cnpj,fornecedor) values(5,'ANTIGA','11222333000181',true)"));
        s.banco().exec(QStringLiteral("insert into cliente(codigo,nome,cnpj) values(6,'OUTRA','529.982.247-25')"));
        s.banco().exec(QStringLiteral("insert into cliente1(codigo,nome) values(5,'BETO')"));
        const auto sv = testsupport::localPartyServices(s);
        parties::registry::writePartyNote(sv.acesso, 5, QStringLiteral("nota antiga"));

        // The search finds the CNPJ stored bare and edits that party.
        Tfrmcadcli w(s.dm(), sv);
        QCOMPARE(drive(w, [&] {
            type(w, QStringLiteral("11.222.333/0001-81"));
            QCOMPARE(field(w, "codigo"), QStringLiteral("5"));
            QCOMPARE(named<QPlainTextEdit>(w, QStringLiteral("memoobs"))->toPlainText(), QStringLiteral("nota antiga"));
            QCOMPARE(rows(w), 1);
            QCOMPARE(focused(w), QStringLiteral("edtnome"));
            // Invalid documents are refused with their messages and cleared.
            named<QLineEdit>(w, QStringLiteral("edtcnpj"))->setFocus();
            activate(w);
            QTest::keyClick(keyTarget(&w), Qt::Key_End);
            QTest::keyClick(keyTarget(&w), Qt::Key_Backspace);
            QCOMPARE(alertsDuring([&] { QTest::keyClick(keyTarget(&w), Qt::Key_Return); }),
                     QStringList{QStringLiteral("CNPJ / CPF inválido !!")});
            QCOMPARE(field(w, "cnpj"), QString());
            named<QLineEdit>(w, QStringLiteral("edtcnpj"))->setText(QStringLiteral("11.222.333/0001-81"));
            activate(w);
            named<QLineEdit>(w, QStringLiteral("edtie"))->setFocus();
            QCOMPARE(alertsDuring([&] { type(w, QStringLiteral("123")); }),
                     QStringList{QStringLiteral("Inscrição estadual inválida para a UF !")});
            named<QLineEdit>(w, QStringLiteral("edtfantasia"))->setText(QStringLiteral("NOVA FANTASIA"));
            named<QPushButton>(w, QStringLiteral("btsalvar"))->click();  // an edited party: saved and closed
        }), int(QDialog::Accepted));
        QCOMPARE(s.banco().scalar(QStringLiteral("select fantasia from cliente where codigo=5")).toString(),
                 QStringLiteral("NOVA FANTASIA"));

        // A new party with another's CPF: declining saves nothing.
        Tfrmcadcli novo(s.dm(), sv);
        drive(novo, [&] {
            QTest::keyClick(keyTarget(&novo), Qt::Key_Return);  // empty search: on to the name
            QCOMPARE(focused(novo), QStringLiteral("edtnome"));
            type(novo, QStringLiteral("REPETIDA"));
            named<QLineEdit>(novo, QStringLiteral("edtcnpj"))->setText(QStringLiteral("52998224725"));
            auto no = testsupport::whenModal<ui::common::Tfrmalerta>(
                [](ui::common::Tfrmalerta* a) { QTest::keyClick(keyTarget(a), Qt::Key_Escape); });
            named<QPushButton>(novo, QStringLiteral("btsalvar"))->click();
            QVERIFY(!novo.salvou);
            // A search text that is no CPF or CNPJ.
            named<QLineEdit>(novo, QStringLiteral("edtprocura"))->setFocus();
            QCOMPARE(alertsDuring([&] { type(novo, QStringLiteral("123")); }),
                     QStringList{QStringLiteral("O conteúdo digitado não é um CNPJ ou CPF válido !")});
            QCOMPARE(named<QLineEdit>(novo, QStringLiteral("edtprocura"))->text(), QString());
            QTest::keyClick(keyTarget(&novo), Qt::Key_Escape);
        });
        QCOMPARE(s.banco().scalar(QStringLiteral("select count(*) from cliente")).toInt(), 2);
    }

    // Notes that cannot be written are said, and the window keeps them until they are.
    void notesNotWrittenKeepTheWindow()
    {
        testsupport::TestStore s(Engine::SQLite);
        QTemporaryDir semDocumentos;  // an older data folder, without "documentos"
        auto sv = testsupport::localPartyServices(s);
        sv.acesso.pastadados = semDocumentos.path();
        Tfrmcadcli w(s.dm(), sv);
        const QString nota = QStringLiteral("entrega às terças");
        QCOMPARE(drive(w, [&] {
            named<QLineEdit>(w, QStringLiteral("edtnome"))->setText(QStringLiteral("LOJA NOVA"));
            named<QPlainTextEdit>(w, QStringLiteral("memoobs"))->setPlainText(nota);
            QCOMPARE(alertsDuring([&] { named<QPushButton>(w, QStringLiteral("btsalvar"))->click(); }),
                     QStringList{QStringLiteral("O cadastro foi gravado, mas não as observações (o servidor de arquivos "
                                                "está ativo?). O texto continua na janela.")});
            QVERIFY(w.isVisible());
            QCOMPARE(focused(w), QStringLiteral("memoobs"));
            QCOMPARE(named<QPlainTextEdit>(w, QStringLiteral("memoobs"))->toPlainText(), nota);
            QCOMPARE(field(w, "codigo"), QStringLiteral("1"));

            // Once the folder is there, saving again writes them.
            QVERIFY(QDir(semDocumentos.path()).mkdir(QStringLiteral("documentos")));
            QVERIFY(alertsDuring([&] { named<QPushButton>(w, QStringLiteral("btsalvar"))->click(); }).isEmpty());
        }), int(QDialog::Accepted));
        QCOMPARE(s.banco().scalar(QStringLiteral("select count(*) from cliente")).toInt(), 1);
        QCOMPARE(parties::registry::readPartyNote(sv.acesso, 1), nota);
    }

    // No field takes more than its column holds.
    void fieldsTakeWhatTheirColumnsHold()
    {
        testsupport::TestStore s(Engine::SQLite);
        Tfrmcadcli w(s.dm(), testsupport::localPartyServices(s));
        int checked = 0;
        for (QLineEdit* e : w.findChildren<QLineEdit*>()) {
            const bool contato = e->objectName().startsWith(QLatin1String("edtcontato"));
            const QString coluna = e->objectName().mid(contato ? 10 : 3);
            const int largura = store::schema::columnWidth(contato ? QStringLiteral("cliente1") : QStringLiteral("cliente"),
                                                           coluna);
            if (largura <= 0 || e->isReadOnly())
                continue;
            ++checked;
            QVERIFY2(e->maxLength() <= largura, qPrintable(e->objectName()));
        }
        QVERIFY(checked >= 20);
        // Typed past the column, the name stops at it.
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* nome = named<QLineEdit>(w, QStringLiteral("edtnome"));
        nome->setFocus();
        QTest::keyClicks(nome, QString(45, QLatin1Char('N')));
        QCOMPARE(nome->text().size(), 40);
        w.reject();
    }

    // "CTRL+A - Lembrete" wherever the focus is, a field's select-all notwithstanding.
    void ctrlATogglesTheReminder()
    {
        testsupport::TestStore s(Engine::SQLite);
        Tfrmcadcli w(s.dm(), testsupport::localPartyServices(s));
        drive(w, [&] {
            auto* lembrete = named<QCheckBox>(w, QStringLiteral("cbalerta"));
            QVERIFY(!lembrete->isChecked());
            for (const char* campo : {"edtprocura", "edtnome", "memoobs"}) {
                auto* widget = named<QWidget>(w, QLatin1String(campo));
                widget->setFocus();
                const bool antes = lembrete->isChecked();
                QTest::keyClick(keyTarget(&w), Qt::Key_A, Qt::ControlModifier);
                QVERIFY2(lembrete->isChecked() != antes, campo);
            }
            QTest::keyClick(keyTarget(&w), Qt::Key_Escape);
        });
    }

    // Without the service, the postal code is formatted and the window says it was not looked up.
    void postalCodeWithoutTheService()
    {
        testsupport::TestStore s(Engine::SQLite);
        Tfrmcadcli w(s.dm(), testsupport::localPartyServices(s));
        drive(w, [&] {
            named<QLineEdit>(w, QStringLiteral("edtcep"))->setFocus();
            QCOMPARE(alertsDuring([&] { type(w, QStringLiteral("90010000")); }),
                     QStringList{QStringLiteral("O endereço do CEP não foi consultado: o serviço de consulta não está "
                                                "configurado.")});
            QCOMPARE(field(w, "cep"), QStringLiteral("90010-000"));
            activate(w);
            QCOMPARE(focused(w), QStringLiteral("edtendereco"));
            // An invalid one stays silent, as before.
            named<QLineEdit>(w, QStringLiteral("edtcep"))->setText(QStringLiteral("00000000"));
            named<QLineEdit>(w, QStringLiteral("edtcep"))->setFocus();
            QVERIFY(alertsDuring([&] { QTest::keyClick(keyTarget(&w), Qt::Key_Return); }).isEmpty());
            QTest::keyClick(keyTarget(&w), Qt::Key_Escape);
        });
    }

    // An answer longer than a field holds is said to be cut.
    void answersCutAreSaid()
    {
        testsupport::TestStore s(Engine::SQLite);
        testsupport::HttpTestServer servico;
        const QByteArray nome50 = "COMERCIO DE PARAFUSOS E FERRAGENS DO SUL LTDA - ME";
        QCOMPARE(nome50.size(), 50);
        servico.answer("<tvx><resp><status>OK</status><cnpj>52998224725</cnpj><xNome>" + nome50
                       + "</xNome><xFant>PARAFUSOS DO SUL</xFant><UF>RS</UF></resp></tvx>");
        auto sv = testsupport::localPartyServices(s);
        sv.ws = {QStringLiteral("127.0.0.1"), servico.port(), QStringLiteral("ABCDE")};
        Tfrmcadcli w(s.dm(), sv);
        drive(w, [&] {
            QCOMPARE(alertsDuring([&] { type(w, QStringLiteral("52998224725")); }),
                     QStringList{QStringLiteral("A resposta não coube inteira e foi cortada em: Nome (cabem 40 de 50 "
                                                "caracteres).")});
            QCOMPARE(field(w, "nome"), QString::fromLatin1(nome50.left(40)));
            QCOMPARE(field(w, "fantasia"), QStringLiteral("PARAFUSOS DO SUL"));
            QTest::keyClick(keyTarget(&w), Qt::Key_Escape);
        });
    }

    // A contact edited on another workstation meanwhile: the edit is refused with a word,
    // and the list shows the other one's.
    void contactChangedElsewhere_data() { testsupport::addEngineRows(); }
    void contactChangedElsewhere()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        s.banco().exec(QStringLiteral("insert into cliente(codigo,nome) values(5,'ANTIGA')"));
        s.banco().exec(QStringLiteral("insert into cliente1(codigo,nome) values(5,'BETO')"));
        auto outra = s.openAgain();
        Tfrmcadcli w(s.dm(), testsupport::localPartyServices(s));
        w.novo = false;
        w.codigo = 5;
        const QString mudou = QStringLiteral("O contato foi alterado ou excluído em outra estação. A lista foi lida de novo.");
        drive(w, [&] {
            named<QTabWidget>(w, QStringLiteral("paginas"))->setCurrentIndex(1);
            auto* grid = named<ui::common::DataGrid>(w, QStringLiteral("dbgridcontatos"));
            grid->setFocus();
            QTest::keyClick(keyTarget(&w), Qt::Key_Return);
            QCOMPARE(focused(w), QStringLiteral("edtcontatonome"));
            outra->banco().exec(QStringLiteral("update cliente1 set nome='ROBERTO' where codigo=5"));
            QTest::keyClicks(keyTarget(&w), QStringLiteral(" SILVA"));
            QCOMPARE(alertsDuring([&] { named<QPushButton>(w, QStringLiteral("btsalvacontato"))->click(); }),
                     QStringList{mudou});
            QCOMPARE(rows(w), 1);
            QCOMPARE(focused(w), QStringLiteral("dbgridcontatos"));
            QCOMPARE(grid->rowSource()->record(0).value(QStringLiteral("nome")).toString(), QStringLiteral("ROBERTO"));
            QTest::keyClick(keyTarget(&w), Qt::Key_Escape);
        });
        QCOMPARE(s.banco().scalar(QStringLiteral("select nome from cliente1 where codigo=5")).toString(),
                 QStringLiteral("ROBERTO"));
    }
};

QTEST_MAIN(SupplierRegistrationWindowTest)
#include "test_supplier_registration_window.moc"
