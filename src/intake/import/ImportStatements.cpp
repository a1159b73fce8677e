#include "intake/import/ImportStatements.h"

#include "store/documents/DocumentText.h"
#include "store/documents/DocumentValidator.h"
#include "store/helpers/InternalCodes.h"
#include "store/helpers/Margin.h"
#include "store/helpers/Text.h"
#include "store/sql/Assignments.h"

namespace intake {

using store::tiraacentos;
using store::sql::Insert;

namespace {

QString cepAsNumber(const QString& cep)
{
    const QString digits = store::somentenumeros(cep);
    return digits.isEmpty() ? QString() : QString::number(digits.toLongLong());
}

QString formattedDocument(const QString& documento)
{
    return documento.size() == 11 ? store::documents::formatacpf(documento) : store::documents::formatacnpj(documento);
}

}  // namespace

store::sql::Statement partyStatement(const NfeEmitter& e, int codigo, int filial)
{
    return Insert(QStringLiteral("cliente"))
        .integer(QStringLiteral("codigo"), codigo)
        .text(QStringLiteral("id"), store::partyCode(filial, codigo))
        .text(QStringLiteral("nome"), tiraacentos(e.xNome))
        .text(QStringLiteral("fantasia"), tiraacentos(e.xFant))
        .text(QStringLiteral("endereco"), tiraacentos(e.ender.xLgr))
        .text(QStringLiteral("numero"), e.ender.nro)
        .text(QStringLiteral("complemento"), tiraacentos(e.ender.xCpl))
        .text(QStringLiteral("bairro"), tiraacentos(e.ender.xBairro))
        .text(QStringLiteral("cep"), cepAsNumber(e.ender.CEP))
        .text(QStringLiteral("cidade"), tiraacentos(e.ender.xMun))
        .text(QStringLiteral("uf"), e.ender.UF)
        .text(QStringLiteral("cnpj"), formattedDocument(e.documento()))
        .text(QStringLiteral("ie"), store::documents::formataie(e.IE, e.ender.UF))
        .text(QStringLiteral("im"), e.IM)
        .text(QStringLiteral("fone"), e.ender.fone)
        .date(QStringLiteral("datacadastro"), QDate::currentDate())
        .integer(QStringLiteral("limite"), 0)
        .flag(QStringLiteral("cliente"), false)
        .flag(QStringLiteral("fornecedor"), true)
        .flag(QStringLiteral("bloqueio"), false)
        .flag(QStringLiteral("alerta"), false)
        .statement();
}

store::sql::Statement purchaseStatement(const NfeDocument& doc, int numero, int fornecedor, const PurchaseValues& values,
                        const QString& cnpjLoja)
{
    // Letters count in an alphanumeric CNPJ.
    const QString destino = store::documents::bareDocument(doc.destDocumento);
    const bool daLoja = !destino.isEmpty() && destino == store::documents::bareDocument(cnpjLoja);
    const NfeTotals& t = doc.total;
    return Insert(QStringLiteral("compra"))
        .integer(QStringLiteral("numero"), numero)
        .date(QStringLiteral("emissao"), doc.dhEmi)
        .text(QStringLiteral("documento"), doc.nNF)
        .text(QStringLiteral("chave"), doc.chNFe)
        .integer(QStringLiteral("codigo"), fornecedor)
        .number(QStringLiteral("ICMS_VlProd"), t.vProd)
        .number(QStringLiteral("ICMS_VlFrete"), t.vFrete)
        .number(QStringLiteral("ICMS_VlSeguro"), t.vSeg)
        .number(QStringLiteral("ICMS_VlDesconto"), t.vDesc)
        .number(QStringLiteral("ICMS_VlIPI"), t.vIPI)
        .number(QStringLiteral("ICMS_VlOutros"), t.vOutro)
        .number(QStringLiteral("ICMS_VlNF"), t.vNF)
        .integer(QStringLiteral("tipo"), 0)
        .text(QStringLiteral("status"), QStringLiteral("O"))
        .integer(QStringLiteral("movimento"), numero)
        .date(QStringLiteral("data"), QDate::currentDate())
        .flag(QStringLiteral("lctofinanceiro"), true)
        .flag(QStringLiteral("lctofiscal"), daLoja)
        .number(QStringLiteral("despesas_acessorias_compra"), values.despesasAcessorias)
        .number(QStringLiteral("margem_padrao_produtos"), values.margemPadrao)
        .number(QStringLiteral("valor_adicional"), values.valorAdicional)
        .integer(QStringLiteral("Valor_Soma_Produtos"), 0)
        .text(QStringLiteral("Arquivo_XML"), doc.chNFe + QStringLiteral(".xml"))
        .statement();
}

ItemValuesNfe itemValues(const NfeItem& i, const store::Decimal& margem)
{
    ItemValuesNfe v;
    const store::Decimal q = i.qCom;
    const auto perUnit = [q](const store::Decimal& total) { return q.isZero() ? store::Decimal() : total.dividedBy(q); };
    v.frete = perUnit(i.vFrete);
    v.seguro = perUnit(i.vSeg);
    v.desconto = perUnit(i.vDesc);
    v.despesas = perUnit(i.vOutro);
    v.icmsSt = perUnit(i.vICMSST);
    v.ipi = perUnit(i.vIPI);
    v.custoreal = i.vUnCom + perUnit(i.vFrete + i.vSeg + i.vOutro + i.vICMSST + i.vIPI - i.vDesc);
    v.venda = store::salePriceWithMargin({.custo = v.custoreal, .margem = margem});
    return v;
}

store::sql::Statement itemStatement(const NfeItem& i, const ItemContext& c)
{
    const ItemValuesNfe v = itemValues(i, c.margem);
    Insert row(QStringLiteral("compra1"));
    row.integer(QStringLiteral("numero"), c.numero).integer(QStringLiteral("item"), c.item);
    if (c.produto > 0)
        row.integer(QStringLiteral("codigo"), c.produto);
    else
        row.null(QStringLiteral("codigo"));
    return row.number(QStringLiteral("qtde"), i.qCom)
        .number(QStringLiteral("custo"), i.vUnCom)
        .number(QStringLiteral("VL_Frete"), v.frete)
        .number(QStringLiteral("VL_Seguro"), v.seguro)
        .number(QStringLiteral("VL_Desconto"), v.desconto)
        .number(QStringLiteral("ICMS_VL_ICMSST"), v.icmsSt)
        .number(QStringLiteral("IPI_valor"), v.ipi)
        .number(QStringLiteral("VL_Despesas"), v.despesas)
        .number(QStringLiteral("custoreal"), v.custoreal)
        .number(QStringLiteral("margem"), c.margem)
        .number(QStringLiteral("venda"), v.venda)
        .text(QStringLiteral("refnfe"), tiraacentos(i.cProd))
        .text(QStringLiteral("descricaonfe"), tiraacentos(i.xProd))
        .text(QStringLiteral("ncmnfe"), i.NCM)
        .text(QStringLiteral("unnfe"), i.uCom)
        .text(QStringLiteral("barranfe"), i.cEAN)
        .flag(QStringLiteral("atualizarpreco"), true)
        .flag(QStringLiteral("atualizarcusto"), true)
        .integer(QStringLiteral("codigo_fornecedor"), c.fornecedor)
        .date(QStringLiteral("data_compra"), c.emissao)
        .flag(QStringLiteral("baixado"), false)
        .number(QStringLiteral("vBCSTRet"), i.vBCSTRet)
        .number(QStringLiteral("vICMSSTRet"), i.vICMSSTRet)
        .number(QStringLiteral("pST"), i.pST)
        .text(QStringLiteral("CEST"), i.CEST)
        .statement();
}

store::sql::Statement installmentStatement(const NfeDuplicate& dup, int numero, const QString& id)
{
    return Insert(QStringLiteral("compra2"))
        .integer(QStringLiteral("numero"), numero)
        .text(QStringLiteral("dup"), dup.nDup)
        .text(QStringLiteral("id"), id)
        .date(QStringLiteral("venc"), dup.dVenc)
        .number(QStringLiteral("valor"), dup.vDup)
        .statement();
}

store::sql::Statement completeNcmStatement(int produto, const QString& ncm)
{
    return store::sql::Update(QStringLiteral("produtos"))
        .text(QStringLiteral("ncm"), ncm)
        .where(QStringLiteral("codigo=?"), {produto})
        .statement();
}

store::sql::Statement completeCestStatement(int produto, const QString& cest)
{
    return store::sql::Update(QStringLiteral("produtos"))
        .text(QStringLiteral("CEST"), cest)
        .where(QStringLiteral("codigo=?"), {produto})
        .statement();
}

}  // namespace intake
