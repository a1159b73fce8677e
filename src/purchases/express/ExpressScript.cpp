#include "purchases/express/ExpressScript.h"

#include "store/helpers/Margin.h"
#include "store/sql/SqlText.h"

#include <QStringList>

namespace purchases::express {

namespace sql = store::sql;
using store::Decimal;

namespace {

QString texto(const QSqlRecord& r, const char* campo, int largura)
{
    return sql::literal(r.value(QLatin1String(campo)).toString(), largura);
}

}  // namespace

QString scriptCompraExpressa(qint64 movimento, const QDateTime& at)
{
    return QStringLiteral("compra_expressa_%1%2.txt")
        .arg(at.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss")), QString::number(movimento));
}

QString insereItem(int numero, int fornecedor, const QSqlRecord& produto, const ValoresItem& v,
                   const QDateTime& agora)
{
    const QString hoje = sql::date(agora.date());
    const QStringList valores{
        sql::integer(numero),
        sql::integer(produto.value(QStringLiteral("codigo")).toLongLong()),
        texto(produto, "ref", 20),
        texto(produto, "barra", 20),
        texto(produto, "descricao", 60),
        texto(produto, "un", 2),
        texto(produto, "ncm", 8),
        v.qtde.sql(),
        v.custo.sql(),
        v.custo.sql(),
        store::margemSobre({.custo = v.custo, .venda = v.venda}).sql(),
        v.venda.sql(),
        Decimal::fromSql(produto.value(QStringLiteral("qtde"))).sql(),
        texto(produto, "marca", 30),
        hoje,
        hoje,
        sql::time(agora.time()),
        sql::boolean(false),
        sql::integer(fornecedor),
        texto(produto, "similar", 10),
        texto(produto, "linha", 40),
        sql::boolean(true),
        sql::boolean(true)};
    return QStringLiteral("insert into compra1 (numero,codigo,ref,barra,descricao,un,ncm,qtde,custo,custoreal,margem,"
                          "venda,estoque,classe,data_compra,data_entrada,hora_entrada,baixado,codigo_fornecedor,"
                          "\"similar\",linha,atualizarcusto,atualizarpreco) values(")
        + valores.join(QLatin1Char(',')) + QStringLiteral(");");
}

QString alteraItem(int numero, int item, const QString& descricao, const ValoresItem& v)
{
    return QStringLiteral("update compra1 set descricao=") + sql::literal(descricao, 60) + QStringLiteral(",qtde=")
        + v.qtde.sql() + QStringLiteral(",custo=") + v.custo.sql() + QStringLiteral(",custoreal=") + v.custo.sql()
        + QStringLiteral(",margem=") + store::margemSobre({.custo = v.custo, .venda = v.venda}).sql() + QStringLiteral(",venda=") + v.venda.sql()
        + QStringLiteral(" where numero=") + sql::integer(numero) + QStringLiteral(" and item=") + sql::integer(item)
        + QStringLiteral(";");
}

}  // namespace purchases::express
