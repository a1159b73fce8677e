#include "parties/queries/ConfNf.h"
#include "parties/windows/Tfrmbuscacnpjsefaz.h"
#include "parties/windows/Tfrmcadcli.h"
#include "parties/windows/Tfrmconsultacnpjcaptcha.h"
#include "support/Alerts.h"
#include "support/CnpjServers.h"
#include "support/HttpTestServer.h"
#include "support/Modal.h"
#include "support/Named.h"
#include "support/PartyServices.h"
#include "support/TestCertificates.h"
#include "support/TestStore.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using parties::Tfrmbuscacnpjsefaz;
using parties::Tfrmcadcli;
using parties::Tfrmconsultacnpjcaptcha;
using store::Engine;
using testsupport::alertsDuring;
using testsupport::keyTarget;
using testsupport::named;

namespace {

QString text(const QWidget& w, const char* name)
{
    return named<QLineEdit>(w, QLatin1String(name))->text();
}

// Types over the field's whole text, as a user selecting it first.
void retype(QWidget& w, const char* name, const QString& value)
{
    auto* e = named<QLineEdit>(w, QLatin1String(name));
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, value);
}

void writeConfNf(testsupport::TestStore& s, const QMap<QString, QString>& values)
{
    store::SettingsRecord r = parties::queries::defaultConfNf();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        r.insert(it.key(), it.value());
    store::SettingsFile(parties::queries::nfeSettingsFile(s.dm().workingFolder()), {}).write(r);
}

// Runs `steps` in the registration window once it is up; they must close it.
void drive(Tfrmcadcli& w, const std::function<void()>& steps)
{
    QTimer::singleShot(0, &w, [&w, steps] {
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w))
            qWarning("the registration window did not become active");
        steps();
    });
    w.exec();
}

}  // namespace

class CnpjQueryWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { pki_ = std::make_unique<testsupport::TestCertificates>(); }

    void sefazQuery_data() { testsupport::addEngineRows(); }
    void sefazQuery()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        testsupport::HttpTestServer sefaz(pki_->serverConfiguration());
        // The answers in turn: one entry, a fault, one entry, none, then one entry again.
        QList<QByteArray> answers{testsupport::umCadastro(), testsupport::falhaSoap(), testsupport::umCadastro(),
                                  testsupport::semCadastro()};
        sefaz.respond([&](const testsupport::HttpTestServer::Request&) {
            const QByteArray body = answers.isEmpty() ? testsupport::umCadastro() : answers.takeFirst();
            return testsupport::HttpTestServer::response(body.contains("Fault") ? 500 : 200, "application/soap+xml", body);
        });
        writeConfNf(s, {{QStringLiteral("Certificado"), pki_->storeCertificate()},
                        {QStringLiteral("CertificadosCA"), pki_->authority()},
                        {QStringLiteral("URLConsultaCadastro"), QStringLiteral("https://127.0.0.1:%1/cad").arg(sefaz.port())}});
        Tfrmcadcli w(s.dm(), testsupport::localPartyServices(s));
        int passwordAsked = 0;
        auto password = testsupport::whenModal<QInputDialog>(
            [&](QInputDialog* d) {
                ++passwordAsked;
                QTest::keyClicks(keyTarget(d), testsupport::TestCertificates::password());
                QTest::keyClick(keyTarget(d), Qt::Key_Return);
            },
            60000, true);

        drive(w, [&] {
            retype(w, "edtprocura", QStringLiteral("11.222.333/0001-81"));
            QTest::keyClick(keyTarget(&w), Qt::Key_Return);
            retype(w, "edtuf", QStringLiteral("sp"));
            auto janela = testsupport::whenModal<Tfrmbuscacnpjsefaz>([&](Tfrmbuscacnpjsefaz* q) {
                QCOMPARE(text(*q, "edtcnpj"), QStringLiteral("11222333000181"));
                QCOMPARE(text(*q, "edtuf"), QStringLiteral("SP"));
                QCOMPARE(alertsDuring([&] { named<QPushButton>(*q, QStringLiteral("btconfirmar"))->click(); }),
                         QStringList{QStringLiteral("Não foi realizada nenhuma consulta !")});
                QVERIFY(q->isVisible());
                q->activateWindow();
                named<QLineEdit>(*q, QStringLiteral("edtcnpj"))->setFocus();
                QTest::keyClick(keyTarget(q), Qt::Key_Return);  // on to the state
                QTest::keyClick(keyTarget(q), Qt::Key_Return);  // the query
                QCOMPARE(text(*q, "edtnome"), QStringLiteral("ACME COMERCIO DE PECAS LTDA"));
                QCOMPARE(text(*q, "edtie"), QStringLiteral("110042490114"));

                // A failed or an empty query leaves nothing of the one before.
                auto* consultar = named<QPushButton>(*q, QStringLiteral("btconsultar"));
                QCOMPARE(alertsDuring([&] { consultar->click(); }), QStringList{QStringLiteral("Servidor em manutenção")});
                QCOMPARE(text(*q, "edtnome"), QString());
                consultar->click();
                QCOMPARE(text(*q, "edtnome"), QStringLiteral("ACME COMERCIO DE PECAS LTDA"));
                QCOMPARE(alertsDuring([&] { consultar->click(); }),
                         QStringList{QStringLiteral("259 - Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF")});
                QCOMPARE(text(*q, "edtie"), QString());
                consultar->click();
                // Another CNPJ: the first one's results go at once.
                retype(*q, "edtcnpj", QStringLiteral("11444777000161"));
                QCOMPARE(text(*q, "edtnome"), QString());
                QCOMPARE(text(*q, "edtcidade"), QString());

                retype(*q, "edtcnpj", QStringLiteral("11222333000181"));
                consultar->click();
                named<QPushButton>(*q, QStringLiteral("btconfirmar"))->click();
            });
            named<QPushButton>(w, QStringLiteral("btsefaz"))->click();
            testsupport::stop(janela);
            QCOMPARE(text(w, "edtnome"), QStringLiteral("ACME COMERCIO DE PECAS LTDA"));
            QCOMPARE(text(w, "edtfantasia"), QStringLiteral("ACME PECAS"));
            QCOMPARE(text(w, "edtendereco"), QStringLiteral("RUA DAS FLORES"));
            QCOMPARE(text(w, "edtcidade"), QStringLiteral("SAO PAULO"));
            QCOMPARE(text(w, "edtcep"), QStringLiteral("01001-000"));
            QCOMPARE(text(w, "edtuf"), QStringLiteral("SP"));
            QCOMPARE(text(w, "edtcnpj"), QStringLiteral("11.222.333/0001-81"));
            QCOMPARE(text(w, "edtie"), QStringLiteral("110.042.490.114"));
            w.reject();
        });
        testsupport::stop(password);
        QCOMPARE(passwordAsked, 1);  // kept for the run
        QCOMPARE(sefaz.requests().size(), 6);
    }

    void captchaQuery_data() { testsupport::addEngineRows(); }
    void captchaQuery()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        testsupport::HttpTestServer provedor;
        testsupport::serveCnpjProvider(provedor, "K7XP");
        Tfrmcadcli w(s.dm(), testsupport::localPartyServices(s));

        drive(w, [&] {
            // With no provider set, the button says so and opens nothing.
            QVERIFY(named<QPushButton>(w, QStringLiteral("btrfb"))->toolTip().contains(QStringLiteral("não está configurada")));
            QCOMPARE(alertsDuring([&] { named<QPushButton>(w, QStringLiteral("btrfb"))->click(); }).size(), 1);
            QCOMPARE(provedor.requests().size(), 0);

            writeConfNf(s, {{QStringLiteral("URLConsultaCNPJ"), provedor.address()}});
            retype(w, "edtcnpj", QStringLiteral("11222333000181"));
            auto janela = testsupport::whenModal<Tfrmconsultacnpjcaptcha>([&](Tfrmconsultacnpjcaptcha* q) {
                QTRY_VERIFY(!named<QLabel>(*q, QStringLiteral("imgcaptcha"))->pixmap().isNull());
                QCOMPARE(text(*q, "edtcnpj"), QStringLiteral("11.222.333/0001-81"));
                QTest::keyClick(keyTarget(q), Qt::Key_Return);  // on to the CAPTCHA
                QTest::keyClicks(keyTarget(q), QStringLiteral("k7xp"));
                QTest::keyClick(keyTarget(q), Qt::Key_Return);
                QCOMPARE(text(*q, "edtrazaosocial"), QStringLiteral("ACME COMÉRCIO DE PEÇAS LTDA"));
                QCOMPARE(text(*q, "edtabertura"), QStringLiteral("15/03/2001"));
                QCOMPARE(named<QListWidget>(*q, QStringLiteral("lstcnaesecundarios"))->count(), 2);

                // A CAPTCHA read wrong: the provider's message, and the results go.
                retype(*q, "edtcaptcha", QStringLiteral("k7xb"));
                QCOMPARE(alertsDuring([&] { QTest::keyClick(keyTarget(q), Qt::Key_Return); }),
                         QStringList{QStringLiteral("Os caracteres da imagem não conferem")});
                QCOMPARE(text(*q, "edtrazaosocial"), QString());
                retype(*q, "edtcaptcha", QStringLiteral("k7xp"));
                QTest::keyClick(keyTarget(q), Qt::Key_Return);
                QCOMPARE(text(*q, "edtfantasia"), QStringLiteral("ACME"));

                // Another CNPJ: nothing of the first company is left for it.
                retype(*q, "edtcnpj", QStringLiteral("11444777000161"));
                QCOMPARE(text(*q, "edtrazaosocial"), QString());
                QCOMPARE(named<QListWidget>(*q, QStringLiteral("lstcnaesecundarios"))->count(), 0);
                QCOMPARE(alertsDuring([&] { named<QPushButton>(*q, QStringLiteral("btconfirmar"))->click(); }),
                         QStringList{QStringLiteral("Não foi realizada nenhuma consulta !")});
                retype(*q, "edtcnpj", QStringLiteral("11222333000181"));
                named<QPushButton>(*q, QStringLiteral("btconsultar"))->click();
                named<QPushButton>(*q, QStringLiteral("btconfirmar"))->click();
            });
            named<QPushButton>(w, QStringLiteral("btrfb"))->click();
            testsupport::stop(janela);
            QCOMPARE(text(w, "edtnome"), QStringLiteral("ACME COMÉRCIO DE PEÇAS LTDA"));
            QCOMPARE(text(w, "edtcep"), QStringLiteral("01001-000"));
            QCOMPARE(text(w, "edtfone"), QStringLiteral("(11) 3333-4444"));
            QCOMPARE(text(w, "edtemail"), QStringLiteral("compras@acme.com.br"));
            QCOMPARE(text(w, "edtcnpj"), QStringLiteral("11.222.333/0001-81"));
            w.reject();
        });
    }

    // A CPF is asked for as one, and the answer reaches the registration whole: what a
    // field there cannot hold is said to be cut.
    void sefazCpfAndLongAnswer()
    {
        testsupport::TestStore s(Engine::SQLite);
        testsupport::HttpTestServer sefaz(pki_->serverConfiguration());
        const QByteArray nome = "JOSE DA SILVA PRODUTOR RURAL DE HORTIFRUTIGRANJEIROS";  // 52
        const QByteArray fantasia = "SITIO BOA ESPERANCA HORTALICAS FRUTAS E VERDURAS DE VAL";  // 55
        sefaz.answer(testsupport::retConsCad(111, "Consulta cadastro com uma ocorrência",
                                             "<infCad><IE>1234567</IE><CPF>52998224725</CPF><UF>SP</UF><cSit>1</cSit>"
                                             "<xNome>" + nome + "</xNome><xFant>" + fantasia + "</xFant></infCad>"),
                     "application/soap+xml");
        writeConfNf(s, {{QStringLiteral("Certificado"), pki_->storeCertificate()},
                        {QStringLiteral("CertificadosCA"), pki_->authority()},
                        {QStringLiteral("URLConsultaCadastro"), QStringLiteral("https://127.0.0.1:%1/cad").arg(sefaz.port())}});
        Tfrmcadcli w(s.dm(), testsupport::localPartyServices(s));
        auto password = testsupport::whenModal<QInputDialog>(
            [&](QInputDialog* d) {
                QTest::keyClicks(keyTarget(d), testsupport::TestCertificates::password());
                QTest::keyClick(keyTarget(d), Qt::Key_Return);
            },
            60000, true);
        drive(w, [&] {
            named<QLineEdit>(w, QStringLiteral("edtcnpj"))->setText(QStringLiteral("529.982.247-25"));
            named<QLineEdit>(w, QStringLiteral("edtuf"))->setText(QStringLiteral("SP"));
            // Closed by the title bar's button after a query: nothing comes back.
            auto fechada = testsupport::whenModal<Tfrmbuscacnpjsefaz>([&](Tfrmbuscacnpjsefaz* q) {
                named<QPushButton>(*q, QStringLiteral("btconsultar"))->click();
                QCOMPARE(text(*q, "edtnome"), QString::fromLatin1(nome));
                q->close();
            });
            QVERIFY(alertsDuring([&] { named<QPushButton>(w, QStringLiteral("btsefaz"))->click(); }).isEmpty());
            testsupport::stop(fechada);
            QCOMPARE(text(w, "edtnome"), QString());

            auto janela = testsupport::whenModal<Tfrmbuscacnpjsefaz>([&](Tfrmbuscacnpjsefaz* q) {
                QCOMPARE(text(*q, "edtcnpj"), QStringLiteral("52998224725"));
                named<QPushButton>(*q, QStringLiteral("btconsultar"))->click();
                QCOMPARE(text(*q, "edtnome"), QString::fromLatin1(nome));
                QCOMPARE(text(*q, "edtfantasia"), QString::fromLatin1(fantasia));
                named<QPushButton>(*q, QStringLiteral("btconfirmar"))->click();
            });
            QCOMPARE(alertsDuring([&] { named<QPushButton>(w, QStringLiteral("btsefaz"))->click(); }),
                     QStringList{QStringLiteral("A resposta não coube inteira e foi cortada em: Nome (cabem 40 de 52 "
                                                "caracteres).")});
            testsupport::stop(janela);
            QCOMPARE(text(w, "edtnome"), QString::fromLatin1(nome.left(40)));
            QCOMPARE(text(w, "edtfantasia"), QString::fromLatin1(fantasia));
            w.reject();
        });
        testsupport::stop(password);
        QCOMPARE(sefaz.requests().size(), 2);
        QVERIFY(sefaz.requests().first().body.contains("<CPF>52998224725</CPF>"));
    }

private:
    std::unique_ptr<testsupport::TestCertificates> pki_;
};

QTEST_MAIN(CnpjQueryWindowsTest)
#include "test_cnpj_query_windows.moc"
