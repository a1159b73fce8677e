#include "support/PostedPurchases.h"

#include "store/sql/Database.h"

namespace testsupport {

void addPostedPurchases(store::Database& banco)
{
    banco.exec(QStringLiteral("insert into cliente (codigo,nome,fantasia) values (1,'FORNECEDOR UM','UM'),"
                              "(2,'FORNECEDOR DOIS','DOIS')"));
    struct Row {
        int numero, codigo;
        const char* status;
        int tipo;
        const char* lctofinanceiro;
        QDate emissao;
        int valor;
    };
    const QList<Row> rows{{1, 1, "B", 0, "true", {2026, 5, 3}, 100},  {2, 1, "B", 1, "false", {2026, 5, 5}, 200},
                          {3, 1, "B", 1, "null", {2026, 5, 6}, 150},  {4, 1, "B", 1, "true", {2026, 5, 7}, 80},
                          {5, 2, "B", 1, "false", {2026, 5, 8}, 50},  {6, 1, "O", 1, "false", {2026, 5, 8}, 70},
                          {7, 1, "B", 1, "false", {2026, 3, 10}, 90}};
    for (const Row& r : rows)
        banco.exec(QStringLiteral("insert into compra (numero,codigo,status,tipo,lctofinanceiro,emissao,data,documento,"
                                  "ICMS_VlNF,ICMS_VlProd,ICMS_VlFrete) values (?,?,?,?,%1,?,?,?,?,?,1)")
                       .arg(QLatin1String(r.lctofinanceiro)),
                   {r.numero, r.codigo, QLatin1String(r.status), r.tipo, r.emissao, r.emissao.addDays(1),
                    QStringLiteral("D%1").arg(r.numero), r.valor, r.valor - 10});
    banco.exec(QStringLiteral("insert into desdobra (codigo,descricao,parcelas,periodo,partida) "
                              "values (1,'30 60 90',3,30,30)"));
}

}  // namespace testsupport
