#include "purchases/express/ExpressLists.h"

namespace purchases::express {

using lists::ListQuery;

ListQuery expressPurchaseItems()
{
    return {QStringLiteral("item,numero,codigo,ref,descricao,un,qtde,custo,margem,venda,barranfe,VL_Frete,VL_Seguro,"
                           "VL_Desconto,ICMS_VL_ICMSST,IPI_valor,estoque,ncmnfe,qtde*custo as total"),
            QStringLiteral("compra1"), expressItems(0), QStringLiteral("item")};
}

store::sql::Condition expressItems(int numero)
{
    return {QStringLiteral("numero=?"), {numero}};
}

ListQuery expressPurchases()
{
    // Only open ones: a posted purchase has its stock counted and is not edited here.
    return {QStringLiteral("compra.numero,compra.emissao,compra.ICMS_VlNF,compra.codigo,compra.documento,"
                           "cliente.nome as nome"),
            QStringLiteral("compra left join cliente on cliente.codigo=compra.codigo"), {},
            QStringLiteral("compra.numero")};
}

store::sql::Condition expressFilter(int fornecedor, const QString& documento)
{
    store::sql::Condition f{QStringLiteral("compra.status='O' and compra.tipo=1 and "
                                           "(compra.lctofinanceiro is null or compra.lctofinanceiro=false)")};
    if (fornecedor > 0)
        f.append(QStringLiteral(" and compra.codigo=?"), {fornecedor});
    if (!documento.isEmpty())
        f.append(QStringLiteral(" and compra.documento=?"), {documento});
    return f;
}

ListQuery itemsOfSelected(int numero)
{
    return {QStringLiteral("item,ref,descricao,un,classe,qtde,custo,margem,venda"), QStringLiteral("compra1"),
            {QStringLiteral("numero=?"), {numero}}, QStringLiteral("item")};
}

}  // namespace purchases::express
