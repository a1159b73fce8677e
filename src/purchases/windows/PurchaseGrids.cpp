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
        {QStringLiteral("emissao"), QStringLiteral("Dt.Emissão"), 78},
        {QStringLiteral("documento"), QStringLiteral("Nf.Nro"), 62},
        {QStringLiteral("ICMS_VlNF"), QStringLiteral("Valor R$"), 84},
        {QStringLiteral("codigo"), QStringLiteral("Código"), 50},
        {QStringLiteral("nome"), QStringLiteral("Nome / Razão Social"), 260},
        {QStringLiteral("fantasia"), QStringLiteral("Nome Fantasia"), 170},
        {QStringLiteral("ie"), QStringLiteral("Insc.Estadual"), 118},
        {QStringLiteral("cnpj"), QStringLiteral("CNPJ"), 138},
        {QStringLiteral("despesas_acessorias_compra"), QStringLiteral("Despesas"), 70},
        {QStringLiteral("valor_adicional"), QStringLiteral("Outros"), 70},
        {QStringLiteral("chave"), QStringLiteral("Chave da NFe"), 300},
        {QStringLiteral("data"), QStringLiteral("Data"), 78},
        {QStringLiteral("numero"), QString(), 50},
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
        {QStringLiteral("item_na_nf"), QStringLiteral("Ítem"), 38,
         [](const QSqlRecord&, int position) { return display::itemNaNf(position); }},
        {QStringLiteral("ref"), QStringLiteral("Referência"), 90},
        {QStringLiteral("descricao"), QStringLiteral("Descrição"), 250},
        {QStringLiteral("qtde"), QStringLiteral("Qtde"), 64},
        {QStringLiteral("custo"), QStringLiteral("Compra R$"), 76},
        {QStringLiteral("custoreal"), QStringLiteral("Custo R$"), 76},
        {QStringLiteral("margem"), QStringLiteral("Margem"), 60},
        {QStringLiteral("venda"), QStringLiteral("Venda"), 76},
        {QStringLiteral("total"), QStringLiteral("Total"), 82,
         [](const QSqlRecord& r, int) { return display::total(display::ItemValues::fromRecord(r)); }, true},
        {QStringLiteral("barra"), QStringLiteral("Cod.Barras"), 108},
        {QStringLiteral("barranfe"), QStringLiteral("Cod.Barras NFE"), 108},
        {QStringLiteral("refnfe"), QStringLiteral("Ref - NFe"), 84},
        {QStringLiteral("descricaonfe"), QStringLiteral("Descrição - NFe"), 250},
        {QStringLiteral("percentual_na_compra"), QStringLiteral("Despesas %"), 74, percentual, true},
        {QStringLiteral("custo_despesas_adicionais"), QStringLiteral("Despesas R$"), 78, despesas, true},
        {QStringLiteral("preco_cadastro"), QStringLiteral("Preço Cad R$"), 84},
        {QStringLiteral("calculo_custo"), QStringLiteral("Custo para o produto"), 124,
         [](const QSqlRecord& r, int) { return display::calculoCusto(r.value(QStringLiteral("calcular_custo_medio"))); }},
        {QStringLiteral("codigo"), QStringLiteral("Código"), 56},
        {QStringLiteral("similar"), QStringLiteral("Cod.Similar"), 76},
        {QStringLiteral("editado"), QStringLiteral("Editado"), 52},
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
        {QStringLiteral("dup"), QStringLiteral("Duplicata"), 110},
        {QStringLiteral("venc"), QStringLiteral("Vencimento"), 86},
        {QStringLiteral("valor"), QStringLiteral("Valor"), 90},
        {QStringLiteral("pgto"), QStringLiteral("Status"), 72,
         [](const QSqlRecord& r, int) { return display::pgto(r.value(QStringLiteral("pgto"))); }},
        {QStringLiteral("forma"), QStringLiteral("Forma / Moeda"), 170},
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

}  // namespace purchases::grids
