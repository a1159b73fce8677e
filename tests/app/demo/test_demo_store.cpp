#include "store/session/Tdm.h"
#include "store/documents/DocumentValidator.h"
#include "store/helpers/Gtin.h"
#include "store/helpers/Text.h"
#include "app/demo/DemoStore.h"
#include "store/setup/NewStore.h"
#include "store/sql/SqlText.h"
#include "store/sql/StoreError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <map>
#include <memory>

namespace {

const QDate demoDay(2025, 3, 14);

struct InvoiceLine {
    QString cProd;
    QString cEAN;
    qint64 vProd = 0;
};

// What the import reads of an invoice, taken apart with a plain XML reader.
struct Invoice {
    QString file;
    QString id;
    QString key;
    QString destCnpj;
    QString cStat;
    QList<InvoiceLine> lines;
    qint64 vProd = 0;
    qint64 vNF = 0;
    qint64 dups = 0;
    bool wellFormed = false;
};

qint64 cents(const QString& text)
{
    return qRound64(text.toDouble() * 100);
}

Invoice readInvoice(const QString& path)
{
    Invoice inv;
    inv.file = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return inv;
    QXmlStreamReader r(&file);
    QStringList path_;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isEndElement()) {
            path_.removeLast();
            continue;
        }
        if (!r.isStartElement())
            continue;
        const QString name = r.name().toString();
        const QString parent = path_.isEmpty() ? QString() : path_.last();
        if (name == QLatin1String("infNFe"))
            inv.id = r.attributes().value(QLatin1String("Id")).toString();
        if (name == QLatin1String("det"))
            inv.lines.append(InvoiceLine{});
        const auto is = [&](const char* p, const char* n) {
            return parent == QLatin1String(p) && name == QLatin1String(n);
        };
        if (is("infProt", "chNFe"))
            inv.key = r.readElementText();
        else if (is("infProt", "cStat"))
            inv.cStat = r.readElementText();
        else if (is("dest", "CNPJ"))
            inv.destCnpj = r.readElementText();
        else if (is("prod", "cProd"))
            inv.lines.last().cProd = r.readElementText();
        else if (is("prod", "cEAN"))
            inv.lines.last().cEAN = r.readElementText();
        else if (is("prod", "vProd"))
            inv.lines.last().vProd = cents(r.readElementText());
        else if (is("ICMSTot", "vProd"))
            inv.vProd = cents(r.readElementText());
        else if (is("ICMSTot", "vNF"))
            inv.vNF = cents(r.readElementText());
        else if (is("dup", "vDup"))
            inv.dups += cents(r.readElementText());
        else
            path_ << name;
    }
    inv.wellFormed = !r.hasError();
    return inv;
}

// Modulo 11 with weights 2 to 9 from the right; remainders 0 and 1 give 0.
bool keyCheckDigitRight(const QString& key)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = 42; i >= 0; --i) {
        sum += key.at(i).digitValue() * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int rest = sum % 11;
    return key.at(43).digitValue() == (rest < 2 ? 0 : 11 - rest);
}

QStringList column(store::Database& db, const QString& sql)
{
    QStringList out;
    QSqlQuery q = db.exec(sql);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Every row of the table as one text, in key order.
QString dump(store::Database& db, const QString& table, const QString& order)
{
    QString out;
    QSqlQuery q = db.exec(QStringLiteral("select * from %1 order by %2").arg(table, order));
    while (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            out += q.value(i).toString() + QLatin1Char('|');
    return out;
}

enum class Match { Barcode, Reference, None };

// The import's look-up: barcode first, then the code against ref and ref1 to ref4.
Match matchOf(store::Database& db, const InvoiceLine& line, bool& deleted)
{
    const auto find = [&](const QString& col, const QString& value) {
        QSqlQuery q =
            db.exec(QStringLiteral("select apagado from produtos where %1=%2").arg(col, store::sql::literal(value)));
        if (!q.next())
            return false;
        deleted = deleted || q.value(0).toBool();
        return true;
    };
    if (!line.cEAN.isEmpty() && line.cEAN != QLatin1String("SEM GTIN") && find(QStringLiteral("barra"), line.cEAN))
        return Match::Barcode;
    for (const char* col : {"ref", "ref1", "ref2", "ref3", "ref4"})
        if (find(QString::fromLatin1(col), line.cProd))
            return Match::Reference;
    return Match::None;
}

}  // namespace

class TestDemoStore : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    std::unique_ptr<store::Tdm> dm_;
    store::Database& banco() { return dm_->banco(); }
    int filial() { return banco().scalar(QStringLiteral("select filial from sistema")).toInt(); }

    QList<Invoice> invoices()
    {
        QList<Invoice> out;
        const QDir notas(QDir(dir_.path()).filePath(QStringLiteral("notas")));
        for (const QString& f : notas.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
            out << readInvoice(notas.filePath(f));
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        store::createWorkingFolder(dir_.path(), {});
        demo::fillDemoStore(dir_.path(), demoDay);
        dm_ = std::make_unique<store::Tdm>(dir_.path());
    }

    void productBarcodesAndClassifications()
    {
        const QStringList barcodes =
            column(banco(), QStringLiteral("select barra from produtos where barra is not null"));
        QVERIFY(barcodes.size() >= 200);
        for (const QString& b : barcodes)
            if (b.size() == 13)
                QVERIFY2(store::validagtin(b), qPrintable(b));
        QCOMPARE(QSet<QString>(barcodes.begin(), barcodes.end()).size(), barcodes.size());
        QVERIFY2(
            column(banco(), QStringLiteral("select ncm from produtos where ncm not in (select cf from cf)")).isEmpty(),
            "every product's NCM has its classification row");
        QVERIFY(banco().exists(QStringLiteral("select codigo from produtos where apagado=true")));
        QVERIFY(banco().exists(QStringLiteral("select codigo from produtos where apagado=false")));
    }

    void kitsAreMadeOfLiveProducts()
    {
        QVERIFY(banco().exists(QStringLiteral("select produto from prod1")));
        QVERIFY(column(banco(), QStringLiteral(
                                    "select prod1.codigo from prod1 left join produtos on produtos.codigo=prod1.codigo "
                                    "where produtos.codigo is null or produtos.apagado=true or prod1.qtde<=0"))
                    .isEmpty());
        QVERIFY(column(banco(),
                       QStringLiteral("select produto from prod1 where produto not in (select codigo from produtos)"))
                    .isEmpty());
    }

    void thirteenDigitCodes_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("suppliers") << QStringLiteral("cliente") << QStringLiteral("54");
        QTest::newRow("staff badges") << QStringLiteral("funcion") << QStringLiteral("56");
    }

    void thirteenDigitCodes()
    {
        QFETCH(QString, table);
        QFETCH(QString, prefix);
        QSqlQuery q = banco().exec(QStringLiteral("select codigo,id from %1").arg(table));
        int rows = 0;
        while (q.next()) {
            ++rows;
            const QString id = q.value(1).toString();
            QCOMPARE(id.left(12), prefix + store::zeros(filial(), 2) + store::zeros(q.value(0).toInt(), 8));
            QVERIFY2(store::validagtin(id), qPrintable(id));
        }
        QVERIFY(rows > 0);
    }

    void countersStartAfterTheCodesUsed()
    {
        const auto value = [&](const char* sql) { return banco().scalar(QString::fromLatin1(sql)).toInt(); };
        QVERIFY(value("select max(codigo) from cliente") > 0);
        QVERIFY(value("select CLI_Numero_sequencial from sistema") >= value("select max(codigo) from cliente"));
        QVERIFY(value("select PROD_Numero_sequencial from sistema") >= value("select max(codigo) from produtos"));
    }

    void documentsAreValid()
    {
        QStringList cnpjs = column(banco(), QStringLiteral("select cnpj from cliente where fornecedor=true"));
        cnpjs << banco().scalar(QStringLiteral("select cnpj from sistema")).toString();
        for (const QString& c : cnpjs) {
            QVERIFY2(store::documents::validateCnpj(store::somentenumeros(c)), qPrintable(c));
            QCOMPARE(store::documents::formatacnpj(c), c);
        }
        QSqlQuery q = banco().exec(QStringLiteral("select ie,uf from cliente union all select ie,uf from sistema"));
        while (q.next())
            QVERIFY2(store::documents::validateIe(q.value(0).toString(), q.value(1).toString()),
                     qPrintable(q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString()));
    }

    void staffRightsAndNoPassword()
    {
        const auto rights = [&](const char* codenome) {
            return column(banco(),
                          QStringLiteral("select acesso from acessos,funcion where acessos.codigo=funcion.codigo "
                                         "and codenome='%1' order by acesso")
                              .arg(QLatin1String(codenome)));
        };
        const QStringList admin = rights("ADMIN");
        for (const char* needed : {"1300", "1310", "1320"})
            QVERIFY(admin.contains(QLatin1String(needed)));
        QCOMPARE(banco().scalar(QStringLiteral("select codigo from funcion where codenome='ADMIN'")).toInt(), 1);
        const QStringList clerkOnly = column(banco(), QStringLiteral("select codigo from acessos group by codigo "
                                                                     "having count(*)=1 and min(acesso)=1300"));
        QVERIFY(!clerkOnly.isEmpty());
        QVERIFY(dm_->dblocal().exists(
            QStringLiteral("select programa from configs where programa='COMPRAS' and senha=false")));
    }

    void invoicesAreImportable()
    {
        const QList<Invoice> all = invoices();
        QVERIFY(all.size() >= 3);
        const QString storeCnpj =
            store::somentenumeros(banco().scalar(QStringLiteral("select cnpj from sistema")).toString());
        QSet<QString> keys;
        for (const Invoice& inv : all) {
            QVERIFY2(inv.wellFormed, qPrintable(inv.file));
            QCOMPARE(inv.key.size(), 44);
            QVERIFY2(store::somentedigitos(inv.key) && keyCheckDigitRight(inv.key), qPrintable(inv.key));
            QCOMPARE(inv.id, QStringLiteral("NFe") + inv.key);
            QCOMPARE(inv.cStat, QStringLiteral("100"));
            QCOMPARE(inv.destCnpj, storeCnpj);
            QVERIFY(inv.lines.size() >= 5 && inv.lines.size() <= 25);
            qint64 sum = 0;
            for (const InvoiceLine& l : inv.lines)
                sum += l.vProd;
            QCOMPARE(sum, inv.vProd);
            QCOMPARE(inv.dups, inv.vNF);
            keys << inv.key;
        }
        QCOMPARE(keys.size(), all.size());
        // The invoices wait to be imported: no open purchase yet.
        QVERIFY(!banco().exists(QStringLiteral("select numero from compra where status='O'")));
    }

    // A product's history has something to show: the sibling programs' movements and
    // posted purchases, all of live products, the purchases numbered below the counters.
    void movementsForTheHistory()
    {
        for (const char* table : {"cupom1", "devolve", "perdas", "estoque", "compra1"}) {
            QVERIFY2(banco().exists(QStringLiteral("select 1 from %1").arg(QLatin1String(table))), table);
            QVERIFY2(!banco().exists(QStringLiteral("select 1 from %1 where codigo not in (select codigo from produtos)")
                                         .arg(QLatin1String(table))),
                     table);
        }
        QVERIFY(banco().exists(QStringLiteral("select 1 from perdas where devolucao is not null")));
        QVERIFY(banco().scalar(QStringLiteral("select max(numero) from compra")).toInt()
                <= banco().scalar(QStringLiteral("select COMPRA_Numero_sequencial from sistema")).toInt());
        QVERIFY(!banco().exists(QStringLiteral("select 1 from compra where status<>'B'")));
        QVERIFY(QFile::exists(dm_->pastadados() + QStringLiteral("/documentos/obsprod_1.txt")));
    }

    // The posted purchases browser has something to show: invoice and express purchases,
    // express ones billed and still to be billed.
    void postedPurchasesOfEachKind()
    {
        for (const char* kind : {"tipo=0 and lctofinanceiro=true", "tipo=1 and lctofinanceiro=true",
                                 "tipo=1 and lctofinanceiro=false"})
            QVERIFY2(banco().exists(QStringLiteral("select 1 from compra where status='B' and ") + QLatin1String(kind)),
                     kind);
    }

    void invoiceItemsMeetTheCatalogue()
    {
        std::map<Match, int> counts;
        int withoutGtin = 0;
        bool deleted = false;
        for (const Invoice& inv : invoices())
            for (const InvoiceLine& line : inv.lines) {
                ++counts[matchOf(banco(), line, deleted)];
                withoutGtin += line.cEAN == QLatin1String("SEM GTIN");
            }
        QVERIFY(counts[Match::Barcode] > 0);
        QVERIFY(counts[Match::Reference] > 0);
        QVERIFY(counts[Match::None] > 0);
        QVERIFY(withoutGtin > 0);
        QVERIFY2(!deleted, "no invoice item leads to a deleted product");
        // Supplier codes kept in ref4 are among the ways in.
        int byRef4 = 0;
        for (const Invoice& inv : invoices())
            for (const InvoiceLine& line : inv.lines)
                byRef4 += banco().exists(
                    QStringLiteral("select codigo from produtos where ref4=%1").arg(store::sql::literal(line.cProd)));
        QVERIFY(byRef4 > 0);
    }

    void sameDaySameStore()
    {
        QTemporaryDir other;
        store::createWorkingFolder(other.path(), {});
        demo::fillDemoStore(other.path(), demoDay);
        store::Tdm second(other.path());
        for (const auto& [table, order] :
             QList<QPair<QString, QString>>{{QStringLiteral("produtos"), QStringLiteral("codigo")},
                                            {QStringLiteral("cliente"), QStringLiteral("codigo")},
                                            {QStringLiteral("sistema"), QStringLiteral("codigo")}})
            QCOMPARE(dump(second.banco(), table, order), dump(banco(), table, order));
        const auto digest = [](const QString& folder) {
            QCryptographicHash hash(QCryptographicHash::Sha1);
            const QDir notas(QDir(folder).filePath(QStringLiteral("notas")));
            for (const QString& f : notas.entryList(QDir::Files, QDir::Name)) {
                QFile file(notas.filePath(f));
                if (file.open(QIODevice::ReadOnly))
                    hash.addData(f.toUtf8() + file.readAll());
            }
            return hash.result();
        };
        QCOMPARE(digest(other.path()), digest(dir_.path()));
    }

    void refusesAStoreWithData()
    {
        const int before = banco().scalar(QStringLiteral("select count(*) from produtos")).toInt();
        QVERIFY_THROWS_EXCEPTION(store::StoreError, demo::fillDemoStore(dir_.path(), demoDay));
        QCOMPARE(banco().scalar(QStringLiteral("select count(*) from produtos")).toInt(), before);
    }
};

QTEST_GUILESS_MAIN(TestDemoStore)
#include "test_demo_store.moc"
