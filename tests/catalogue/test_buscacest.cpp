#include "catalogue/fiscal/Buscacest.h"
#include "store/sql/Database.h"
#include "support/CliRun.h"
#include "support/TestStore.h"

#include <QTest>

using store::Engine;

class BuscacestTest : public QObject {
    Q_OBJECT
private slots:
    void prefixes_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("ncm");
        QTest::addColumn<QString>("cest");
        QTest::addColumn<int>("offered");  // candidates handed to the chooser
        for (Engine e : testsupport::engines()) {
            const QString n = testsupport::engineName(e) + QLatin1Char(' ');
            QTest::newRow(qPrintable(n + "whole code")) << e << "22021000" << "0300300" << 0;
            QTest::newRow(qPrintable(n + "six digits")) << e << "22030000" << "0302100" << 0;
            QTest::newRow(qPrintable(n + "four digits")) << e << "21069090" << "1700100" << 0;
            QTest::newRow(qPrintable(n + "none")) << e << "99999999" << "" << 0;
            QTest::newRow(qPrintable(n + "short code tried whole")) << e << "210" << "" << 0;
            QTest::newRow(qPrintable(n + "several, the chosen one")) << e << "30049099" << "1300200" << 2;
        }
    }
    void prefixes()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, ncm);
        QFETCH(QString, cest);
        QFETCH(int, offered);
        testsupport::TestStore s(engine);
        s.banco().exec(QStringLiteral(
            "insert into cest (CEST,NCM,CONTEUDO) values ('0300300','22021000','Agua'),('0302100','220300','Cerveja'),"
            "('1700100','2106','Preparacoes'),('1300100','3004','Medicamento'),('1300200','3004','Similar'),"
            "('0100100','21','Curto')"));
        int shown = 0;
        const QString found = catalogue::buscacest(s.banco(), ncm, [&](const QList<catalogue::CestCandidate>& all) {
            shown = int(all.size());
            return std::optional<QString>(all.last().cest);
        });
        QCOMPARE(found, cest);
        QCOMPARE(shown, offered);
    }

    void command()
    {
        testsupport::TestStore s(Engine::SQLite);
        s.banco().exec(QStringLiteral("insert into cest (CEST,NCM,CONTEUDO) values ('0302100','220300','Cerveja'),"
                                      "('1300100','3004','A'),('1300200','3004','B')"));
        const auto cest = [&](const QString& ncm) {
            return testsupport::runCli({QStringLiteral("cest"), ncm, QStringLiteral("--workdir"), s.workdir()});
        };
        testsupport::CliRun r = cest(QStringLiteral("22030000"));
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("0302100"));
        r = cest(QStringLiteral("30049099"));
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains(QStringLiteral("1300100, 1300200")));
        r = cest(QStringLiteral("99999999"));
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains(QStringLiteral("nenhum código CEST")));
    }
};

QTEST_GUILESS_MAIN(BuscacestTest)
#include "test_buscacest.moc"
