#include "purchases/express/ExpressScript.h"

#include "store/helpers/Margin.h"

#include <QStringList>

namespace purchases::express {

namespace sql = store::sql;
using store::Decimal;

namespace {

QVariant texto(const QSqlRecord& r, const char* campo, int largura)
{
    return sql::textValue(r.value(QLatin1String(campo)).toString(), largura);
}

}  // namespace

QString expressPurchaseScript(qint64 movimento, const QDateTime& at)
{
    return QStringLiteral("compra_expressa_%1%2.txt")
        .arg(at.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss")), QString::number(movimento));
}

sql::Statement insertPurchaseItem(int numero, int fornecedor, const QSqlRecord& produto, const PurchaseItemValues& v,
                          const QDateTime& agora)
{
    const QVariant hoje = sql::dateValue(agora.date());
    const QVariantList valores{numero,
                               produto.value(QStringLiteral("codigo")).toLongLong(),
                               texto(produto, "ref", 20),
                               texto(produto, "barra", 20),
                               texto(produto, "descricao", 60),
                               texto(produto, "un", 2),
                               texto(produto, "ncm", 8),
                               sql::decimalValue(v.qtde),
                               sql::decimalValue(v.custo),
                               sql::decimalValue(v.custo),
                               sql::decimalValue(store::marginOver({.custo = v.custo, .venda = v.venda})),
                               sql::decimalValue(v.venda),
                               sql::decimalValue(Decimal::fromSql(produto.value(QStringLiteral("qtde")))),
                               texto(produto, "marca", 30),
                               hoje,
                               hoje,
                               sql::timeValue(agora.time()),
                               false,
                               fornecedor,
                               texto(produto, "similar", 10),
                               texto(produto, "linha", 40),
                               true,
                               true};
    return {QStringLiteral("insert into compra1 (numero,codigo,ref,barra,descricao,un,ncm,qtde,custo,custoreal,margem,"
                           "venda,estoque,classe,data_compra,data_entrada,hora_entrada,baixado,codigo_fornecedor,"
                           "\"similar\",linha,atualizarcusto,atualizarpreco) values(")
                + QStringLiteral("?,").repeated(valores.size() - 1) + QStringLiteral("?);"),
            valores};
}

sql::Statement changeItem(int numero, int item, const QString& descricao, const PurchaseItemValues& v)
{
    return {QStringLiteral("update compra1 set descricao=?,qtde=?,custo=?,custoreal=?,margem=?,venda=? "
                           "where numero=? and item=?;"),
            {sql::textValue(descricao, 60), sql::decimalValue(v.qtde), sql::decimalValue(v.custo),
             sql::decimalValue(v.custo), sql::decimalValue(store::marginOver({.custo = v.custo, .venda = v.venda})), sql::decimalValue(v.venda),
             numero, item}};
}

}  // namespace purchases::express
