#include "catalogue/registration/ProductForm.h"

#include "store/helpers/Decimal.h"
#include "store/helpers/Formatting.h"
#include "store/helpers/Text.h"
#include "store/sql/Database.h"
#include "store/sql/Flag.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace catalogue {

namespace {

using Field = QString ProductForm::*;

const QHash<QString, Field>& textFields()
{
    static const QHash<QString, Field> fields{
        {QStringLiteral("similar"), &ProductForm::similar},
        {QStringLiteral("ref"), &ProductForm::ref},
        {QStringLiteral("descricao"), &ProductForm::descricao},
        {QStringLiteral("un"), &ProductForm::un},
        {QStringLiteral("barra"), &ProductForm::barra},
        {QStringLiteral("marca"), &ProductForm::marca},
        {QStringLiteral("linha"), &ProductForm::linha},
        {QStringLiteral("qtde"), &ProductForm::qtde},
        {QStringLiteral("custo"), &ProductForm::custo},
        {QStringLiteral("venda"), &ProductForm::venda},
        {QStringLiteral("minimo"), &ProductForm::minimo},
        {QStringLiteral("medio"), &ProductForm::medio},
        {QStringLiteral("ncm"), &ProductForm::ncm},
        {QStringLiteral("cest"), &ProductForm::CEST},
        {QStringLiteral("codigo_anp"), &ProductForm::codigo_anp},
        {QStringLiteral("validade"), &ProductForm::validade},
        {QStringLiteral("complemento1"), &ProductForm::complemento1},
        {QStringLiteral("complemento2"), &ProductForm::complemento2},
        {QStringLiteral("prateleira"), &ProductForm::prateleira},
        {QStringLiteral("box"), &ProductForm::box},
        {QStringLiteral("comissao"), &ProductForm::comissao},
        {QStringLiteral("desconto"), &ProductForm::desconto},
        {QStringLiteral("ref1"), &ProductForm::ref1},
        {QStringLiteral("ref2"), &ProductForm::ref2},
        {QStringLiteral("ref3"), &ProductForm::ref3},
        {QStringLiteral("ref4"), &ProductForm::ref4},
        {QStringLiteral("cfop"), &ProductForm::cfop},
        {QStringLiteral("cst_csosn_icms"), &ProductForm::CST_CSOSN_ICMS},
        {QStringLiteral("cstpis_cofins"), &ProductForm::cstpis_cofins},
        {QStringLiteral("cstipi"), &ProductForm::cstipi},
        {QStringLiteral("pis"), &ProductForm::pis},
        {QStringLiteral("cofins"), &ProductForm::cofins},
        {QStringLiteral("ipi"), &ProductForm::ipi},
        {QStringLiteral("qtde_trib"), &ProductForm::Qtde_Trib},
        {QStringLiteral("un_trib"), &ProductForm::UN_Trib},
        {QStringLiteral("vbcstret"), &ProductForm::vBCSTRet},
        {QStringLiteral("vicmsstret"), &ProductForm::vICMSSTRet},
        {QStringLiteral("pst"), &ProductForm::pST},
        {QStringLiteral("codigo_grupo"), &ProductForm::codigo_grupo},
    };
    return fields;
}

// Numbers as the window's money and quantity fields show them.
const QHash<QString, int>& decimalsShown()
{
    static const QHash<QString, int> decimals{
        {QStringLiteral("qtde"), 3},      {QStringLiteral("custo"), 3},      {QStringLiteral("venda"), 3},
        {QStringLiteral("minimo"), 3},    {QStringLiteral("medio"), 3},      {QStringLiteral("comissao"), 2},
        {QStringLiteral("desconto"), 2},  {QStringLiteral("pis"), 3},        {QStringLiteral("cofins"), 3},
        {QStringLiteral("ipi"), 2},       {QStringLiteral("qtde_trib"), 3},  {QStringLiteral("vbcstret"), 2},
        {QStringLiteral("vicmsstret"), 2}, {QStringLiteral("pst"), 2},
    };
    return decimals;
}

QString shown(const QSqlRecord& row, const QString& column)
{
    const QVariant value = row.value(column);
    if (value.isNull())
        return {};
    const auto decimals = decimalsShown().constFind(column.toLower());
    if (decimals != decimalsShown().cend())
        return store::brazilianNumber(value.toDouble(), *decimals).remove(QLatin1Char('.'));
    return value.toString().trimmed();
}

}  // namespace

void stripControls(ProductForm& form)
{
    for (const Field field : textFields())
        form.*field = store::withoutControls(form.*field);
    form.obs = store::withoutControls(form.obs, true);
}

std::optional<double> keptValue(const ProductForm& form, const QString& column)
{
    const QString name = column.toLower();
    const auto lido = form.numerosLidos.constFind(name);
    const QString ProductForm::*field = textField(name);
    if (lido == form.numerosLidos.cend() || !field || !shownText(*lido, form.*field, shownDecimals(name)))
        return std::nullopt;
    return *lido;
}

int shownDecimals(const QString& column)
{
    return decimalsShown().value(column.toLower(), 0);
}

bool shownText(double guardado, const QString& texto, int casas)
{
    const auto valor = store::Decimal::fromShown(texto);
    if (!valor)
        return false;
    const store::Decimal exato(guardado);
    if (*valor == exato)
        return true;
    if (casas <= 0 || casas >= store::Decimal::places || valor->rounded(casas) != *valor)
        return false;
    qint64 passo = 1;
    for (int k = casas; k < store::Decimal::places; ++k)
        passo *= 10;
    return 2 * qAbs(exato.units() - valor->units()) <= passo;
}

QString ProductForm::*textField(const QString& column)
{
    return textFields().value(column.toLower(), nullptr);
}

std::optional<ProductForm> readProduct(store::Database& banco, int codigo)
{
    QSqlQuery q = banco.exec(QStringLiteral("select * from produtos where codigo=?"), {codigo});
    if (!banco.next(q))
        return std::nullopt;
    const QSqlRecord row = q.record();
    ProductForm form;
    form.codigo = QString::number(codigo);
    for (int i = 0; i < row.count(); ++i) {
        const QString column = row.fieldName(i);
        if (Field field = textField(column))
            form.*field = shown(row, column);
        if (decimalsShown().contains(column.toLower()) && !row.value(i).isNull())
            form.numerosLidos.insert(column.toLower(), row.value(i).toDouble());
    }
    form.origem = row.value(QStringLiteral("origem")).toInt();
    form.balanca = store::asBool(row.value(QStringLiteral("balanca")));
    form.qtdeLida = row.value(QStringLiteral("qtde")).toDouble();
    return form;
}

}  // namespace catalogue
