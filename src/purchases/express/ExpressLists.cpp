#include "purchases/express/ExpressLists.h"

namespace purchases::express {

using lists::ListQuery;

ListQuery itensExpressa()
{
    return {QStringLiteral("item,numero,codigo,ref,descricao,un,qtde,custo,margem,venda,barranfe,VL_Frete,VL_Seguro,"
                           "VL_Desconto,ICMS_VL_ICMSST,IPI_valor,estoque,ncmnfe,qtde*custo as total"),
            QStringLiteral("compra1"), itensDaExpressa(), QStringLiteral("item")};
}

QString itensDaExpressa()
{
    return QStringLiteral("numero=?");
}

ListQuery comprasExpressas()
{
    // Only open ones: a posted purchase has its stock counted and is not edited here.
    return {QStringLiteral("compra.numero,compra.emissao,compra.ICMS_VlNF,compra.codigo,compra.documento,"
                           "cliente.nome as nome"),
            QStringLiteral("compra left join cliente on cliente.codigo=compra.codigo"), QString(),
            QStringLiteral("compra.numero")};
}

Filtro filtroExpressas(int fornecedor, const QString& documento)
{
    Filtro f{QStringLiteral("compra.status='O' and compra.tipo=1 and "
                            "(compra.lctofinanceiro is null or compra.lctofinanceiro=false)"),
             {}};
    if (fornecedor > 0) {
        f.where += QStringLiteral(" and compra.codigo=?");
        f.params << fornecedor;
    }
    if (!documento.isEmpty()) {
        f.where += QStringLiteral(" and compra.documento=?");
        f.params << documento;
    }
    return f;
}

ListQuery itensDaSelecionada()
{
    return {QStringLiteral("item,ref,descricao,un,classe,qtde,custo,margem,venda"), QStringLiteral("compra1"),
            QStringLiteral("numero=?"), QStringLiteral("item")};
}

}  // namespace purchases::express
