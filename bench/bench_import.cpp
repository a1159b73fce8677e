// Import of a 990-item invoice against a 200,000-product catalogue, against a baseline
// that makes the same look-ups and inserts with prepared statements and nothing else.
#include "intake/import/ImportaNfe.h"
#include "intake/nfe/NfeReader.h"
#include "support/Catalogue.h"
#include "support/ScriptedPrompts.h"
#include "support/TestStore.h"
#include "support/Timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>

namespace {

// The catalogue size is passed both to generateCatalogue and to largeInvoice in run, so the
// invoice is built against the same 200,000 products that are stored.
constexpr int catalogueSize = 200000;
constexpr int items = 990;
// More rounds give a profiler enough samples of the import itself.
int rounds()
{
    // rounds() is called again on each loop test in run and once more to divide the matched count.
    return benchsupport::rounds(3);
}

// The first column of the first row, or an invalid QVariant when there is no row; the caller's
// fallback loop relies on that invalid value to mean no match.
QVariant firstCode(QSqlQuery& q, const QString& value)
{
    q.bindValue(0, value);
    q.exec();
    return q.next() ? q.value(0) : QVariant();
}

qint64 baseline(store::Database& banco, const intake::NfeDocument& doc, int numero)
{
    QElapsedTimer t;
    t.start();
    banco.transaction([&] {
        QSqlQuery byBarcode(banco.connection());
        byBarcode.prepare(QStringLiteral("select codigo from produtos where barra=?"));
        QList<QSqlQuery> byRef;
        // The list's order gives the look-up order: byRef[0] is ref and byRef[4] is ref4.
        for (const char* col : {"ref", "ref1", "ref2", "ref3", "ref4"}) {
            byRef.append(QSqlQuery(banco.connection()));
            byRef.last().prepare(QStringLiteral("select codigo from produtos where ") + QLatin1String(col) + QStringLiteral("=?"));
        }
        QSqlQuery compra(banco.connection());
        compra.prepare(QStringLiteral("insert into compra (numero,chave,codigo,status,ICMS_VlNF) values (?,?,1,'O',?)"));
        compra.addBindValue(numero);
        compra.addBindValue(QStringLiteral("B%1").arg(numero));
        compra.addBindValue(doc.total.vNF.toDouble());
        compra.exec();
        QSqlQuery item(banco.connection());
        item.prepare(QStringLiteral("insert into compra1 (numero,item,codigo,qtde,custo,custoreal,margem,venda,refnfe,"
                                    "descricaonfe,barranfe) values (?,?,?,?,?,?,?,?,?,?,?)"));
        // Items are numbered from 1 within each purchase.
        int n = 0;
        for (const intake::NfeItem& i : doc.det) {
            QVariant code;
            // The barcode is tried only when cEAN is neither empty nor "SEM GTIN".
            if (!i.cEAN.isEmpty() && i.cEAN != QLatin1String("SEM GTIN"))
                code = firstCode(byBarcode, i.cEAN);
            // The loop stops at the first reference column that finds a product; with no hit at
            // all, code stays invalid and the item is stored without a product code.
            for (int r = 0; r < 5 && !code.isValid(); ++r)
                code = firstCode(byRef[r], i.cProd);
            // Bound by position: these eleven values must keep the order of the column list in the
            // insert above.
            for (const QVariant& v : {QVariant(numero), QVariant(++n), code, QVariant(i.qCom.toDouble()),
                                      QVariant(i.vUnCom.toDouble()), QVariant(i.vUnCom.toDouble()), QVariant(50.0),
                                      QVariant(i.vUnCom.toDouble() * 1.5), QVariant(i.cProd),
                                      QVariant(i.xProd), QVariant(i.cEAN)})
                item.addBindValue(v);
            item.exec();
        }
        QSqlQuery dup(banco.connection());
        dup.prepare(QStringLiteral("insert into compra2 (numero,dup,id,venc,valor) values (?,?,?,?,?)"));
        for (const intake::NfeDuplicate& d : doc.dup) {
            // nDup fills both the dup and the id column.
            for (const QVariant& v : {QVariant(numero), QVariant(d.nDup), QVariant(d.nDup), QVariant(d.dVenc), QVariant(d.vDup.toDouble())})
                dup.addBindValue(v);
            dup.exec();
        }
    });
    return t.elapsed();
}

// The invoice is taken by value, so setting the key here leaves the caller's copy unchanged. In
// round 2 the middle part is "000000002" and the last digit is 2: 25 + 9 + 9 + 1 characters.
qint64 import(testsupport::TestStore& s, testsupport::Invoice invoice, int round)
{
    // 44 digits, a different invoice number each round.
    invoice.chave = QStringLiteral("3526011122233300018155001") + QStringLiteral("%1").arg(round, 9, 10, QLatin1Char('0'))
        + QStringLiteral("100001234") + QString::number(round % 10);
    // The same file name in the store's workdir is overwritten each round.
    const QString file = testsupport::writeFile(s.workdir(), QStringLiteral("bench.xml"), invoice.xml());
    testsupport::ScriptedPrompts prompts;
    QElapsedTimer t;
    // The clock starts after the file is written, so only importanfe is measured.
    t.start();
    store::Tdm& dm = s.dm();
    const auto r =
        intake::importanfe(dm.workspace(), prompts, intake::localImportServices(dm.pastadados()), file, 0, 0, 0);
    const qint64 ms = t.elapsed();
    // When the import fails, the scripted prompts' messages are joined with '|' for the report.
    if (!r.ok) {
        QTextStream(stderr) << "import failed: " << prompts.messages.join(QLatin1Char('|')) << "\n";
        std::exit(1);  // a figure for an import that did not happen means nothing
    }
    return ms;
}

void run(store::Engine engine, QTextStream& out)
{
    testsupport::TestStore s(engine);
    QElapsedTimer t;
    t.start();
    bench::generateCatalogue(s.banco(), catalogueSize);
    out << testsupport::engineName(engine) << ": catalogue of " << catalogueSize << " products in " << t.elapsed()
        << " ms\n";
    const testsupport::Invoice invoice = bench::largeInvoice(items, catalogueSize);
    // The baseline works from this one parsed document in every round.
    const intake::NfeDocument doc = intake::readNfe(invoice.xml()).document;
    qint64 best = std::numeric_limits<qint64>::max();
    qint64 bestBaseline = best;
    // Each round runs the baseline with numbers from 900001 up and then the import; only the
    // lowest time of each is kept.
    for (int round = 1; round <= rounds(); ++round) {
        bestBaseline = std::min(bestBaseline, baseline(s.banco(), doc, 900000 + round));
        best = std::min(best, import(s, invoice, round));
    }
    // The numero<900000 filter leaves the baseline's rows out of the count. The count covers every
    // round, so 2970 matched rows over 3 rounds report 990 per import.
    const qint64 matched = s.banco().scalar(QStringLiteral("select count(*) from compra1 where numero<900000 and codigo is not null")).toLongLong();
    // max(1, …) keeps a baseline that rounds to 0 ms from dividing by zero; 120 ms against 80 ms
    // prints 1.50.
    out << testsupport::engineName(engine) << ": import of " << items << " items " << best << " ms, baseline "
        << bestBaseline << " ms, ratio " << QString::number(double(best) / std::max<qint64>(1, bestBaseline), 'f', 2)
        << " (" << matched / rounds() << " items matched per import)\n";
    // Flushing here prints one engine's results before the next engine's catalogue is built.
    out.flush();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    // Each engine gets its own store, catalogue and rounds.
    for (store::Engine e : testsupport::engines())
        run(e, out);
    return 0;
}
