#include "support/CliRun.h"
#include "support/LabelRows.h"
#include "support/PdfProbe.h"
#include "support/TestStore.h"

#include <QDate>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using store::Engine;

namespace {

// Issued on `emissao`, received on `data` (the same day when not given).
void addPurchase(store::Database& banco, int numero, const QDate& emissao, int fornecedor, double total,
                 QDate data = {})
{
    testsupport::insertRow(banco, "compra", {{"numero", numero}, {"documento", QString("NF%1").arg(numero)},
                                             {"codigo", fornecedor}, {"status", "B"}, {"emissao", emissao},
                                             {"data", data.isValid() ? data : emissao},
                                             {"ICMS_VlProd", total - 10}, {"ICMS_VlFrete", 10}, {"ICMS_VlNF", total},
                                             {"chave", QString("3526%1").arg(numero)}});
}

void addStore(store::Database& banco)
{
    banco.exec("update sistema set fantasia=?, razao=?, cidade=?, uf=?", {"MERCADINHO", "MERCADINHO LTDA", "CAMPINAS", "SP"});
    testsupport::insertRow(banco, "cliente", {{"codigo", 7}, {"nome", "ATACADAO"}, {"cnpj", "11222333000181"}});
    testsupport::insertRow(banco, "cliente", {{"codigo", 8}, {"nome", "DISTRIBUIDORA"}});
    addPurchase(banco, 1, QDate(2026, 5, 3), 7, 110);
    addPurchase(banco, 2, QDate(2026, 5, 20), 8, 1234.5);
    addPurchase(banco, 3, QDate(2026, 6, 2), 7, 99);  // after the period
    // The period is of issue dates, as the browser lists them.
    addPurchase(banco, 4, QDate(2026, 4, 30), 7, 40, QDate(2026, 5, 2));
    addPurchase(banco, 5, QDate(2026, 5, 31), 8, 60, QDate(2026, 6, 1));
    testsupport::insertRow(banco, "produtos", {{"codigo", 1}, {"descricao", "ACUCAR"}, {"prateleira", "P9"}, {"qtde", 40}});
    testsupport::insertRow(banco, "compra1", {{"numero", 1}, {"item", 1}, {"codigo", 1}, {"descricao", "ACUCAR"},
                                              {"ref", "R-1"}, {"qtde", 4}, {"custo", 25}, {"custoreal", 25}});
    testsupport::insertRow(banco, "compra1", {{"numero", 1}, {"item", 2}, {"codigo", 0}, {"descricao", "CAFE"},
                                              {"qtde", 2}, {"custo", 5}, {"custoreal", 5}});
}

testsupport::CliRun report(const testsupport::TestStore& store, const QStringList& args)
{
    return testsupport::runCli(QStringList{"--workdir", store.workdir(), "report"} + args);
}

int images(const QString& pdf)
{
    QProcess p;
    p.start("pdfimages", {"-list", pdf});
    p.waitForFinished();
    return int(QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size()) - 2;
}

}  // namespace

class PurchaseReportsTest : public QObject {
    Q_OBJECT
private slots:
    // The list on Letter paper: caption, period, the period's purchases, their totals and
    // "0,00" where no total is given; the supplier narrows it.
    void purchaseList_data() { testsupport::addEngineRows(); }
    void purchaseList()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        addStore(store.banco());
        QTemporaryDir out;
        const QString pdf = out.filePath("lista.pdf");
        auto run = report(store, {"list", "--from", "01/05/2026", "--to", "31/05/2026", "--pdf", pdf});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QSizeF letter = testsupport::pdfPageSize(pdf);
        QVERIFY(qAbs(letter.width() - 612) < 0.5 && qAbs(letter.height() - 792) < 0.5);
        const QString text = testsupport::pdfLayoutText(pdf);
        QVERIFY2(text.contains("Listagem de compras"), qPrintable(text));
        QVERIFY2(text.contains("De 01/05/2026 à 31/05/2026 Emitido em: " + QDate::currentDate().toString("dd/MM/yyyy")), qPrintable(text));
        QVERIFY(text.contains("MERCADINHO LTDA"));
        QVERIFY(text.contains("NF1") && text.contains("NF2") && !text.contains("NF3"));
        QVERIFY(!text.contains("NF4") && text.contains("NF5"));
        QVERIFY(text.contains("ATACADAO") && text.contains("1.234,50"));
        QVERIFY(text.contains("Total R$ 1.404,50"));
        QVERIFY(text.contains("Frete R$ 30,00"));
        QVERIFY(text.contains("Base PIS R$ 0,00") && text.contains("Valor COFINS R$ 0,00"));
        QCOMPARE(images(pdf), 0);  // no logo.bmp: the picture box stays empty

        run = report(store, {"list", "--from", "01/05/2026", "--to", "30/06/2026", "--supplier", "7", "--pdf", pdf});
        QCOMPARE(run.status, 0);
        const QString one = testsupport::pdfLayoutText(pdf);
        QVERIFY(one.contains("NF1") && !one.contains("NF2") && one.contains("NF3") && !one.contains("NF4"));
        QVERIFY(one.contains("Total R$ 209,00"));
    }

    // The purchase sheet: A4, the purchase's block, its items in order, the logo when present.
    void purchaseSheet_data() { testsupport::addEngineRows(); }
    void purchaseSheet()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        addStore(store.banco());
        QImage logo(40, 30, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        QVERIFY(logo.save(store.workdir() + "/logo.bmp"));
        QTemporaryDir out;
        const QString pdf = out.filePath("compra.pdf");
        const auto run = report(store, {"order", "1", "--pdf", pdf});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QSizeF a4 = testsupport::pdfPageSize(pdf);
        QVERIFY(qAbs(a4.width() - 595.3) < 0.5 && qAbs(a4.height() - 841.9) < 0.5);
        const auto words = testsupport::pdfWords(pdf);
        const QString text = testsupport::pdfLayoutText(pdf);
        QVERIFY2(text.contains("Compra Nro.: 1 Documento.: NF1 Data.: 03/05/2026"), qPrintable(text));
        QVERIFY(text.contains("ATACADAO") && text.contains("11222333000181"));
        QVERIFY2(text.contains("R-1 ACUCAR P9 40,00 4,000 25,00 100,00"), qPrintable(text));
        QVERIFY(testsupport::pdfWord(words, "ACUCAR").box.top() < testsupport::pdfWord(words, "CAFE").box.top());
        QVERIFY(text.contains("1/1"));
        QCOMPARE(images(pdf), 1);
    }

    void noPurchase()
    {
        testsupport::TestStore store(Engine::SQLite);
        addStore(store.banco());
        QTemporaryDir out;
        const QString pdf = out.filePath("compra.pdf");
        const auto run = report(store, {"order", "99", "--pdf", pdf});
        QCOMPARE(run.status, 1);
        QVERIFY(run.err.contains("Não há documento de compra p/imprimir !"));
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(report(store, {"list", "--from", "31/02/2026", "--to", "01/03/2026", "--pdf", pdf}).status, 2);
    }
};

QTEST_MAIN(PurchaseReportsTest)
#include "test_purchase_reports.moc"
