#include "reports/danfe/DanfeScene.h"

#include "reports/danfe/Danfe.h"
#include "reports/danfe/DanfeText.h"
#include "store/helpers/Formatting.h"

namespace reports::danfe {

namespace {

QString protocoloDe(const intake::NfeDocument& nota)
{
    const QString nProt = nota.danfe.value("infProt/nProt");
    if (nProt.isEmpty())
        return {};
    const QString quando = nota.danfe.value("infProt/dhRecbto");
    return nProt + QStringLiteral(" - ") + data(quando) + QLatin1Char(' ') + hora(quando);
}

QString duasCasas(const store::Decimal& v)
{
    return v.asShown(2);
}

ItemDanfe itemDe(const intake::NfeItem& i)
{
    return {i.cProd,          i.xProd,       i.infAdProd,        i.NCM,          i.CST,
            i.CFOP,           i.uCom,        duasCasas(i.qCom),  duasCasas(i.vUnCom), valor(i.vProd),
            valor(i.vBC),     valor(i.vICMS), duasCasas(i.vIPI), valor(i.pICMS), valor(i.pIPI)};
}

}  // namespace

QString operationKind(const QString& tpNF)
{
    if (tpNF == u"0")
        return QStringLiteral("0 - ENTRADA");
    if (tpNF == u"1")
        return QStringLiteral("1 - SAÍDA");
    return tpNF;
}

DanfeScene danfeScene(intake::NfeDocument nota, const QString& email)
{
    const intake::NfeDanfeFields& d = nota.danfe;
    DanfeScene c;
    c.chave = chaveAcesso(nota);
    c.situacao = situacao(nota);
    c.protocolo = protocoloDe(nota);
    c.numero = invoiceNumber(nota.nNF);
    c.serie = d.value("ide/serie").rightJustified(3, QLatin1Char('0'));
    c.tipo = d.value("ide/tpNF");
    c.emissao = data(d.value("ide/dhEmi") + d.value("ide/dEmi"));
    c.valorTotal = valor(d.value("ICMSTot/vNF"));
    c.email = email;
    c.emitente = {nota.emitente.xNome, documento(nota.emitente.CNPJ, nota.emitente.CPF), nota.emitente.IE,
                  nota.emitente.ender.UF};
    c.destinatario = {d.value("dest/xNome"), documento(d.value("dest/CNPJ"), d.value("dest/CPF")), d.value("dest/IE"),
                      d.value("enderDest/UF")};
    c.itens.reserve(nota.det.size());
    for (const intake::NfeItem& i : nota.det)
        c.itens << itemDe(i);
    c.nota = std::move(nota);
    return c;
}

}  // namespace reports::danfe
