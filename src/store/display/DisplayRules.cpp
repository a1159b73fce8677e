#include "store/display/DisplayRules.h"

#include "store/helpers/Formatting.h"
#include "store/helpers/Text.h"
#include "store/sql/Flag.h"

#include <QHash>
#include <QSet>
#include <QSqlRecord>

namespace store::display {

namespace {

using FieldSet = QSet<QString>;

FieldSet lowered(std::initializer_list<const char*> names)
{
    FieldSet set;
    for (const char* n : names)
        set.insert(QString::fromLatin1(n).toLower());
    return set;
}

FieldSet cfStateFields()
{
    static const char* states[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                                   "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    FieldSet set;
    for (const char* s : states) {
        const QString uf = QString::fromLatin1(s).toLower();
        set << uf << QStringLiteral("i") + uf << QStringLiteral("iv") + uf << QStringLiteral("r") + uf;
    }
    return set;
}

struct RuleTable {
    QHash<QString, FieldSet> money;
    QHash<QString, FieldSet> quantity;
    QHash<QString, FieldSet> five;
    QHash<QString, FieldSet> history;
};

const RuleTable& rules()
{
    static const RuleTable t = [] {
        RuleTable r;
        r.money[QStringLiteral("compra")] = lowered(
            {"ICMS_Valor", "ICMS_VBCST", "ICMS_VST", "ICMS_VlProd", "ICMS_VlFrete", "ICMS_VlSeguro", "ICMS_VlDesconto",
             "ICMS_VlIPI", "ICMS_VlOutros", "ICMS_VlNF", "despesas_acessorias_compra", "margem_padrao_produtos",
             "valor_adicional"});
        r.money[QStringLiteral("compra1")] = lowered(
            {"custo", "VL_Frete", "VL_Seguro", "VL_Desconto", "IPI_valor", "VL_Despesas", "margem", "venda", "estoque",
             "custoreal", "preco_cadastro", "vl_frete_nfe", "vl_seguro_nfe", "vl_icms_st_nfe", "aliquota_ipi_nfe",
             "vl_ipi_nfe", "vl_desconto_nfe", "vl_icms_st_total", "custo_cad", "estoque_cad"});
        r.money[QStringLiteral("compra2")] = lowered({"valor"});
        r.money[QStringLiteral("cp")] = lowered({"valor"});
        r.money[QStringLiteral("cc")] = lowered({"entrada", "saida"});
        r.money[QStringLiteral("produtos")] = lowered({"desconto"});
        r.money[similarView] = lowered({"custo", "venda", "minimo", "medio", "comissao", "desconto", "qtde"});
        r.money[QStringLiteral("cf")] = cfStateFields();
        r.money[QStringLiteral("prod1")] = lowered({"qtde", "custo_cadastro", "venda_cadastro"});
        r.money[purchaseCompositionView] = lowered({"qtde", "custo_cadastro", "preco_cadastro"});
        r.money[postedPurchaseList] = lowered({"icms_vlnf"});
        r.money[postedPurchaseItems] = lowered({"qtde", "custo", "margem", "venda"});
        r.money[salesHistory] = lowered({"qtde", "custo", "valor"});
        r.money[compositionStock] = lowered({"qtde"});
        r.quantity[QStringLiteral("produtos")] =
            lowered({"custo", "venda", "minimo", "medio", "pis", "cofins", "ipi", "qtde"});
        r.quantity[QStringLiteral("compra1")] = lowered({"qtde"});
        r.five[QStringLiteral("compra1")] = lowered({"qtde_nfe", "vl_custo_nfe"});
        r.history[QStringLiteral("histprod")] =
            lowered({"qtde_compra", "qtde_venda", "qtde_devolucao", "qtde_perdas", "custo", "venda", "desconto",
                     "liquido", "vl_desconto", "total_bruto", "total_liquido"});
        return r;
    }();
    return t;
}

bool listed(const QHash<QString, FieldSet>& table, const QString& dataSet, const QString& field)
{
    const auto it = table.constFind(dataSet.toLower());
    return it != table.constEnd() && it->contains(field.toLower());
}

}  // namespace

Rule ruleFor(const QString& dataSet, const QString& field)
{
    const RuleTable& r = rules();
    if (listed(r.five, dataSet, field))
        return Rule::FiveDecimals;
    if (listed(r.quantity, dataSet, field))
        return Rule::Quantity;
    if (listed(r.history, dataSet, field))
        return Rule::HistoryAmount;
    if (listed(r.money, dataSet, field))
        return Rule::Money;
    return Rule::Plain;
}

QString displayText(const QString& dataSet, const QString& field, const QVariant& value)
{
    switch (ruleFor(dataSet, field)) {
    case Rule::Money: return money(value);
    case Rule::Quantity: return quantity(value);
    case Rule::FiveDecimals: return fiveDecimals(value);
    case Rule::HistoryAmount: return historyAmount(value);
    case Rule::Plain: break;
    }
    return value.isNull() ? QString() : value.toString();
}

double number(const QVariant& value)
{
    return value.isNull() ? 0.0 : value.toDouble();
}

QString money(const QVariant& value)
{
    return formatavalor(number(value));
}

QString quantity(const QVariant& value)
{
    return value.isNull() ? formatavalor(0) : formataqtde(value.toDouble());
}

QString fiveDecimals(const QVariant& value)
{
    return value.isNull() ? formatavalor(0) : formatavalor5(value.toDouble());
}

QString historyAmount(const QVariant& value)
{
    return number(value) > 0 ? formatavalor(value.toDouble()) : QString();
}

QString descTipo(const QVariant& tipo)
{
    if (tipo.isNull())
        return {};
    switch (tipo.toInt()) {
    case 0: return QStringLiteral("Normal");
    case 1: return QStringLiteral("Compra Expressa");
    default: return {};
    }
}

QString descFinanceiro(const QVariant& lctofinanceiro)
{
    return asBool(lctofinanceiro) ? QStringLiteral("Lançada") : QStringLiteral("Pendente");
}

QString pgto(const QVariant& value)
{
    return asBool(value) ? QStringLiteral(" CAIXA  ") : QStringLiteral("Ct.Pagar");
}

ItemValues ItemValues::fromRecord(const QSqlRecord& r)
{
    const auto v = [&r](const char* name) { return number(r.value(QLatin1String(name))); };
    ItemValues i;
    i.qtde = v("qtde");
    i.custo = v("custo");
    i.frete = v("VL_Frete");
    i.seguro = v("VL_Seguro");
    i.despesas = v("VL_Despesas");
    i.icmsSt = v("ICMS_VL_ICMSST");
    i.ipi = v("IPI_valor");
    i.desconto = v("VL_Desconto");
    i.custoreal = v("custoreal");
    return i;
}

QString total(const ItemValues& item)
{
    return formatavalor(item.qtde * item.custoreal);
}

QString itemNaNf(int position)
{
    return position > 0 ? zeros(position, 3) : QString();
}

double percentOfPurchase(const ItemValues& i, double icmsVlNf)
{
    if (!(icmsVlNf > 0))
        return 0.0;
    const double share = (i.custo + i.frete + i.seguro + i.despesas + i.icmsSt + i.ipi - i.desconto) * i.qtde;
    return share / icmsVlNf * 100.0;
}

QString percentOfPurchaseText(const ItemValues& item, double icmsVlNf)
{
    return formatavalor(percentOfPurchase(item, icmsVlNf));
}

QString costAdditionalExpenses(const ItemValues& item, double icmsVlNf, double despesasAcessorias)
{
    // An item without quantity has no per-unit share to show.
    if (item.qtde == 0.0)
        return formatavalor(0);
    return formatavalor(percentOfPurchase(item, icmsVlNf) / 100.0 * despesasAcessorias / item.qtde);
}

QString costCalculation(const QVariant& calcularCustoMedio)
{
    return asBool(calcularCustoMedio) ? QStringLiteral("Custo médio") : QStringLiteral("Custo desta compra");
}

QString falta(const QVariant& qtde, const QVariant& minimo, const QVariant& medio)
{
    return number(qtde) < number(minimo) ? formatavalor(number(medio) - number(qtde)) : formatavalor(0);
}

QString vlminimo(const QVariant& venda, const QVariant& desconto)
{
    const double v = number(venda);
    return formatavalor(v - v * number(desconto) / 100.0);
}

QString marginBreakdown(const QVariant& precoCadastro, const QVariant& custoCadastro)
{
    const double custo = number(custoCadastro);
    return custo > 0 ? formatavalor((number(precoCadastro) - custo) / custo * 100.0) : formatavalor(0);
}

QString profitBreakdown(const QVariant& precoCadastro, const QVariant& custoCadastro)
{
    return formatavalor(number(precoCadastro) - number(custoCadastro));
}

QString operationDescription(const QVariant& operationKind)
{
    if (operationKind.isNull())
        return {};
    switch (operationKind.toInt()) {
    case 1: return QStringLiteral("VENDAS");
    case 2: return QStringLiteral("COMPRA");
    case 3: return QStringLiteral("DEVOLUÇÃO");
    case 4: return QStringLiteral("PERDA");
    case 5: return QStringLiteral("INVENTÁRIO");
    default: return {};
    }
}

}  // namespace store::display
