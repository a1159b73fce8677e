#include "parties/queries/ConfNf.h"
#include "reports/windows/ConsultaSefaz.h"
#include "reports/windows/DanfeWindow.h"
#include "reports/windows/SalvaXml.h"
#include "store/local/SettingsFile.h"
#include "store/session/Tdm.h"
#include "support/Alerts.h"
#include "support/LabelRows.h"
#include "support/RunningRelay.h"
#include "support/TestStore.h"

#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using store::Engine;

namespace {

const QString chave = QStringLiteral("35180834128745000152550010000476491552806942");

QByteArray invoice()
{
    QFile f(QStringLiteral(TALVORA_FIXTURES "/nfe/akretion__nfelib__35180834128745000152550010000476491552806942-nfe.xml"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Purchase 1 with its kept invoice, purchase 2 whose invoice is gone. A server store reaches
// its data folder through the file relay.
void purchases(testsupport::TestStore& store, std::optional<testsupport::RunningRelay>& relay)
{
    if (store.dm().isRemote()) {
        relay.emplace(store.dm().pastadados());
        testsupport::useRelay(store, relay->port);
    }
    testsupport::insertRow(store.banco(), "compra", {{"numero", 1}, {"chave", chave}, {"Arquivo_XML", chave + ".xml"}});
    testsupport::insertRow(store.banco(), "compra", {{"numero", 2}, {"chave", "X"}, {"Arquivo_XML", "X.xml"}});
    QDir().mkpath(store.dm().xmlFolder());
    QFile kept(QDir(store.dm().xmlFolder()).filePath(chave + ".xml"));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write(invoice());
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class DanfeWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // With the preview on, the DANFE opens in it; no purchase or no XML is the notice.
    void imprimedanfe_data() { testsupport::addEngineRows(); }
    void imprimedanfe()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        std::optional<testsupport::RunningRelay> relay;
        purchases(store, relay);
        store.dm().dblocal().exec("update path set preview=?", {true});
        store.dm().reloadPath();
        int previews = 0;
        auto watcher = testsupport::whenModal<QPrintPreviewDialog>(
            [&](QPrintPreviewDialog* d) {
                ++previews;
                d->reject();
            },
            10000, true);
        reports::imprimedanfe(store.dm(), 1, nullptr);
        testsupport::stop(watcher);
        QCOMPARE(previews, 1);
        QCOMPARE(testsupport::alertsDuring([&] { reports::imprimedanfe(store.dm(), 0, nullptr); }),
                 QStringList{"Não foi selecionado nenhum documento para imprimir a DANFE !"});
        QCOMPARE(testsupport::alertsDuring([&] { reports::imprimedanfe(store.dm(), 2, nullptr); }),
                 QStringList{"Sem documento XML para imprimir a DANFE !"});
    }

    // The chosen file gets the kept copy byte for byte; cancelling the dialog writes nothing.
    void salvaxml_data() { testsupport::addEngineRows(); }
    void salvaxml()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        std::optional<testsupport::RunningRelay> relay;
        purchases(store, relay);
        QTemporaryDir out;
        const QString destino = out.filePath("nota.xml");
        int asked = 0;
        const auto cancels = [&](QWidget*, const QString&) { ++asked; return QString(); };
        QCOMPARE(testsupport::alertsDuring([&] { reports::salvaxml(store.dm(), 1, nullptr, cancels); }), QStringList());
        QCOMPARE(asked, 1);
        QVERIFY(QDir(out.path()).isEmpty());
        const auto chooses = [&](QWidget*, const QString&) { return destino; };
        reports::salvaxml(store.dm(), 1, nullptr, chooses);
        if (!store.dm().isRemote())
            QCOMPARE(bytesOf(destino), invoice());
        else  // the relay carries text lines, each ended by CR LF
            QCOMPARE(bytesOf(destino).replace("\r\n", "\n").trimmed(), invoice().trimmed());
        QCOMPARE(testsupport::alertsDuring([&] { reports::salvaxml(store.dm(), 0, nullptr, chooses); }),
                 QStringList{"Não foi selecionado nenhuma compra para salvar o arquivo XML da NFe !"});
    }

    // The companion program starts on its own; one that is not there is told, and nothing ends.
    void consultaNfesSefaz()
    {
        QTemporaryDir dir;
        store::SettingsRecord r = parties::queries::padraoConfNf();
        r.insert("ProgramaDownload", dir.filePath("nao-existe"));
        store::SettingsFile(parties::queries::arquivoConfNf(dir.path()), {}).write(r);
        bool started = true;
        const QStringList alerts = testsupport::alertsDuring([&] { started = reports::consultaNfesSefaz(dir.path(), nullptr); });
        QVERIFY(!started);
        QCOMPARE(alerts.size(), 1);
        QVERIFY2(alerts.first().contains("nao-existe"), qPrintable(alerts.first()));

        const QString programa = dir.filePath("baixa-nfe.sh");
        QFile script(programa);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ntouch iniciado\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        r.insert("ProgramaDownload", programa);
        store::SettingsFile(parties::queries::arquivoConfNf(dir.path()), {}).write(r);
        QVERIFY(reports::consultaNfesSefaz(dir.path(), nullptr));
        QTRY_VERIFY(QFile::exists(dir.filePath("iniciado")));
        QTemporaryDir fresh;
        QCOMPARE(reports::programaConsultaNfe(fresh.path()),
                 QDir(QCoreApplication::applicationDirPath()).filePath("talvora-nfe-download"));
    }
};

QTEST_MAIN(DanfeWindowsTest)
#include "test_danfe_windows.moc"
