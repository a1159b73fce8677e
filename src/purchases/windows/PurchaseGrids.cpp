#include "purchases/windows/PurchaseGrids.h"

#include "store/display/DisplayRules.h"
#include "store/sql/SqlText.h"
#include "ui/common/Colours.h"
#include "ui/common/PagedQueryModel.h"

#include <QSqlRecord>

namespace purchases::grids {

using ui::common::GridColumn;
using ui::common::PagedQueryModel;
namespace display = store::display;

namespace {

double valor(const QSqlRecord& r, const char* field)
{
    return display::number(r.value(QLatin1String(field)));
}

// The purchase's totals travel with each item row for the share columns.
QString percentual(const QSqlRecord& r, int)
{
    return display::percentualNaCompraText(display::ItemValues::fromRecord(r), valor(r, "nf_total"));
}

QString despesas(const QSqlRecord& r, int)
{
    return display::custoDespesasAdicionais(display::ItemValues::fromRecord(r), valor(r, "nf_total"),
                                            valor(r, "nf_despesas"));
}

}  // namespace

PagedQueryModel* compras(store::Database& banco, QObject* parent)
{
    const QList<GridColumn> columns{
        {QStringLiteral("emissao"), QStringLiteral("Dt.Emissão")},
        {QStringLiteral("documento"), QStringLiteral("Nf.Nro")},
        {QStringLiteral("ICMS_VlNF"), QStringLiteral("Valor R$")},
        {QStringLiteral("codigo"), QStringLiteral("Código")},
        {QStringLiteral("nome"), QStringLiteral("Nome / Razão Social")},
        {QStringLiteral("fantasia"), QStringLiteral("Nome Fantasia")},
        {QStringLiteral("ie"), QStringLiteral("Insc.Estadual")},
        {QStringLiteral("cnpj"), QStringLiteral("CNPJ")},
        {QStringLiteral("despesas_acessorias_compra"), QStringLiteral("Despesas")},
        {QStringLiteral("valor_adicional"), QStringLiteral("Outros")},
        {QStringLiteral("chave"), QStringLiteral("Chave da NFe")},
        {QStringLiteral("data"), QStringLiteral("Data")},
        {QStringLiteral("numero"), QString()},
    };
    auto* m = new PagedQueryModel(banco, QStringLiteral("compra"), columns, parent);
    m->setQuery(QStringLiteral("compra.numero,compra.emissao,compra.documento,compra.ICMS_VlNF,compra.codigo,"
                               "cliente.nome as nome,cliente.fantasia as fantasia,cliente.ie as ie,"
                               "cliente.cnpj as cnpj,compra.despesas_acessorias_compra,compra.valor_adicional,"
                               "compra.chave,compra.data,compra.tipo"),
                QStringLiteral("compra left join cliente on cliente.codigo=compra.codigo"),
                QStringLiteral("compra.status='O'"), QStringLiteral("compra.numero"));
    return m;
}

PagedQueryModel* itens(store::Database& banco, QObject* parent)
{
    const QList<GridColumn> columns{
        {QStringLiteral("item_na_nf"), QStringLiteral("Ítem"),
         [](const QSqlRecord&, int position) { return display::itemNaNf(position); }},
        {QStringLiteral("ref"), QStringLiteral("Referência")},
        {QStringLiteral("descricao"), QStringLiteral("Descrição")},
        {QStringLiteral("qtde"), QStringLiteral("Qtde")},
        {QStringLiteral("custo"), QStringLiteral("Compra R$")},
        {QStringLiteral("custoreal"), QStringLiteral("Custo R$")},
        {QStringLiteral("margem"), QStringLiteral("Margem")},
        {QStringLiteral("venda"), QStringLiteral("Venda")},
        {QStringLiteral("total"), QStringLiteral("Total"),
         [](const QSqlRecord& r, int) { return display::total(display::ItemValues::fromRecord(r)); }, true},
        {QStringLiteral("barra"), QStringLiteral("Cod.Barras")},
        {QStringLiteral("barranfe"), QStringLiteral("Cod.Barras NFE")},
        {QStringLiteral("refnfe"), QStringLiteral("Ref - NFe")},
        {QStringLiteral("descricaonfe"), QStringLiteral("Descrição - NFe")},
        {QStringLiteral("percentual_na_compra"), QStringLiteral("Despesas %"), percentual, true},
        {QStringLiteral("custo_despesas_adicionais"), QStringLiteral("Despesas R$"), despesas, true},
        {QStringLiteral("preco_cadastro"), QStringLiteral("Preço Cad R$")},
        {QStringLiteral("calculo_custo"), QStringLiteral("Custo para o produto"),
         [](const QSqlRecord& r, int) { return display::calculoCusto(r.value(QStringLiteral("calcular_custo_medio"))); }},
        {QStringLiteral("codigo"), QStringLiteral("Código")},
        {QStringLiteral("similar"), QStringLiteral("Cod.Similar")},
        {QStringLiteral("editado"), QStringLiteral("Editado")},
    };
    auto* m = new PagedQueryModel(banco, QStringLiteral("compra1"), columns, parent);
    m->setQuery(QStringLiteral("compra1.numero,compra1.item,compra1.codigo,compra1.qtde,compra1.custo,"
                               "compra1.VL_Frete,compra1.VL_Seguro,compra1.VL_Desconto,compra1.ICMS_VL_ICMSST,"
                               "compra1.IPI_valor,compra1.VL_Despesas,compra1.custoreal,compra1.margem,"
                               "compra1.venda,compra1.barranfe,compra1.refnfe,compra1.descricaonfe,"
                               "compra1.calcular_custo_medio,compra1.editado,"
                               "produtos.ref as ref,produtos.descricao as descricao,produtos.barra as barra,"
                               "produtos.\"similar\" as \"similar\",produtos.venda as preco_cadastro,"
                               "produtos.un as un,produtos.marca as classe,"
                               "compra.ICMS_VlNF as nf_total,compra.despesas_acessorias_compra as nf_despesas"),
                QStringLiteral("compra1 left join produtos on produtos.codigo=compra1.codigo "
                               "left join compra on compra.numero=compra1.numero"),
                itensDa(0), QStringLiteral("compra1.item"));
    // Items not yet tied to a catalogue product stand out.
    m->rowBackground = [](const QSqlRecord& r) {
        return !r.isEmpty() && r.value(QStringLiteral("codigo")).isNull() ? ui::common::colours::azulCeu : QColor();
    };
    return m;
}

PagedQueryModel* parcelas(store::Database& banco, QObject* parent)
{
    const QList<GridColumn> columns{
        {QStringLiteral("dup"), QStringLiteral("Duplicata")},
        {QStringLiteral("venc"), QStringLiteral("Vencimento")},
        {QStringLiteral("valor"), QStringLiteral("Valor")},
        {QStringLiteral("pgto"), QStringLiteral("Status"),
         [](const QSqlRecord& r, int) { return display::pgto(r.value(QStringLiteral("pgto"))); }},
        {QStringLiteral("forma"), QStringLiteral("Forma / Moeda")},
    };
    auto* m = new PagedQueryModel(banco, QStringLiteral("compra2"), columns, parent);
    m->setQuery(QStringLiteral("numero,dup,venc,valor,pgto,caixa,codigo,forma,conta,id"), QStringLiteral("compra2"),
                parcelasDa(0), QStringLiteral("venc,dup"));
    return m;
}

QString itensDa(int numero)
{
    return QStringLiteral("compra1.numero=") + store::sql::integer(numero);
}

QString parcelasDa(int numero)
{
    return QStringLiteral("numero=") + store::sql::integer(numero);
}

QList<int> larguraCompras()
{
    return {78, 62, 84, 50, 260, 170, 118, 138, 70, 70, 300, 78, 50};
}

QList<int> larguraItens()
{
    return {38, 90, 250, 64, 76, 76, 60, 76, 82, 108, 108, 84, 250, 74, 78, 84, 124, 56, 76, 52};
}

QList<int> larguraParcelas()
{
    return {110, 86, 90, 72, 170};
}

}  // namespace purchases::grids
