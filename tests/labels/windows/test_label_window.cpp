/*
 * Exercises the thermal label window, its printer picker and the workstation's label settings file
 * against one print server held in server_ for the whole class. Each case seeds a store, often
 * writes or removes the settings file, then opens the window, so what the window shows at start
 * comes from that file and the store together. Printing is checked on the jobs the server records,
 * sliced from a count taken beforehand. Modal pickers and alerts are answered by whenModal
 * callbacks registered before the click that opens them, because the click blocks until they
 * close.
 */
#include "labels/LabelSettings.h"
#include "labels/windows/Tfrmbuscaimpressoras.h"
#include "labels/windows/Tfrmetiquetadora.h"
#include "support/Alerts.h"
#include "support/CupsTestServer.h"
#include "support/InvoiceBuilder.h"
#include "support/LabelRows.h"
#include "support/Modal.h"
#include "support/Named.h"
#include "store/local/PathSettings.h"
#include "support/TestStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using testsupport::named;

using labels::Tfrmbuscaimpressoras;
using labels::Tfrmetiquetadora;
using store::Engine;
using testsupport::CupsTestServer;
using testsupport::keyTarget;
using testsupport::whenModal;

namespace {

// Two script models (codes 3 and 5) and three products, the third deleted.
void fill(store::Database& banco)
{
    // Each model gets one element printing the literal "MODELO n", so printed jobs can be told
    // apart by model.
    for (int codigo : {3, 5}) {
        testsupport::addLabelModel(banco, codigo, {{"descricao", QStringLiteral("GONDOLA %1").arg(codigo)}});
        testsupport::addLabelElement(banco, codigo, {{"operacao", 0}, {"fonte", "2"}, {"dado_fonte", 0},
                                                     {"dado_literal", QStringLiteral("MODELO %1").arg(codigo)}});
    }
    testsupport::insertRow(banco, "produtos", {{"codigo", 1}, {"descricao", "CAFE"}, {"barra", "7891234567895"},
                                               {"venda", 12.5}, {"marca", "PILAO"}, {"apagado", false}});
    testsupport::insertRow(banco, "produtos", {{"codigo", 2}, {"descricao", "ACUCAR"}});
    // Product 4 is marked deleted, and wholeCatalogue expects it left out, giving two jobs rather
    // than three.
    testsupport::insertRow(banco, "produtos", {{"codigo", 4}, {"descricao", "VELHO"}, {"apagado", true}});
}

// Picks `queue` in the printer picker by keys once it is up.
QPointer<QTimer> pickQueue(const QString& queue)
{
    // Once the picker is modal, Home moves to the first row and Down is pressed until the wanted
    // queue is current or the last row is reached. An absent queue therefore stops on the last row
    // instead of looping forever.
    return whenModal<Tfrmbuscaimpressoras>([queue](Tfrmbuscaimpressoras* picker) {
        auto* list = named<QListWidget>(*picker, QStringLiteral("lbimpressoras"));
        // Read before any key is pressed, so it reflects the selection the picker opened with.
        const bool noneChosen = list->selectedItems().isEmpty();  // "Generica" is no queue here
        QTest::keyClick(list, Qt::Key_Home);
        while (list->currentItem()->text() != queue && list->currentRow() < list->count() - 1)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Space);
        // Space selects the current row. Return is sent if the picker opened with nothing
        // selected, and Escape otherwise.
        QTest::keyClick(keyTarget(picker), noneChosen ? Qt::Key_Return : Qt::Key_Escape);
    });
}

}  // namespace

class LabelWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The server is started once for all cases; if it is not running, the log is shown and the
        // run fails before any case.
        server_ = std::make_unique<CupsTestServer>();
        QVERIFY2(server_->running(), qPrintable(server_->log()));
    }
    void cleanupTestCase() { server_.reset(); }

    void printByKeys_data() { testsupport::addEngineRows(); }
    void printByKeys()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        fill(store.banco());
        const QString workdir = store.workdir();
        // Removing the settings file makes this window's start a first start.
        QFile::remove(labels::labelSettingsFile(workdir));

        Tfrmetiquetadora w(store.dm(), 1);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // First start: the file is made with "Generica" and no model.
        QVERIFY(QFile::exists(labels::labelSettingsFile(workdir)));
        QCOMPARE(named<QLineEdit>(w, QStringLiteral("edtimpressora"))->text(), QString("Generica"));
        QCOMPARE(named<QListWidget>(w, QStringLiteral("lbmodelos"))->count(), 2);
        // Models are listed as a two-digit code followed by the description, so code 5 shows as
        // "05 GONDOLA 5".
        QCOMPARE(named<QListWidget>(w, QStringLiteral("lbmodelos"))->item(1)->text(), QString("05 GONDOLA 5"));
        QVERIFY(named<QListWidget>(w, QStringLiteral("lbmodelos"))->selectedItems().isEmpty());
        QCOMPARE(named<QLineEdit>(w, QStringLiteral("descricao"))->text(), QString("CAFE"));
        // The price 12.5 is shown with a decimal comma and two decimal places.
        QCOMPARE(named<QLineEdit>(w, QStringLiteral("venda"))->text(), QString("12,50"));
        QCOMPARE(named<QLineEdit>(w, QStringLiteral("edtqtde"))->text(), QString("1"));
        QVERIFY(named<QLineEdit>(w, QStringLiteral("edtqtde"))->hasFocus());

        // No model chosen: nothing printed.
        const qsizetype before = server_->jobs().size();
        // The job count taken just before marks where this case's jobs begin in the server's list.
        QCOMPARE(testsupport::alertsDuring([&] { QTest::keyClick(named<QLineEdit>(w, QStringLiteral("edtqtde")), Qt::Key_Return); }),
                 QStringList{"Escolha o modelo de etiqueta"});

        named<QListWidget>(w, QStringLiteral("lbmodelos"))->setFocus();
        // From no selection, the first Down selects row 0 and the second selects row 1, the last
        // row.
        QTest::keyClick(named<QListWidget>(w, QStringLiteral("lbmodelos")), Qt::Key_Down);
        QTest::keyClick(named<QListWidget>(w, QStringLiteral("lbmodelos")), Qt::Key_Down);
        QCOMPARE(named<QListWidget>(w, QStringLiteral("lbmodelos"))->currentRow(), 1);

        // The picker's choice is shown after the window read its settings again.
        auto picker = pickQueue(CupsTestServer::queue);
        // The picker watcher has to exist before this click, because the click blocks inside the
        // picker's modal loop until the callback closes it.
        QTest::mouseClick(named<QPushButton>(w, QStringLiteral("btimpressoras")), Qt::LeftButton);
        testsupport::stop(picker);
        QCOMPARE(named<QLineEdit>(w, QStringLiteral("edtimpressora"))->text(), QString(CupsTestServer::queue));
        QCOMPARE(named<QListWidget>(w, QStringLiteral("lbmodelos"))->count(), 2);

        named<QListWidget>(w, QStringLiteral("lbmodelos"))->setFocus();
        // F3 moves focus from the model list back to the quantity field.
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(w.focusWidget(), named<QLineEdit>(w, QStringLiteral("edtqtde")));
        QTest::keyClicks(named<QLineEdit>(w, QStringLiteral("edtqtde")), "x12");  // letters are refused
        QCOMPARE(named<QLineEdit>(w, QStringLiteral("edtqtde"))->text(), QString("12"));
        named<QListWidget>(w, QStringLiteral("lbmodelos"))->setCurrentRow(1);
        named<QLineEdit>(w, QStringLiteral("edtqtde"))->setFocus();
        // With a model and an installed queue, Return prints and the window closes as accepted.
        QTest::keyClick(named<QLineEdit>(w, QStringLiteral("edtqtde")), Qt::Key_Return);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        const auto jobs = server_->jobs().mid(before);
        QCOMPARE(jobs.size(), 1);
        // The job carries the model's literal text and Q followed by the quantity 12 padded to
        // four digits.
        QVERIFY(jobs.first().bytes.contains("MODELO 5\r\r\n"));
        QVERIFY(jobs.first().bytes.contains("\r\nQ0012\r\r\n"));

        // The model is kept by its code: removing the one before it changes nothing.
        const labels::ConfigEtiquetadora kept = labels::readLabelSettings(workdir);
        // The settings now hold the chosen queue, model code 5 and its list position 2.
        QCOMPARE(kept.impressoraPorta, QString(CupsTestServer::queue));
        QCOMPARE(kept.etiquetaModelo.value_or(0), 5);
        QCOMPARE(kept.posicaoModelo.value_or(0), 2);  // for an older program on this workstation
        // Deleting model 3 moves model 5 to row 0. Finding it still selected shows the window
        // looks the model up by code, not by position, and the quantity is back to 1.
        store.banco().exec("delete from etiquetas where codigo=3");
        Tfrmetiquetadora again(store.dm(), 1);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(named<QListWidget>(again, QStringLiteral("lbmodelos"))->currentItem()->text(), QString("05 GONDOLA 5"));
        QCOMPARE(named<QLineEdit>(again, QStringLiteral("edtqtde"))->text(), QString("1"));
        // Escape in the quantity field closes the window.
        QTest::keyClick(named<QLineEdit>(again, QStringLiteral("edtqtde")), Qt::Key_Escape);
        QVERIFY(!again.isVisible());
    }

    void wholeCatalogue()
    {
        testsupport::TestStore store(Engine::SQLite);
        fill(store.banco());
        // The settings name a queue that is not installed and model code 3, with no position.
        labels::writeLabelSettings(store.workdir(), {QStringLiteral("naoexiste"), 3, std::nullopt, true});
        Tfrmetiquetadora w(store.dm(), 1);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // An unknown queue is reported by its name with what to do, the window stays and the
        // focus waits on the printer button.
        QCOMPARE(testsupport::alertsDuring([&] { QTest::keyClick(named<QLineEdit>(w, QStringLiteral("edtqtde")), Qt::Key_Return); }),
                 QStringList{"Impressora não encontrada: \"naoexiste\" não está instalada neste computador.\n"
                             "Escolha a impressora de etiquetas no botão \"...\", ao lado de \"Impressora de Etiquetas\"."});
        // After the alert the window stays open and focus moves to the printer button.
        QVERIFY(w.isVisible());
        QCOMPARE(w.focusWidget(), named<QPushButton>(w, QStringLiteral("btimpressoras")));

        // Declined: nothing printed, the settings saved all the same.
        auto picker = pickQueue(CupsTestServer::queue);
        // The queue chosen here is written to the settings file even though the print that follows
        // is declined.
        QTest::mouseClick(named<QPushButton>(w, QStringLiteral("btimpressoras")), Qt::LeftButton);
        testsupport::stop(picker);
        const qsizetype before = server_->jobs().size();
        // Escape on the confirmation alert declines printing the whole catalogue.
        auto no = whenModal<ui::common::Tfrmalerta>(
            [](ui::common::Tfrmalerta* a) { QTest::keyClick(keyTarget(a), Qt::Key_Escape); });
        QTest::mouseClick(named<QPushButton>(w, QStringLiteral("bttodocadastro")), Qt::LeftButton);
        testsupport::stop(no);
        QVERIFY(w.isVisible());
        QCOMPARE(server_->jobs().size(), before);
        QCOMPARE(labels::readLabelSettings(store.workdir()).impressoraPorta, QString(CupsTestServer::queue));

        // Confirmed: one job a product, the deleted one left out.
        QCOMPARE(testsupport::alertsDuring([&] { QTest::mouseClick(named<QPushButton>(w, QStringLiteral("bttodocadastro")), Qt::LeftButton); }),
                 QStringList{"Imprimir as etiquetas de todo o cadastro ?!"});
        // This time alertsDuring records the confirmation and printing goes ahead: the window
        // closes and one job arrives for each product not deleted.
        QVERIFY(!w.isVisible());
        const auto jobs = server_->jobs().mid(before);
        QCOMPARE(jobs.size(), 2);
        for (const auto& job : jobs)
            QVERIFY(job.bytes.contains("MODELO 3\r\r\n") && job.bytes.contains("\r\nQ0001\r\r\n"));
    }

    // The model the window starts on: kept by code; a file an older store wrote keeps the
    // list position instead (an empty one meaning the first); a store with one model gets it.
    void modelChosenAtStart_data()
    {
        // Builds a settings file in the older packet layout, with queue ZEBRA and the given text
        // as etq_etiqueta_modelo, a list position counted from 1.
        const auto older = [](const char* posicao) {
            return QString("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                           "<FIELD attrname=\"etq_impressora_porta\" fieldtype=\"string\" WIDTH=\"100\"/>"
                           "<FIELD attrname=\"etq_impressora_modelo\" fieldtype=\"i4\"/>"
                           "<FIELD attrname=\"etq_etiqueta_modelo\" fieldtype=\"i4\"/></FIELDS><PARAMS/></METADATA>"
                           "<ROWDATA><ROW etq_impressora_porta=\"ZEBRA\" etq_impressora_modelo=\"0\" "
                           "etq_etiqueta_modelo=\"%1\"/></ROWDATA></DATAPACKET>")
                .arg(posicao);
        };
        QTest::addColumn<QList<int>>("models");
        QTest::addColumn<QString>("file");  // empty: none yet
        QTest::addColumn<QString>("expected");
        // With codes 3 and 5, position 2 picks model 5 and position 1 picks model 3; an empty
        // position counts as 1, while 0 or 3 selects nothing.
        QTest::newRow("older file, position 2") << QList<int>{3, 5} << older("2") << "05 GONDOLA 5";
        QTest::newRow("older file, position 1") << QList<int>{3, 5} << older("1") << "03 GONDOLA 3";
        QTest::newRow("older file, empty position") << QList<int>{3, 5} << older("") << "03 GONDOLA 3";
        QTest::newRow("older file, position 0") << QList<int>{3, 5} << older("0") << QString();
        QTest::newRow("older file, past the list") << QList<int>{3, 5} << older("3") << QString();
        // With no settings file, a single model is selected at start, and two models leave the
        // list unselected.
        QTest::newRow("one model, first start") << QList<int>{5} << QString() << "05 GONDOLA 5";
        QTest::newRow("two models, first start") << QList<int>{3, 5} << QString() << QString();
    }
    void modelChosenAtStart()
    {
        QFETCH(QList<int>, models);
        QFETCH(QString, file);
        QFETCH(QString, expected);
        testsupport::TestStore store(Engine::SQLite);
        for (int codigo : models)
            testsupport::addLabelModel(store.banco(), codigo, {{"descricao", QStringLiteral("GONDOLA %1").arg(codigo)}});
        testsupport::insertRow(store.banco(), "produtos", {{"codigo", 1}, {"descricao", "CAFE"}});
        // The file is removed first so each row starts with either the older file or no file at
        // all.
        QFile::remove(labels::labelSettingsFile(store.workdir()));
        if (!file.isEmpty())
            testsupport::writeFile(store.workdir(), "configetq.xml", file.toUtf8());
        Tfrmetiquetadora w(store.dm(), 1);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const auto selected = named<QListWidget>(w, QStringLiteral("lbmodelos"))->selectedItems();
        QCOMPARE(selected.isEmpty() ? QString() : selected.first()->text(), expected);
        // The queue name is read from the older file as well.
        if (!file.isEmpty())
            QCOMPARE(named<QLineEdit>(w, QStringLiteral("edtimpressora"))->text(), QString("ZEBRA"));
    }

    // Saved with its code beside its position: a later model list with another model before
    // it still finds it, an older program still reads the position.
    void modelKeptByCodeAndPosition()
    {
        testsupport::TestStore store(Engine::SQLite);
        const QString workdir = store.workdir();
        // Written with queue ZEBRA, code 5 and position 2; the file must carry both the position
        // and the code attribute.
        labels::writeLabelSettings(workdir, {QStringLiteral("ZEBRA"), 5, 2, true});
        QFile f(labels::labelSettingsFile(workdir));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray written = f.readAll();
        QVERIFY2(written.contains("etq_etiqueta_modelo=\"2\"") && written.contains("etq_etiqueta_codigo=\"5\""),
                 written.constData());
        const labels::ConfigEtiquetadora lido = labels::readLabelSettings(workdir);
        // configuredModel looks the stored code up in the list of code and description pairs: it
        // returns 5 while code 5 is listed, and 0 once it is gone, even though a second entry
        // still exists.
        QCOMPARE(labels::configuredModel(lido, {{1, "A"}, {3, "B"}, {5, "C"}}), 5);
        QCOMPARE(labels::configuredModel(lido, {{1, "A"}, {3, "B"}}), 0);  // deleted: none, not the second
    }

    // Beside the models, the chosen one's label as the printer will print it, with its size
    // and resolution; moving along the list shows each model's.
    void previewBesideModels()
    {
        testsupport::TestStore store(Engine::SQLite);
        fill(store.banco());
        // Model 7 does not print by script and has its own size and resolution fields; its single
        // element is the frame drawn along the label's edges.
        testsupport::addLabelModel(store.banco(), 7,
                                   {{"descricao", "PRATELEIRA"}, {"ETQ_Impressao_por_Script", false}, {"ETQ_Modelo", 3},
                                    {"ETQ_Unidade", 3}, {"ETQ_DPI", 1}, {"ETQ_Largura", 400}, {"ETQ_Altura", 300}});
        testsupport::addLabelElement(store.banco(), 7,
                                     {{"operacao", 2}, {"Vertical", 0}, {"Horizontal", 0}, {"Largura", 400},
                                      {"Altura", 300}, {"EspessuraHorizontal", 5}, {"EspessuraVertical", 5}});
        // The settings select model 7, so the window starts with it chosen.
        labels::writeLabelSettings(store.workdir(), {QStringLiteral("ZEBRA"), 7, 3, true});
        Tfrmetiquetadora w(store.dm(), 1);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* previa = named<QLabel>(w, QStringLiteral("previa"));
        auto* medidas = named<QLabel>(w, QStringLiteral("medidas"));
        // 40 mm at 300 dpi is 40 / 25.4 × 300 ≈ 472 dots, and 30 mm is ≈ 354, which gives the
        // sizes in the comment below.
        QCOMPARE(medidas->text(), QString("40,0 x 30,0 mm, 12 pontos/mm (300 dpi)"));
        // 472 x 354 dots made to fit beside the list, the frame along its edges.
        const QImage label = previa->pixmap().toImage();
        // The image must be smaller than 472 wide and keep the 4:3 shape: width × 3 / height
        // rounds to 4.
        QVERIFY(!label.isNull() && label.width() < 472);
        QCOMPARE(qRound(label.width() * 3.0 / label.height()), 4);
        // A pixel one in from the left edge at mid height is dark, from the frame, and the centre
        // is light.
        QVERIFY(qGray(label.pixel(1, label.height() / 2)) < 128);
        QVERIFY(qGray(label.pixel(label.width() / 2, label.height() / 2)) > 128);

        auto* list = named<QListWidget>(w, QStringLiteral("lbmodelos"));
        // From model 7, the last of three rows, Up moves to model 5. Its resolution reads 8 dots
        // per mm (203 dpi), and the preview image changes.
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(list->selectedItems().first()->text(), QString("05 GONDOLA 5"));
        QVERIFY2(medidas->text().endsWith("8 pontos/mm (203 dpi)"), qPrintable(medidas->text()));
        QVERIFY(previa->pixmap().toImage() != label);
    }

    // "DANFE na etiquetadora": ticked and its model chosen from the keyboard, kept in the
    // workstation's settings at once, shown again by the next window, and unticked the same way.
    void danfeSettingByKeys()
    {
        testsupport::TestStore store(Engine::SQLite);
        fill(store.banco());
        // Reads the saved DANFE flag and model code back from the workstation's settings on each
        // call, as text such as "1 5", so each check sees what was stored and not just the widget
        // state.
        const auto stored = [&store] {
            const store::PathSettings p = store::PathSettings::read(store.dm().dblocal());
            return QStringLiteral("%1 %2").arg(int(p.danfeNaEtiquetadora)).arg(p.danfeModeloEtiqueta);
        };
        {
            Tfrmetiquetadora w(store.dm(), 1);
            w.show();
            // Waits for the window to be active, not just exposed, because the Alt shortcuts below
            // go to the active window.
            QVERIFY(QTest::qWaitForWindowActive(&w));
            auto* check = named<QCheckBox>(w, QStringLiteral("chkdanfe"));
            auto* model = named<QComboBox>(w, QStringLiteral("cbdanfemodelo"));
            QVERIFY(!check->isChecked());
            QVERIFY(!model->isEnabled());
            QCOMPARE(model->count(), 2);
            // Alt+D ticks the box, and the first model, code 3, is stored at once.
            QTest::keyClick(keyTarget(&w), Qt::Key_D, Qt::AltModifier);
            QTRY_VERIFY(check->isChecked());
            QCOMPARE(stored(), QStringLiteral("1 3"));
            // Alt+M moves focus to the model combo, and one Down picks code 5, which is stored at
            // once.
            QTest::keyClick(keyTarget(&w), Qt::Key_M, Qt::AltModifier);
            QTRY_COMPARE(w.focusWidget(), model);
            QTest::keyClick(model, Qt::Key_Down);
            QCOMPARE(model->currentText(), QStringLiteral("05 GONDOLA 5"));
            QCOMPARE(stored(), QStringLiteral("1 5"));
            QVERIFY(store.dm().path().danfeNaEtiquetadora);  // what the DANFE keys read
            QCOMPARE(store.dm().path().danfeModeloEtiqueta, 5);
        }
        // The first window was destroyed at the end of the block, so this one reads the settings
        // from scratch.
        Tfrmetiquetadora again(store.dm(), 1);
        again.show();
        QVERIFY(QTest::qWaitForWindowActive(&again));
        auto* check = named<QCheckBox>(again, QStringLiteral("chkdanfe"));
        QVERIFY(check->isChecked());
        QCOMPARE(named<QComboBox>(again, QStringLiteral("cbdanfemodelo"))->currentText(), QStringLiteral("05 GONDOLA 5"));
        check->setFocus();
        // Unticking stores 0 but keeps model 5, and the combo is disabled again.
        QTest::keyClick(check, Qt::Key_Space);
        QCOMPARE(stored(), QStringLiteral("0 5"));
        QVERIFY(!named<QComboBox>(again, QStringLiteral("cbdanfemodelo"))->isEnabled());
    }

    // No queue on the computer: the picker says so and what to do.
    void noPrinters()
    {
        // The third argument supplies the installed queue names, so the picker can be shown with
        // none and then with one, whatever printers the machine has.
        Tfrmbuscaimpressoras picker(QStringLiteral("Generica"), nullptr, [] { return QStringList{}; });
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        auto* aviso = named<QLabel>(picker, QStringLiteral("lbnenhuma"));
        QVERIFY(aviso->isVisible());
        QVERIFY(aviso->text().startsWith("Nenhuma impressora instalada neste computador."));
        picker.hide();
        Tfrmbuscaimpressoras some(QStringLiteral("Generica"), nullptr, [] { return QStringList{"ZEBRA"}; });
        some.show();
        QVERIFY(QTest::qWaitForWindowExposed(&some));
        QVERIFY(!named<QLabel>(some, QStringLiteral("lbnenhuma"))->isVisible());
    }

private:
    std::unique_ptr<CupsTestServer> server_;
};

QTEST_MAIN(LabelWindowTest)
#include "test_label_window.moc"
