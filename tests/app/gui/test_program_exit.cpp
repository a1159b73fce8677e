// The program's exit status tells whoever started it whether it ran: a start-up that stops
// at its checks is a failure, as an unreachable database is.
#include "app/gui/ProgramRun.h"
#include "purchases/windows/Tfrmprinc.h"
#include "store/session/Tdm.h"
#include "store/sql/Database.h"
#include "support/Alerts.h"
#include "support/RunningRelay.h"
#include "support/TestStore.h"
#include "ui/common/Tfrmsenha.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

using store::Engine;
using testsupport::TestStore;

namespace {

enum class Start { Ready, SignInCancelled, RelayStopped };

// Closes the main window once someone has signed in, as the user ending the day would.
void closeWhenSignedIn()
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* main = qobject_cast<purchases::Tfrmprinc*>(w);
            if (main && main->entrou()) {
                timer->deleteLater();
                main->close();
                return;
            }
        }
    });
    timer->start();
}

}  // namespace

Q_DECLARE_METATYPE(Start)

class ProgramExitTest : public QObject {
    Q_OBJECT
private slots:
    void exitStatus_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<Start>("start");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("alert");
        QTest::newRow("signed in") << Engine::SQLite << Start::Ready << 0 << QString();
        QTest::newRow("sign-in cancelled") << Engine::SQLite << Start::SignInCancelled << 1
                                           << QStringLiteral("Usuário não autorizado a realizar a operação !");
        if (testsupport::engines().contains(Engine::PostgreSQL)) {
            QTest::newRow("server, relay up") << Engine::PostgreSQL << Start::Ready << 0 << QString();
            QTest::newRow("server, relay stopped") << Engine::PostgreSQL << Start::RelayStopped << 1
                                                   << QStringLiteral("O servidor de arquivos não está ativo !");
        }
    }
    void exitStatus()
    {
        QFETCH(Engine, engine);
        QFETCH(Start, start);
        QFETCH(int, status);
        QFETCH(QString, alert);
        TestStore s(engine);
        const bool asksPassword = start == Start::SignInCancelled;
        s.dm().dblocal().exec(QStringLiteral("insert into configs (programa,senha) values ('COMPRAS',?)"),
                              {asksPassword});
        std::unique_ptr<testsupport::RunningRelay> relay;
        if (s.dm().isRemote()) {
            relay = std::make_unique<testsupport::RunningRelay>(s.dm().pastadados());
            QVERIFY(relay->port != 0);
            testsupport::useRelay(s, relay->port);
            if (start == Start::RelayStopped)
                relay.reset();
        }
        if (status == 0)
            closeWhenSignedIn();
        auto signIn = testsupport::whenModal<ui::common::Tfrmsenha>(
            [](ui::common::Tfrmsenha* w) { QTest::keyClick(testsupport::keyTarget(w), Qt::Key_Escape); });
        int ran = -1;
        const QStringList alerts = testsupport::alertsDuring([&] { ran = runProgram(s.workdir()); });
        testsupport::stop(signIn);
        QCOMPARE(ran, status);
        QCOMPARE(alerts, alert.isEmpty() ? QStringList() : QStringList{alert});
    }
};

QTEST_MAIN(ProgramExitTest)
#include "test_program_exit.moc"
