#include "catalogue/windows/ProductWindowFields.h"

namespace catalogue {

namespace {

using F = ProductForm;
using E = ProductEntry;

ProductWindowField stored(const char* name, const char* caption, int length, FieldTyping typing,
                          QString ProductForm::*column, LeaveRule leave = LeaveRule::Field)
{
    return {QLatin1String(name), QString::fromUtf8(caption), length, typing, leave, column, nullptr};
}

ProductWindowField shownOnly(const char* name, const char* caption, int length, FieldTyping typing,
                             QString ProductEntry::*value, LeaveRule leave)
{
    return {QLatin1String(name), QString::fromUtf8(caption), length, typing, leave, nullptr, value};
}

constexpr FieldTyping capitals = FieldTyping::Capitals;
constexpr FieldTyping number = FieldTyping::Number;
constexpr FieldTyping digits = FieldTyping::Digits;
// Numbers are shown in up to 14 characters, whatever their typed length.
constexpr int numberLength = 14;

}  // namespace

const QList<ProductWindowField>& productWindowFields()
{
    static const QList<ProductWindowField> fields{
        stored("edtbarra", "Código de barras", 20, capitals, &F::barra),
        stored("edtdescricao", "Descrição do produto", 60, capitals, &F::descricao),
        stored("edtun", "UN", 2, capitals, &F::un),
        stored("edtref", "Referência", 20, capitals, &F::ref),
        stored("edtmarca", "Marca / Fábrica", 30, capitals, &F::marca),
        stored("edtcodigo_grupo", "Linha / Grupo", 20, digits, &F::codigo_grupo),
        stored("edtlinha", "", 40, capitals, &F::linha),
        stored("edtcusto", "Custo R$", numberLength, number, &F::custo, LeaveRule::Cost),
        shownOnly("edtmargem", "Margem %", numberLength, number, &E::margem, LeaveRule::Cost),
        stored("edtvenda", "Venda R$", numberLength, number, &F::venda),
        stored("edtqtde", "Qtde", numberLength, number, &F::qtde),
        stored("edtminimo", "Qtd Mínima", numberLength, number, &F::minimo),
        stored("edtmedio", "Qtd Média", numberLength, number, &F::medio),
        stored("edtref1", "Referências complementares", 20, capitals, &F::ref1),
        stored("edtref2", "", 20, capitals, &F::ref2),
        stored("edtref3", "", 20, capitals, &F::ref3),
        stored("edtref4", "", 20, capitals, &F::ref4),
        shownOnly("edtdtcompra", "Ult.Compra", 10, FieldTyping::Date, &E::dtcompra, LeaveRule::Cost),
        shownOnly("edtdtvenda", "Ult.Venda", 10, FieldTyping::Date, &E::dtvenda, LeaveRule::Cost),
        stored("edtcomplemento1", "", 30, capitals, &F::complemento1),
        stored("edtcomplemento2", "", 30, capitals, &F::complemento2),
        stored("edtvalidade", "Validade em dias", 3, digits, &F::validade),
        stored("edtprateleira", "Prateleira", 12, capitals, &F::prateleira),
        stored("edtbox", "Box", 12, capitals, &F::box),
        stored("edtcomissao", "Comissão %", numberLength, number, &F::comissao),
        stored("edtdesconto", "Desconto %", numberLength, number, &F::desconto),
        shownOnly("edtvlminimo", "Vl. Mínimo R$", numberLength, number, &E::vlminimo, LeaveRule::MinimumPrice),
        stored("edtncm", "NCM/SH", 12, digits, &F::ncm, LeaveRule::None),
        stored("edtcest", "CEST", 12, digits, &F::CEST, LeaveRule::None),
        stored("edtanp", "Código ANP", 12, digits, &F::codigo_anp, LeaveRule::None),
        stored("edtun_trib", "UN Trib.", 6, capitals, &F::UN_Trib),
        stored("edtqtde_trib", "Qtde.Trib.", numberLength, number, &F::Qtde_Trib),
        // Four digits: a CFOP has four.
        stored("edtcfop", "CFOP", 4, capitals, &F::cfop),
        stored("edtcst_csosn", "CST / CSOSN", 3, capitals, &F::CST_CSOSN_ICMS),
        stored("edtcstpis", "CST", 3, capitals, &F::cstpis_cofins),
        stored("edtpis", "PIS%", numberLength, number, &F::pis),
        stored("edtcofins", "COFINS %", numberLength, number, &F::cofins),
        stored("edtcstipi", "CST IPI / Aliq.%", 3, capitals, &F::cstipi),
        stored("edtipi", "", numberLength, number, &F::ipi),
        stored("edtvbstretido", "BC ICMS ST Retido R$", numberLength, number, &F::vBCSTRet),
        stored("edtaliqicmsstretido", "Aliq.ICMS ST Retido %", numberLength, number, &F::pST),
        stored("edtvlicmsstretido", "Vl.ICMS ST Retido R$", numberLength, number, &F::vICMSSTRet),
        shownOnly("edtbusca", "F3 - Procurar", 20, capitals, nullptr, LeaveRule::Field),
    };
    return fields;
}

const ProductWindowField& similarField()
{
    static const ProductWindowField field = stored("edtsimilar", "Similar", 20, capitals, &F::similar);
    return field;
}

QString& valueOf(ProductEntry& e, const ProductWindowField& f)
{
    if (f.column)
        return e.form.*f.column;
    return e.*f.shown;
}

}  // namespace catalogue
