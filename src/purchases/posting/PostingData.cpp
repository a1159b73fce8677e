#include "purchases/posting/PostingData.h"

#include "purchases/common/ShownValue.h"
#include "purchases/posting/PayableAmounts.h"
#include "store/lookups/Lookups.h"
#include "store/sql/Database.h"
#include "store/sql/Flag.h"

#include <QSqlQuery>
#include <QVariant>

namespace purchases {

namespace {

void carregaItens(store::Database& banco, PostingPurchase& c)
{
    QSqlQuery q = banco.exec(
        QStringLiteral("select compra1.codigo,produtos.descricao,compra1.qtde,compra1.ncmnfe,compra1.CEST,"
                       "compra1.atualizarpreco,compra1.venda,compra1.atualizarcusto,compra1.custoreal,"
                       "compra1.vBCSTRet,compra1.vICMSSTRet,compra1.pST from compra1 left join produtos on "
                       "produtos.codigo=compra1.codigo where compra1.numero=? order by compra1.item"),
        {c.numero});
    const auto column = [](const char* field) { return ShownColumn(QStringLiteral("compra1"), QLatin1String(field)); };
    const ShownColumn qtde = column("qtde"), venda = column("venda"), custoreal = column("custoreal"),
                      vBCSTRet = column("vBCSTRet"), vICMSSTRet = column("vICMSSTRet"), pST = column("pST");
    while (banco.next(q)) {
        PostingItem i;
        if (!q.value(0).isNull())
            i.codigo = q.value(0).toInt();
        i.descricao = q.value(1).toString();
        i.qtde = qtde(q.value(2));
        i.ncmnfe = q.value(3).toString();
        i.cest = q.value(4).toString();
        i.atualizarpreco = store::asBool(q.value(5));
        i.venda = venda(q.value(6));
        i.atualizarcusto = store::asBool(q.value(7));
        i.custoreal = custoreal(q.value(8));
        i.vBCSTRet = vBCSTRet(q.value(9));
        i.vICMSSTRet = vICMSSTRet(q.value(10));
        i.pST = pST(q.value(11));
        c.itens.append(i);
    }
}

void carregaParcelas(store::Database& banco, PostingPurchase& c)
{
    QSqlQuery q = banco.exec(QStringLiteral("select dup,venc,valor,id from compra2 where numero=?"), {c.numero});
    store::Decimal total;
    while (banco.next(q)) {
        c.parcelas.append({q.value(0).toString(), q.value(1).toDate(),
                           displayedValue(QStringLiteral("compra2"), QStringLiteral("valor"), q.value(2)),
                           q.value(3).toString()});
        total += store::Decimal::fromSql(q.value(2));
    }
    evenOutLastPayable(c.parcelas, total);
}

// The first row of each key: a located row is the first one in table order.
QHash<QString, QString> primeiros(store::Database& banco, const QString& sql, int numero)
{
    QHash<QString, QString> result;
    QSqlQuery q = banco.exec(sql, {numero});
    while (banco.next(q))
        if (!result.contains(q.value(0).toString()))
            result.insert(q.value(0).toString(), q.value(1).toString());
    return result;
}

void carregaCest(store::Database& banco, PostingPurchase& c)
{
    const QString ncms = QStringLiteral("(select ncmnfe from compra1 where numero=?)");
    c.cestPorNcm = primeiros(banco, QStringLiteral("select NCM,CEST from cest where NCM in ") + ncms, c.numero);
    c.cestPorCf = primeiros(banco, QStringLiteral("select cf,cest from cf where cf in ") + ncms, c.numero);
}

void carregaSistema(store::Database& banco, PostingPurchase& c)
{
    QSqlQuery q = banco.exec(QStringLiteral("select filial,cccompra from sistema"));
    if (banco.next(q)) {
        c.filial = q.value(0).toInt();
        c.cccompra = q.value(1).isNull() ? QString() : q.value(1).toString();
    }
}

}  // namespace

std::optional<PostingPurchase> purchaseHeader(store::Database& banco, int numero)
{
    QSqlQuery q =
        banco.exec(QStringLiteral("select numero,codigo,tipo,emissao,data,status from compra where numero=?"), {numero});
    if (!banco.next(q))
        return std::nullopt;
    PostingPurchase c;
    c.numero = q.value(0).toInt();
    c.fornecedor = q.value(1).toInt();
    c.tipo = q.value(2).toInt();
    c.emissao = q.value(3).toDate();
    c.data = q.value(4).toDate();
    c.status = q.value(5).toString();
    return c;
}

void loadPostingDetails(store::Database& banco, PostingPurchase& c)
{
    c.nomeFornecedor = store::nomecliente(banco, c.fornecedor);
    carregaItens(banco, c);
    carregaParcelas(banco, c);
    c.composicoes = purchaseCompositions(banco, c.numero);
    carregaCest(banco, c);
    carregaSistema(banco, c);
}

}  // namespace purchases
