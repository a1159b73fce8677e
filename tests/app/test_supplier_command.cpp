#include "store/sql/Database.h"
#include "support/CliRun.h"
#include "support/RunningRelay.h"
#include "support/TestStore.h"

#include <QTest>

#include <memory>

using store::Engine;
using testsupport::CliRun;
using testsupport::TestStore;

namespace {

// Staff ANA may open the program and register parties; BETO may only open it.
void addStaff(TestStore& s)
{
    s.banco().exec(QStringLiteral("insert into funcion (codigo,nome,codenome,senha) values (5,'ANA','ANA','S1')"));
    s.banco().exec(QStringLiteral("insert into funcion (codigo,nome,codenome,senha) values (6,'BETO','BETO','S2')"));
    s.banco().exec(QStringLiteral("insert into acessos (codigo,acesso) values (5,1300),(5,200),(6,1300)"));
}

CliRun supplier(const TestStore& s, QStringList args, const QString& user = QStringLiteral("ANA"),
                const QString& password = QStringLiteral("S1"))
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TALVORA_PW"), password);
    return testsupport::runCli(QStringList{QStringLiteral("--workdir"), s.workdir(), QStringLiteral("supplier")} + args
                                   + QStringList{QStringLiteral("--user"), user},
                               env);
}

}  // namespace

class SupplierCommandTest : public QObject {
    Q_OBJECT
private slots:
    void saveShowFind_data() { testsupport::addEngineRows(); }
    void saveShowFind()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        addStaff(s);
        // With the server engine the notes go through the file relay.
        std::unique_ptr<testsupport::RunningRelay> relay;
        if (s.dm().isRemote()) {
            relay = std::make_unique<testsupport::RunningRelay>(s.dm().pastadados());
            testsupport::useRelay(s, relay->port);
        }
        s.banco().exec(QStringLiteral("update sistema set filial=1, CLI_Numero_sequencial=122"));

        const CliRun novo = supplier(s, {QStringLiteral("save"), QStringLiteral("nome=José d'Ávila"),
                                         QStringLiteral("cnpj=11222333000181"), QStringLiteral("uf=sp"),
                                         QStringLiteral("ie=110042490114"), QStringLiteral("email=Compras@Loja.COM"),
                                         QStringLiteral("obs=primeira\\nsegunda")});
        QCOMPARE(novo.status, 0);
        QCOMPARE(novo.err, QString());
        QCOMPARE(novo.out, QStringLiteral("123"));

        const CliRun show = supplier(s, {QStringLiteral("show"), QStringLiteral("123")});
        QCOMPARE(show.status, 0);
        for (const char* line : {"codigo=123", "id=5401000001236", "nome=JOSÉ D'ÁVILA", "cnpj=11.222.333/0001-81",
                                 "ie=110.042.490.114", "email=compras@loja.com", "cliente=true", "fornecedor=true",
                                 "alerta=false", "obs=primeira\\nsegunda"})
            QVERIFY2(show.lines().contains(QString::fromUtf8(line)), line);

        QCOMPARE(supplier(s, {QStringLiteral("save"), QStringLiteral("123"), QStringLiteral("fantasia=davila"),
                              QStringLiteral("fornecedor=false")})
                     .out,
                 QStringLiteral("123"));
        const CliRun editado = supplier(s, {QStringLiteral("show"), QStringLiteral("123")});
        QVERIFY(editado.lines().contains(QStringLiteral("fantasia=DAVILA")));
        QVERIFY(editado.lines().contains(QStringLiteral("fornecedor=false")));
        QVERIFY(editado.lines().contains(QStringLiteral("obs=primeira\\nsegunda")));  // notes kept

        supplier(s, {QStringLiteral("save"), QStringLiteral("nome=MARIA SILVA")});
        const QString jose = QStringLiteral("123\t11.222.333/0001-81\tJOSÉ D'ÁVILA");
        QCOMPARE(supplier(s, {QStringLiteral("find"), QStringLiteral("jos")}).out, jose);  // name begins
        QCOMPARE(supplier(s, {QStringLiteral("find"), QStringLiteral("AVILA")}).out, jose);  // word pattern
        QCOMPARE(supplier(s, {QStringLiteral("find"), QStringLiteral("SIL")}).lines().size(), 1);
        QCOMPARE(supplier(s, {QStringLiteral("find"), QStringLiteral("NINGUEM")}).out, QString());
    }

    void refusals_data() { testsupport::addEngineRows(); }
    void refusals()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        addStaff(s);
        s.banco().exec(QStringLiteral("insert into cliente(codigo,nome,cnpj) values(7,'ANTIGA','11222333000181')"));
        const auto count = [&s] { return s.banco().scalar(QStringLiteral("select count(*) from cliente")).toInt(); };

        const CliRun invalido = supplier(s, {QStringLiteral("save"), QStringLiteral("nome=X"),
                                             QStringLiteral("cnpj=11222333000182")});
        QCOMPARE(invalido.status, 1);
        QVERIFY(invalido.err.contains(QStringLiteral("CNPJ / CPF inválido !!")));
        const CliRun ie = supplier(s, {QStringLiteral("save"), QStringLiteral("nome=X"),
                                       QStringLiteral("cnpj=11.222.333/0001-81"), QStringLiteral("ie=123")});
        QCOMPARE(ie.status, 1);
        QVERIFY(ie.err.contains(QStringLiteral("Inscrição estadual inválida para a UF !")));

        // The same CNPJ punctuated: declining saves nothing, confirming updates that party.
        const QStringList mesmo{QStringLiteral("save"), QStringLiteral("nome=NOVA"),
                                QStringLiteral("cnpj=11.222.333/0001-81")};
        QCOMPARE(supplier(s, mesmo + QStringList{QStringLiteral("--no")}).status, 1);
        QCOMPARE(count(), 1);
        const CliRun sim = supplier(s, mesmo + QStringList{QStringLiteral("--yes")});
        QCOMPARE(sim.status, 0);
        QCOMPARE(sim.out, QStringLiteral("7"));
        QCOMPARE(count(), 1);
        QCOMPARE(s.banco().scalar(QStringLiteral("select nome from cliente where codigo=7")).toString(),
                 QStringLiteral("NOVA"));

        // A text longer than its column is refused, never stored cut.
        const CliRun longo = supplier(s, {QStringLiteral("save"), QStringLiteral("nome=X"),
                                          QStringLiteral("email=") + QString(41, QLatin1Char('a'))});
        QCOMPARE(longo.status, 1);
        QVERIFY2(longo.err.contains(QStringLiteral("email: 41 caracteres, cabem 40")), qPrintable(longo.err));
        QCOMPARE(count(), 1);

        const CliRun semAcesso =
            supplier(s, {QStringLiteral("save"), QStringLiteral("nome=Y")}, QStringLiteral("BETO"), QStringLiteral("S2"));
        QCOMPARE(semAcesso.status, 1);
        QVERIFY(semAcesso.err.contains(QStringLiteral("Usuário não autorizado")));
        QCOMPARE(supplier(s, {QStringLiteral("save"), QStringLiteral("salario=1")}).status, 2);
        QCOMPARE(supplier(s, {QStringLiteral("save"), QStringLiteral("8"), QStringLiteral("nome=X")}).status, 1);
        QCOMPARE(supplier(s, {QStringLiteral("show"), QStringLiteral("8")}).status, 1);
        QCOMPARE(supplier(s, {QStringLiteral("find")}).status, 2);
        QCOMPARE(count(), 1);
    }
};

QTEST_GUILESS_MAIN(SupplierCommandTest)
#include "test_supplier_command.moc"
