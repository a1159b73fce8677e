// A product's movements read from the sibling programs' tables, and the stock analysis.
#include "catalogue/history/Analisahistorico.h"
#include "store/session/Tdm.h"
#include "store/sql/Database.h"
#include "support/CliRun.h"
#include "support/TestStore.h"

#include <QTest>

using catalogue::HistoryKind;
using catalogue::HistoryRow;
using catalogue::Operacao;
using store::Engine;

namespace {

const QDate today = QDate::currentDate();

void product(store::Database& db, int codigo, const QString& similar, double qtde)
{
    db.exec(QStringLiteral("insert into produtos (codigo,ref,descricao,\"similar\",qtde,custo,venda,apagado) "
                           "values (?,?,?,?,?,5,10,false)"),
            {codigo, QStringLiteral("R%1").arg(codigo), QStringLiteral("PRODUTO %1").arg(codigo), similar, qtde});
}

void sale(store::Database& db, int numero, int codigo, double qtde, double valor, double desconto, int daysAgo)
{
    db.exec(QStringLiteral("insert into cupom (numero,data,hora,vendedor,codigo,atendente) values (?,?,'10:00:00',2,1,3)"),
            {numero, today.addDays(-daysAgo)});
    db.exec(QStringLiteral("insert into cupom1 (numero,codigo,qtde,valor,desconto,custo) values (?,?,?,?,?,0)"),
            {numero, codigo, qtde, valor, desconto});
}

void purchase(store::Database& db, int numero, int codigo, double qtde, int daysAgo, bool posted, const QVariant& hora)
{
    db.exec(QStringLiteral("insert into compra (numero,codigo,documento,status,tipo) values (?,1,'NF9','B',0)"), {numero});
    db.exec(QStringLiteral("insert into compra1 (numero,codigo,qtde,custoreal,venda,baixado,data_compra,data_entrada,"
                           "hora_entrada) values (?,?,?,4,9,?,?,?,?)"),
            {numero, codigo, qtde, posted, today.addDays(-daysAgo), today.addDays(-daysAgo), hora});
}

QList<HistoryRow> ofKind(const QList<HistoryRow>& rows, Operacao kind)
{
    QList<HistoryRow> out;
    for (const HistoryRow& r : rows)
        if (r.tipo_operacao == kind)
            out << r;
    return out;
}

HistoryRow at(const QDate& d, double sold, double bought)
{
    HistoryRow r;
    r.data = d;
    r.qtde_venda = sold;
    r.qtde_compra = bought;
    return r;
}

}  // namespace

Q_DECLARE_METATYPE(HistoryRow)

class ProductHistoryTest : public QObject {
    Q_OBJECT
private slots:
    void movementsOfEachKind_data() { testsupport::addEngineRows(); }
    void movementsOfEachKind()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        store::Database& db = s.banco();
        product(db, 5, QStringLiteral("O'S"), 20);
        db.exec(QStringLiteral("insert into cliente (codigo,nome) values (1,'MERCADO BOM')"));
        db.exec(QStringLiteral("insert into funcion (codigo,nome) values (2,'VENDEDORA'),(3,'CAIXA')"));
        sale(db, 1, 5, 3, 10, 10, 2);
        sale(db, 2, 5, 1, 10, 0, 400);  // before the start: not read
        purchase(db, 10, 5, 12, 300, true, QVariant());  // any date; no time
        purchase(db, 11, 5, 99, 1, false, QStringLiteral("08:00:00"));  // not posted
        db.exec(QStringLiteral("insert into devolve (data,hora,codigo,qtde,custo,venda,cliente,nrvenda,funcion) "
                               "values (?,'09:00:00',5,1,4,10,1,1,3)"),
                {today});
        db.exec(QStringLiteral("insert into perdas (data,hora,codigo,qtde,custo,venda,funcion) values (?,'09:00:00',5,2,4,10,3)"),
                {today});
        db.exec(QStringLiteral("insert into perdas (data,hora,codigo,qtde,custo,venda,devolucao) values (?,'09:00:00',5,1,4,10,7)"),
                {today});
        db.exec(QStringLiteral("insert into estoque (data,hora,codigo,estoque,contagem,custo,venda,atendente) "
                               "values (?,'18:00:00',5,18,20,4,10,3)"),
                {today});

        const auto analysis = catalogue::analisahistorico(db, 5, HistoryKind::Individual, today.addDays(-180));
        QVERIFY(analysis);
        const QList<HistoryRow>& rows = analysis->rows;
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows.at(0).tipo_operacao, Operacao::Venda);
        QCOMPARE(rows.at(2).tipo_operacao, Operacao::Inventario);  // kinds in the grid's order
        const HistoryRow v = rows.at(0);
        QCOMPARE(v.liquido, 9.0);
        QCOMPARE(v.vl_desconto, 1.0);
        QCOMPARE(v.total_bruto, 30.0);
        QCOMPARE(v.total_liquido, 27.0);
        QCOMPARE(v.nome_cliente, QStringLiteral("MERCADO BOM"));
        QCOMPARE(v.nome_vendedor, QStringLiteral("VENDEDORA"));
        QCOMPARE(v.nome_operador, QStringLiteral("CAIXA"));
        const HistoryRow c = ofKind(rows, Operacao::Compra).value(0);
        QCOMPARE(c.qtde_compra, 12.0);
        QCOMPARE(c.hora, QTime(23, 59, 59));
        QCOMPARE(c.documento, QStringLiteral("NF9"));
        QCOMPARE(c.total_bruto, 48.0);
        QCOMPARE(ofKind(rows, Operacao::Perda).size(), 1);  // the loss that came from a return is left out
        QCOMPARE(ofKind(rows, Operacao::Inventario).value(0).qtde_estoque, 18.0);

        catalogue::writeHistprod(s.dm().dblocal(), rows);
        QCOMPARE(s.dm().dblocal().scalar(QStringLiteral("select count(*) from histprod")).toInt(), 5);
        QCOMPARE(s.dm().dblocal().scalar(QStringLiteral("select hora from histprod where tipo_operacao=2")).toString(),
                 QStringLiteral("23:59:59"));
    }

    // Composition: sales of the product and of what contains it; other kinds of its parts.
    void kindsOfHistory_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("sold");
        QTest::addColumn<double>("bought");
        for (Engine e : testsupport::engines()) {
            const QString n = testsupport::engineName(e) + QLatin1Char(' ');
            QTest::newRow(qPrintable(n + "individual")) << e << int(HistoryKind::Individual) << 1.0 << 10.0;
            QTest::newRow(qPrintable(n + "similar")) << e << int(HistoryKind::Similares) << 3.0 << 30.0;
            QTest::newRow(qPrintable(n + "composition")) << e << int(HistoryKind::Composicao) << 5.0 << 70.0;
        }
    }
    void kindsOfHistory()
    {
        QFETCH(Engine, engine);
        QFETCH(int, kind);
        QFETCH(double, sold);
        QFETCH(double, bought);
        testsupport::TestStore s(engine);
        store::Database& db = s.banco();
        product(db, 5, QStringLiteral("O'S"), 0);
        product(db, 6, QStringLiteral("O'S"), 0);  // similar to 5
        product(db, 7, QStringLiteral("X"), 0);    // a part of 5
        product(db, 9, QStringLiteral("Y"), 0);    // contains 5
        db.exec(QStringLiteral("insert into prod1 (produto,codigo,qtde) values (5,7,1),(9,5,1)"));
        sale(db, 1, 5, 1, 10, 0, 1);
        sale(db, 2, 6, 2, 10, 0, 1);
        sale(db, 3, 9, 4, 10, 0, 1);
        purchase(db, 10, 5, 10, 1, true, QVariant());
        purchase(db, 11, 6, 20, 1, true, QVariant());
        purchase(db, 12, 7, 70, 1, true, QVariant());
        const auto analysis = catalogue::analisahistorico(db, 5, HistoryKind(kind), today.addDays(-30));
        QVERIFY(analysis);
        const auto stats = catalogue::estatisticas(analysis->rows, today.addDays(-30), 0, today);
        QCOMPARE(stats.qtdeVendida, sold);
        QCOMPARE(stats.qtdeCompra, bought);
    }

    void statistics_data()
    {
        QTest::addColumn<QList<HistoryRow>>("rows");
        QTest::addColumn<double>("estoque");
        QTest::addColumn<int>("dias");
        QTest::addColumn<double>("diaria");
        QTest::addColumn<double>("mensal");
        QTest::addColumn<double>("autonomia");
        QTest::newRow("no movement") << QList<HistoryRow>{} << 20.0 << 0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("stock: the period ends today")
            << QList<HistoryRow>{at(today.addDays(-40), 0, 5), at(today.addDays(-10), 1, 0)} << 3.0 << 40 << 0.02
            << 0.6 << 150.0;  // 0.025 shown as 0.02: half to even
        QTest::newRow("no stock: first to last movement")
            << QList<HistoryRow>{at(today.addDays(-5), 1, 0), at(today.addDays(-35), 1, 0)} << 0.0 << 30 << 0.07 << 2.1
            << 0.0;
        QTest::newRow("60 in 30 days") << QList<HistoryRow>{at(today.addDays(-30), 30, 0), at(today, 30, 0)} << 20.0
                                       << 30 << 2.0 << 60.0 << 10.0;
    }
    void statistics()
    {
        QFETCH(QList<HistoryRow>, rows);
        QFETCH(double, estoque);
        QFETCH(int, dias);
        QFETCH(double, diaria);
        QFETCH(double, mensal);
        QFETCH(double, autonomia);
        const auto s = catalogue::estatisticas(rows, today.addDays(-180), estoque, today);
        QCOMPARE(s.dias, dias);
        QCOMPARE(s.mediaDiaria, diaria);
        QCOMPARE(s.mediaMensal, mensal);
        QCOMPARE(s.autonomia, autonomia);
    }

    void command()
    {
        testsupport::TestStore s(Engine::SQLite);
        product(s.banco(), 5, QStringLiteral("S"), 20);
        sale(s.banco(), 1, 5, 30, 10, 0, 30);
        sale(s.banco(), 2, 5, 30, 10, 0, 0);
        const auto r = testsupport::runCli({QStringLiteral("history"), QStringLiteral("5"), QStringLiteral("--from"),
                                            today.addDays(-60).toString(QStringLiteral("dd/MM/yyyy")),
                                            QStringLiteral("--workdir"), s.workdir()});
        QCOMPARE(r.status, 0);
        const QStringList lines = r.lines();
        QVERIFY(lines.first().startsWith(QStringLiteral("VENDAS\t") + today.addDays(-30).toString(QStringLiteral("dd/MM/yyyy"))));
        for (const char* expected : {"qtde_vendida=60,00", "dias=30", "media_diaria=2,00", "media_mensal=60,00",
                                     "autonomia=10,00"})
            QVERIFY2(lines.contains(QLatin1String(expected)), expected);
        QCOMPARE(testsupport::runCli({QStringLiteral("history"), QStringLiteral("77"), QStringLiteral("--workdir"),
                                      s.workdir()})
                     .status,
                 1);
    }
};

QTEST_GUILESS_MAIN(ProductHistoryTest)
#include "test_product_history.moc"
