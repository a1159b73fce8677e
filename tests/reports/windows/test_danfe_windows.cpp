#include "parties/queries/ConfNf.h"
#include "labels/LabelSettings.h"
#include "reports/windows/ConsultaSefaz.h"
#include "reports/windows/DanfeWindow.h"
#include "reports/windows/SalvaXml.h"
#include "store/local/SettingsFile.h"
#include "store/session/Tdm.h"
#include "support/Alerts.h"
#include "support/CupsTestServer.h"
#include "support/InvoiceText.h"
#include "support/LabelRows.h"
#include "support/RunningRelay.h"
#include "support/TestStore.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QScopeGuard>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using store::Engine;

using testsupport::bytesOf;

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
        QSize size, screen;
        auto watcher = testsupport::whenModal<QPrintPreviewDialog>(
            [&](QPrintPreviewDialog* d) {
                ++previews;
                size = d->size();
                screen = d->screen()->availableGeometry().size();
                d->reject();
            },
            10000, true);
        reports::imprimedanfe(store.dm(), 1, nullptr);
        testsupport::stop(watcher);
        QCOMPARE(previews, 1);
        // The page is read on the whole screen, not in a corner of it.
        QVERIFY2(size.width() >= screen.width() * 9 / 10 && size.height() >= screen.height() * 9 / 10,
                 qPrintable(QStringLiteral("%1x%2 of %3x%4").arg(size.width()).arg(size.height()).arg(screen.width()).arg(screen.height())));
        QCOMPARE(testsupport::alertsDuring([&] { reports::imprimedanfe(store.dm(), 0, nullptr); }),
                 QStringList{"Não foi selecionado nenhum documento para imprimir a DANFE !"});
        QCOMPARE(testsupport::alertsDuring([&] { reports::imprimedanfe(store.dm(), 2, nullptr); }),
                 QStringList{"Sem documento XML para imprimir a DANFE !"});
    }

    // A workstation that prints DANFEs on its label printer is offered the simplified DANFE:
    // yes sends its labels to the label printer's queue as one raw job in the model's
    // language; no goes on to the A4 DANFE. Without the setting nothing is asked.
    void labelPrinterOffer()
    {
        testsupport::TestStore store(Engine::SQLite);
        std::optional<testsupport::RunningRelay> relay;
        purchases(store, relay);
        testsupport::addLabelModel(store.banco(), 5,
                                   {{"ETQ_Impressao_por_Script", false}, {"ETQ_Modelo", 6}, {"ETQ_Largura", 100},
                                    {"ETQ_Altura", 150}});
        testsupport::CupsTestServer cups;
        QVERIFY2(cups.running(), qPrintable(cups.log()));
        labels::ConfigEtiquetadora etq;
        etq.impressoraPorta = testsupport::CupsTestServer::queue;
        labels::writeLabelSettings(store.dm().workingFolder(), etq);
        store.dm().dblocal().exec("update path set preview=?", {true});
        store.dm().reloadPath();
        int previews = 0;
        auto watcher = testsupport::whenModal<QPrintPreviewDialog>(
            [&](QPrintPreviewDialog* d) {
                ++previews;
                d->reject();
            },
            10000, true);
        QVERIFY(testsupport::alertsDuring([&] { reports::imprimedanfe(store.dm(), 1, nullptr); }).isEmpty());
        QCOMPARE(previews, 1);
        QVERIFY(cups.jobs().isEmpty());

        store.dm().dblocal().exec("update path set danfe_na_etiquetadora=?, danfe_modelo_etiqueta=?", {true, 5});
        store.dm().reloadPath();
        QCOMPARE(testsupport::alertsDuring([&] { reports::imprimedanfe(store.dm(), 1, nullptr); }),
                 QStringList{reports::perguntaEtiquetadora});
        QCOMPARE(previews, 1);
        const auto jobs = cups.jobs();
        QCOMPARE(jobs.size(), 1);
        QVERIFY(jobs.first().bytes.contains("BARCODE "));
        QVERIFY(jobs.first().bytes.contains(",\"128\","));
        QVERIFY(jobs.first().bytes.contains(chave.toLatin1()));

        QCOMPARE(testsupport::alertsDuring([&] { reports::imprimedanfe(store.dm(), 1, nullptr); }, Qt::Key_Escape),
                 QStringList{reports::perguntaEtiquetadora});
        testsupport::stop(watcher);
        QCOMPARE(previews, 2);
        QCOMPARE(cups.jobs().size(), 1);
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
        QString suggested;
        const auto chooses = [&](QWidget*, const QString& sugerido) {
            suggested = sugerido;
            return destino;
        };
        reports::salvaxml(store.dm(), 1, nullptr, chooses);
        QCOMPARE(suggested, chave + ".xml");
        const auto sameAsInvoice = [&](const QString& file) {
            if (!store.dm().isRemote())
                return bytesOf(file) == invoice();
            // the relay carries text lines, each ended by CR LF
            return bytesOf(file).replace("\r\n", "\n").trimmed() == invoice().trimmed();
        };
        QVERIFY(sameAsInvoice(destino));
        // A name typed without the extension gets it; one with it in capitals keeps it.
        reports::salvaxml(store.dm(), 1, nullptr, [&](QWidget*, const QString&) { return out.filePath("sem-extensao"); });
        QVERIFY(!QFile::exists(out.filePath("sem-extensao")));
        QVERIFY(sameAsInvoice(out.filePath("sem-extensao.xml")));
        reports::salvaxml(store.dm(), 1, nullptr, [&](QWidget*, const QString&) { return out.filePath("NOTA.XML"); });
        QVERIFY(sameAsInvoice(out.filePath("NOTA.XML")));
        QVERIFY(!QFile::exists(out.filePath("NOTA.XML.xml")));
        QCOMPARE(testsupport::alertsDuring([&] { reports::salvaxml(store.dm(), 0, nullptr, chooses); }),
                 QStringList{"Não foi selecionado nenhuma compra para salvar o arquivo XML da NFe !"});
    }

    // The real dialog offers the key as the name, in a folder that exists, and adds ".xml".
    void saveDialogSuggestsTheKey()
    {
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        const auto restore = qScopeGuard([&] { qputenv("HOME", oldHome); });
        qputenv("HOME", home.path().toUtf8());  // no desktop folder there
        QString name, folder, suffix;
        auto watcher = testsupport::whenModal<QFileDialog>(
            [&](QFileDialog* d) {
                name = d->selectedFiles().value(0);
                folder = d->directory().absolutePath();
                suffix = d->defaultSuffix();
                d->reject();
            },
            10000, true);
        QCOMPARE(reports::escolhearquivosalvar(nullptr, chave + ".xml"), QString());
        testsupport::stop(watcher);
        QCOMPARE(name, QDir(home.path()).absoluteFilePath(chave + ".xml"));
        QCOMPARE(folder, QDir(home.path()).absolutePath());
        QCOMPARE(suffix, QString("xml"));
    }

    // The companion program starts on its own; one that is not there is told, and nothing ends.
    void queryNfesAtSefaz()
    {
        QTemporaryDir dir;
        store::SettingsRecord r = parties::queries::defaultConfNf();
        r.insert("ProgramaDownload", dir.filePath("nao-existe"));
        store::SettingsFile(parties::queries::nfeSettingsFile(dir.path()), {}).write(r);
        bool started = true;
        const QStringList alerts = testsupport::alertsDuring([&] { started = reports::queryNfesAtSefaz(dir.path(), nullptr); });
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
        store::SettingsFile(parties::queries::nfeSettingsFile(dir.path()), {}).write(r);
        QVERIFY(reports::queryNfesAtSefaz(dir.path(), nullptr));
        QTRY_VERIFY(QFile::exists(dir.filePath("iniciado")));
        QTemporaryDir fresh;
        QCOMPARE(reports::nfeQueryProgram(fresh.path()),
                 QDir(QCoreApplication::applicationDirPath()).filePath("talvora-nfe-download"));
    }

    // Not beside this program (a build run from its folder), the companion is found on the PATH.
    void consultaNfesSefazOnPath()
    {
        QTemporaryDir bin;
        QFile programa(bin.filePath("talvora-nfe-download"));
        QVERIFY(programa.open(QIODevice::WriteOnly));
        programa.write("#!/bin/sh\n");
        programa.close();
        programa.setPermissions(programa.permissions() | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit() + ":" + path);
        QTemporaryDir fresh;
        const QString achado = reports::nfeQueryProgram(fresh.path());
        qputenv("PATH", path);
        QCOMPARE(achado, bin.filePath("talvora-nfe-download"));
    }
};

QTEST_MAIN(DanfeWindowsTest)
#include "test_danfe_windows.moc"
