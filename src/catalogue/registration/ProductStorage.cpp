#include "catalogue/registration/ProductStorage.h"

#include "catalogue/registration/ProductDocument.h"
#include "catalogue/registration/ProductNote.h"
#include "catalogue/registration/SimilarCode.h"
#include "store/counters/Counters.h"
#include "store/helpers/Formatting.h"
#include "store/helpers/Gtin.h"
#include "store/helpers/InternalCodes.h"
#include "store/helpers/Rounding.h"
#include "store/helpers/Text.h"
#include "store/services/ServiceAccess.h"
#include "store/services/ServiceSettings.h"
#include "store/session/Tdm.h"
#include "store/sql/Database.h"
#include "store/sql/Assignments.h"
#include "store/sql/StoreError.h"
#include "store/sql/Transaction.h"

namespace catalogue {

namespace {

using store::tiraacentos;

double numberOf(const QString& text, const char* column)
{
    const auto value = store::textovalor(text);
    if (!value)
        throw store::StoreError(QStringLiteral("Valor inválido em %1: %2").arg(QLatin1String(column), text));
    return *value;
}

qint64 integerOf(const QString& text, const char* column)
{
    bool ok = false;
    const qint64 value = (QStringLiteral("0") + text.trimmed()).toLongLong(&ok);
    if (!ok)
        throw store::StoreError(QStringLiteral("Valor inválido em %1: %2").arg(QLatin1String(column), text));
    return value;
}

// A number field: the stored value while the field still shows it, else what it holds now.
double numero(const ProductForm& f, QString ProductForm::*field, const char* column)
{
    const double value = numberOf(f.*field, column);
    return keptValue(f, QString::fromLatin1(column)).value_or(value);
}

// Only a to z change case: accented letters are left for tiraacentos.
QString upperAsciiOnly(QString text)
{
    for (QChar& c : text)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return text;
}

QString produtoSearchText(const ProductForm& f)
{
    QStringList parts;
    for (const QString& part : {f.barra, f.ref, f.ref1, f.ref2, f.ref3, f.ref4, f.descricao, f.marca, f.complemento1,
                                f.complemento2, upperAsciiOnly(f.obs)})
        parts << tiraacentos(part);
    return tiraacentos(store::searchText(parts.join(QLatin1Char(' '))));
}

void applyDefaults(store::Database& banco, ProductForm& f, int codigo)
{
    if (f.un.isEmpty())
        f.un = QStringLiteral("UN");
    if (f.barra.isEmpty())
        f.barra = internalBarcode(banco.scalar(QStringLiteral("select codigo from sistema")).toInt(), codigo);
    if (f.ref.isEmpty())
        f.ref = QStringLiteral("M_") + store::zeros(codigo, 9);
    if (f.similar.isEmpty())
        f.similar = store::zeros(codigo, 9);
}

// Every column but codigo, similar and qtde, in the order they are written.
template <class Row>
void assignColumns(Row& row, const ProductForm& f)
{
    row.text(QStringLiteral("ref"), tiraacentos(f.ref))
        .text(QStringLiteral("descricao"), tiraacentos(f.descricao))
        .text(QStringLiteral("un"), f.un)
        .text(QStringLiteral("barra"), tiraacentos(f.barra))
        .text(QStringLiteral("marca"), tiraacentos(f.marca))
        .text(QStringLiteral("linha"), tiraacentos(f.linha))
        .number(QStringLiteral("custo"), numero(f, &ProductForm::custo, "custo"))
        .number(QStringLiteral("venda"), numero(f, &ProductForm::venda, "venda"))
        .number(QStringLiteral("minimo"), numero(f, &ProductForm::minimo, "minimo"))
        .number(QStringLiteral("medio"), numero(f, &ProductForm::medio, "medio"))
        .integer(QStringLiteral("origem"), f.origem > 0 ? f.origem : 0)
        .text(QStringLiteral("ncm"), f.ncm)
        .text(QStringLiteral("CEST"), f.CEST)
        .text(QStringLiteral("codigo_anp"), f.codigo_anp)
        .flag(QStringLiteral("balanca"), f.balanca)
        .integer(QStringLiteral("validade"), integerOf(f.validade, "validade"))
        .text(QStringLiteral("complemento1"), tiraacentos(f.complemento1))
        .text(QStringLiteral("complemento2"), tiraacentos(f.complemento2))
        .text(QStringLiteral("prateleira"), tiraacentos(f.prateleira))
        .text(QStringLiteral("box"), tiraacentos(f.box))
        .number(QStringLiteral("comissao"), numero(f, &ProductForm::comissao, "comissao"))
        .number(QStringLiteral("desconto"), numero(f, &ProductForm::desconto, "desconto"))
        .text(QStringLiteral("ref1"), tiraacentos(f.ref1))
        .text(QStringLiteral("ref2"), tiraacentos(f.ref2))
        .text(QStringLiteral("ref3"), tiraacentos(f.ref3))
        .text(QStringLiteral("ref4"), tiraacentos(f.ref4))
        .text(QStringLiteral("CFOP"), f.cfop)
        .text(QStringLiteral("CST_CSOSN_ICMS"), f.CST_CSOSN_ICMS)
        .text(QStringLiteral("cstpis_cofins"), f.cstpis_cofins)
        .text(QStringLiteral("cstipi"), f.cstipi)
        .number(QStringLiteral("pis"), numero(f, &ProductForm::pis, "pis"))
        .number(QStringLiteral("cofins"), numero(f, &ProductForm::cofins, "cofins"))
        .number(QStringLiteral("ipi"), numero(f, &ProductForm::ipi, "ipi"))
        .number(QStringLiteral("Qtde_Trib"), numero(f, &ProductForm::Qtde_Trib, "Qtde_Trib"))
        .text(QStringLiteral("UN_Trib"), f.UN_Trib)
        .text(QStringLiteral("produto"), produtoSearchText(f))
        .number(QStringLiteral("vBCSTRet"), numero(f, &ProductForm::vBCSTRet, "vBCSTRet"))
        .number(QStringLiteral("vICMSSTRet"), numero(f, &ProductForm::vICMSSTRet, "vICMSSTRet"))
        .number(QStringLiteral("pST"), numero(f, &ProductForm::pST, "pST"));
    if (f.codigo_grupo.trimmed().isEmpty())
        row.null(QStringLiteral("codigo_grupo"));
    else
        row.integer(QStringLiteral("codigo_grupo"), integerOf(f.codigo_grupo, "codigo_grupo"));
}

bool stockChanged(const ProductForm& f)
{
    return f.qtdeLida && numberOf(f.qtde, "qtde") != store::roundAbnt(*f.qtdeLida, 3);
}

// The stock moves only from the value the form read: a posting made meanwhile on another
// workstation is never undone.
void writeStock(store::Database& banco, const ProductForm& f, int codigo)
{
    const int changed = banco
                            .exec(QStringLiteral("update produtos set qtde=? where codigo=? and qtde=?"),
                                  {numberOf(f.qtde, "qtde"), codigo, *f.qtdeLida})
                            .numRowsAffected();
    if (changed != 1)
        throw store::StoreError(msgEstoqueMudou);
}

// The notes, the document: only once the product is stored.
void afterStoring(const ProductStorage& s, const ProductForm& f, int codigo)
{
    if (!writeProductNote(s.acesso, codigo, f.obs))
        throw store::StoreError(QStringLiteral("O produto foi gravado, mas não as suas observações."));
    enviacadastroproduto(s, f);
}

}  // namespace

QString internalBarcode(int loja, int codigo)
{
    if (codigo > 99999)
        return store::internalProductCode(codigo);
    const QString digits = QStringLiteral("50") + store::zeros(loja, 5) + store::zeros(codigo, 5);
    return digits + store::digitoean(digits);
}

ProductStorage productStorage(store::Tdm& dm)
{
    const auto settings = store::services::ServiceSettings::read(dm.workingFolder());
    return ProductStorage{dm.banco(), store::services::fileAccess(dm, settings),
                          store::services::uploadTarget(settings), dm.tempFolder(), dm.path().alterarQtdeProduto};
}

int incluiproduto(const ProductStorage& s, ProductForm& form)
{
    ProductForm f = form;
    stripControls(f);
    store::Transaction transaction(s.banco);
    const int codigo = store::proximoproduto(s.banco);
    applyDefaults(s.banco, f, codigo);
    store::sql::Insert row(QStringLiteral("produtos"));
    row.integer(QStringLiteral("codigo"), codigo).text(QStringLiteral("similar"), tiraacentos(similarPadded(f.similar)));
    assignColumns(row, f);
    row.number(QStringLiteral("qtde"), s.alterarQtdeProduto ? numberOf(f.qtde, "qtde") : 0.0);
    row.flag(QStringLiteral("apagado"), false);
    s.banco.exec(row.statement());
    transaction.commit();
    f.codigo = QString::number(codigo);
    f.qtdeLida = s.alterarQtdeProduto ? numberOf(f.qtde, "qtde") : 0.0;
    form = f;
    afterStoring(s, form, codigo);
    return codigo;
}

void alteraproduto(const ProductStorage& s, ProductForm& form)
{
    bool ok = false;
    const int codigo = form.codigo.trimmed().toInt(&ok);
    if (!ok || codigo <= 0)
        throw store::StoreError(QStringLiteral("Código de produto inválido: %1").arg(form.codigo));
    ProductForm f = form;
    stripControls(f);
    store::Transaction transaction(s.banco);
    applyDefaults(s.banco, f, codigo);
    store::sql::Update row(QStringLiteral("produtos"));
    row.text(QStringLiteral("similar"), tiraacentos(f.similar));
    assignColumns(row, f);
    row.where(QStringLiteral("codigo=?"), {codigo});
    if (s.banco.exec(row.statement()).numRowsAffected() != 1)
        throw store::StoreError(QStringLiteral("Produto %1 não encontrado").arg(codigo));
    if (s.alterarQtdeProduto && stockChanged(f)) {
        writeStock(s.banco, f, codigo);
        f.qtdeLida = numberOf(f.qtde, "qtde");
    }
    transaction.commit();
    form = f;
    afterStoring(s, form, codigo);
}

}  // namespace catalogue
