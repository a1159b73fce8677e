// DANFEs written as PDF many times in one process (processor time per DANFE): a real 41-item invoice and a generated
// 990-item one, on A4 and as the simplified DANFE's labels (PDF and ZPL); the reading of the invoice with and without the DANFE's fields; and the whole
// `talvora-cli danfe` process. Baselines of the same run: the import's own reading, and an
// empty page written by QPdfWriter.
#include "intake/nfe/NfeReader.h"
#include "labels/LabelModel.h"
#include "reports/danfe/DanfeEtiqueta.h"
#include "reports/danfe/DanfeSimplificado.h"
#include "reports/danfe/Imprimedanfe.h"
#include "reports/engine/PdfOutput.h"
#include "support/CliRun.h"
#include "support/InvoiceBuilder.h"
#include "support/Timing.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextStream>

using benchsupport::perCall;

namespace {

void danfe(const QByteArray& xml, const QString& pdf)
{
    const auto d = reports::danfe::danfeDoXml(xml);
    const auto a4 = reports::danfe::danfeReport(*d.cena);
    reports::writePdf(a4.report, a4.rows, pdf);
}

// The simplified DANFE from the invoice's bytes: its labels as a PDF, or in ZPL for a
// 100 x 150 mm label at 203 dpi.
void simplificado(const QByteArray& xml, const QString& pdf)
{
    const auto d = reports::danfe::danfeDoXml(xml);
    const auto r = reports::danfe::simplifiedDanfe(*d.cena);
    reports::writePdf(r.report, r.rows, pdf);
}

QByteArray termico(const QByteArray& xml)
{
    labels::LabelModel zpl;
    zpl.modelo = 3;
    zpl.largura = 100;
    zpl.altura = 150;
    const auto d = reports::danfe::danfeDoXml(xml);
    return reports::danfe::danfeLabelBytes(*d.cena, zpl);
}

void emptyPage(const QString& pdf)
{
    QPdfWriter writer(pdf);
    writer.setResolution(600);
    QPainter p(&writer);
    p.drawText(QPointF(100, 100), QStringLiteral("."));
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("danfe.pdf");

    QFile real(QStringLiteral(TALVORA_FIXTURES "/nfe/nfephp-org__sped-da__nfe.xml"));
    real.open(QIODevice::ReadOnly);
    const QByteArray xml41 = real.readAll();
    testsupport::Invoice big;
    big.items.clear();
    for (int i = 1; i <= 990; ++i)
        big.items << testsupport::InvoiceItem{QString("P%1").arg(i), QStringLiteral("SEM GTIN"),
                                              QString("PRODUTO DE TESTE %1").arg(i)};
    const QByteArray xml990 = big.xml();

    benchsupport::ratioLine(out, "reading the 41-item invoice with the DANFE's fields",
         perCall(50, [&] { intake::readNfe(xml41, {.danfe = true}); }), "without them",
         perCall(50, [&] { intake::readNfe(xml41); }));
    const double blank = perCall(10, [&] { emptyPage(pdf); });
    benchsupport::ratioLine(out, "DANFE of 41 items", perCall(10, [&] { danfe(xml41, pdf); }), "empty PDF page", blank);
    benchsupport::ratioLine(out, "DANFE of 990 items", perCall(2, [&] { danfe(xml990, pdf); }), "empty PDF page", blank);
    benchsupport::ratioLine(out, "simplified DANFE of 41 items, PDF (target <= 10 ms)", perCall(10, [&] { simplificado(xml41, pdf); }),
         "empty PDF page", blank);
    benchsupport::ratioLine(out, "simplified DANFE of 41 items, described only",
         perCall(10, [&] { reports::danfe::simplifiedDanfe(*reports::danfe::danfeDoXml(xml41).cena); }),
         "empty PDF page", blank);
    benchsupport::ratioLine(out, "simplified DANFE of 41 items, ZPL labels", perCall(10, [&] { termico(xml41); }), "empty PDF page", blank);
    benchsupport::ratioLine(out, "simplified DANFE of 990 items, PDF", perCall(2, [&] { simplificado(xml990, pdf); }), "empty PDF page",
         blank);

    const QString file = testsupport::writeFile(dir.path(), "nota.xml", xml41);
    // A process of its own: on the clock.
    const double process = perCall(1, [&] { testsupport::runCli({"danfe", "--xml", file, "--pdf", pdf}); }, benchsupport::Clock::Wall);
    const double version = perCall(1, [&] { testsupport::runCli({"help"}); }, benchsupport::Clock::Wall);
    benchsupport::ratioLine(out, "talvora-cli danfe process, 41 items (clock)", process, "talvora-cli without a command", version);
    return 0;
}
