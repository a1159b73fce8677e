#include "catalogue/registration/ProductEntry.h"

#include "catalogue/registration/ProductNote.h"
#include "store/display/DisplayRules.h"
#include "store/helpers/Dates.h"
#include "store/helpers/Decimal.h"
#include "store/helpers/Formatting.h"
#include "store/helpers/Margin.h"
#include "store/sql/Database.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>

namespace catalogue {

namespace {

QString asQuantity(double value)
{
    return store::formataqtde(value).trimmed();
}

QString asMoney(double value)
{
    return store::formatavalor(value).trimmed();
}

QString dateShown(const QVariant& value)
{
    const QDate d = value.toDate();
    return d.isValid() ? d.toString(store::shortDateFormat) : QString();
}

// (venda − custo) / custo × 100 of the stored values; empty when there is no cost.
QString storedMargin(const QSqlRecord& row)
{
    const store::Decimal custo = store::Decimal::fromSql(row.value(QStringLiteral("custo")));
    if (custo <= store::Decimal())
        return asQuantity(0);
    const store::Decimal venda = store::Decimal::fromSql(row.value(QStringLiteral("venda")));
    return asMoney(store::marginOver({.custo = custo, .venda = venda}).toDouble());
}

struct StoredRow {
    ProductForm form;
    QSqlRecord row;
};

std::optional<StoredRow> readRow(store::Database& banco, int codigo)
{
    std::optional<ProductForm> form = readProduct(banco, codigo);
    if (!form)
        return std::nullopt;
    QSqlQuery q = banco.exec(QStringLiteral("select custo,venda,desconto,data_ultima_compra,data_ultima_venda,"
                                            "aplicacao from produtos where codigo=?"),
                             {codigo});
    if (!banco.next(q))
        return std::nullopt;
    return StoredRow{*form, q.record()};
}

// The shown values every way of opening a stored product computes alike.
void showComputed(ProductEntry& e, const QSqlRecord& row)
{
    e.margem = storedMargin(row);
    e.base = MarginBasis{store::textovalor(e.margem).value_or(0), row.value(QStringLiteral("custo")).toDouble(),
                         row.value(QStringLiteral("venda")).toDouble()};
    e.vlminimo = store::display::vlminimo(row.value(QStringLiteral("venda")), row.value(QStringLiteral("desconto")))
                     .trimmed();
}

}  // namespace

ProductEntry emptyEntry()
{
    ProductEntry e;
    ProductForm& f = e.form;
    f.custo = f.venda = f.qtde = e.margem = e.vlminimo = asQuantity(0);
    f.comissao = f.minimo = f.medio = f.desconto = f.ipi = asMoney(0);
    return e;
}

std::optional<ProductEntry> readEntry(store::Database& banco, const store::files::FileAccess& acesso,
                                       int codigo)
{
    std::optional<StoredRow> stored = readRow(banco, codigo);
    if (!stored)
        return std::nullopt;
    ProductEntry e;
    e.form = stored->form;
    showComputed(e, stored->row);
    e.dtcompra = dateShown(stored->row.value(QStringLiteral("data_ultima_compra")));
    e.dtvenda = dateShown(stored->row.value(QStringLiteral("data_ultima_venda")));
    e.form.obs = readProductNote(acesso, codigo);
    return e;
}

std::optional<ProductEntry> readClone(store::Database& banco, int codigo)
{
    std::optional<StoredRow> stored = readRow(banco, codigo);
    if (!stored)
        return std::nullopt;
    const ProductForm& s = stored->form;
    ProductEntry e = emptyEntry();
    ProductForm& f = e.form;
    for (QString ProductForm::*field :
         {&ProductForm::descricao, &ProductForm::un, &ProductForm::marca, &ProductForm::linha, &ProductForm::custo,
          &ProductForm::venda, &ProductForm::minimo, &ProductForm::medio, &ProductForm::ncm, &ProductForm::CEST,
          &ProductForm::codigo_anp, &ProductForm::validade, &ProductForm::comissao, &ProductForm::desconto,
          &ProductForm::prateleira, &ProductForm::box, &ProductForm::ref1, &ProductForm::ref2, &ProductForm::ref3,
          &ProductForm::ref4, &ProductForm::cstpis_cofins, &ProductForm::cstipi, &ProductForm::pis,
          &ProductForm::cofins, &ProductForm::ipi, &ProductForm::vBCSTRet, &ProductForm::pST,
          &ProductForm::vICMSSTRet})
        f.*field = s.*field;
    // The copied numbers keep their stored decimals too.
    f.numerosLidos = s.numerosLidos;
    f.numerosLidos.remove(QStringLiteral("qtde"));
    f.numerosLidos.remove(QStringLiteral("qtde_trib"));
    f.balanca = s.balanca;
    f.qtde = asMoney(0);
    showComputed(e, stored->row);
    f.obs = stored->row.value(QStringLiteral("aplicacao")).toString();
    return e;
}

void clonarComSimilar(ProductEntry& e)
{
    ProductForm& f = e.form;
    f.codigo.clear();
    f.barra.clear();
    f.ref.clear();
    f.marca.clear();
    f.qtde = asMoney(0);
    f.qtdeLida.reset();
}

std::optional<MissingValue> faltando(const ProductForm& f)
{
    if (f.descricao.trimmed().isEmpty())
        return MissingValue{QStringLiteral("Está faltando a descrição do produto !"), QStringLiteral("descricao")};
    if (f.balanca && f.validade.trimmed().isEmpty())
        return MissingValue{QStringLiteral("Está faltando a validade do produto !"), QStringLiteral("validade")};
    return std::nullopt;
}

}  // namespace catalogue
