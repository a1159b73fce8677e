/*
 * Lays out the DANFE's fixed blocks as report bands. Each block is drawn through a Cells helper
 * that appends frames, texts and labelled fields to one Band. cabecalho draws the emitter,
 * identification and key boxes, then two rows of operation fields, then the optional status
 * banner. quadros stacks the recipient, tax, transport and products-heading blocks, each helper
 * taking a y and returning the y below it, so the band's height is wherever the last block ends.
 * canhoto draws the receipt stub with its cut line. Coordinates span 0 to 196 across.
 */
#include "reports/danfe/DanfeBands.h"

#include "reports/danfe/DanfeCells.h"
#include "reports/danfe/DanfeText.h"

namespace reports::danfe {

namespace {

// These two lines are printed under the key's barcode.
const QString consulta1 = QStringLiteral("Consulta de autenticidade no portal nacional da NF-e");
const QString consulta2 = QStringLiteral("www.nfe.fazenda.gov.br/portal ou no site da Sefaz Autorizadora");

// Fills the left 80-wide box. The address comes from the parsed invoice, and the name and e-mail
// come from the scene. Optional lines keep their fixed slots, so a missing phone leaves a gap
// rather than moving the e-mail up.
void emitente(Cells& c, const DanfeScene& cena)
{
    const intake::NfeAddress& e = cena.nota.emitente.ender;
    c.moldura(QRectF(0, 0, 80, 32));
    c.texto(QRectF(1, 0.5, 78, 2.5), QStringLiteral("IDENTIFICAÇÃO DO EMITENTE"), Font{5});
    c.texto(QRectF(1, 5, 78, 4.5), cena.emitente.nome, Font{8.5, true}, Align::Center);
    // The complement is joined with a single space after "street, number".
    QString rua = e.xLgr + QStringLiteral(", ") + e.nro;
    if (!e.xCpl.isEmpty())
        rua += QLatin1Char(' ') + e.xCpl;
    c.texto(QRectF(1, 12, 78, 3.5), rua, Font{7}, Align::Center);
    c.texto(QRectF(1, 15.5, 78, 3.5), e.xBairro + QStringLiteral(" - ") + cep(e.CEP), Font{7}, Align::Center);
    c.texto(QRectF(1, 19, 78, 3.5), e.xMun + QStringLiteral(" - ") + e.UF, Font{7}, Align::Center);
    if (!e.fone.isEmpty())
        c.texto(QRectF(1, 22.5, 78, 3.5), QStringLiteral("Fone: ") + e.fone, Font{7}, Align::Center);
    if (!cena.email.isEmpty())
        c.texto(QRectF(1, 26, 78, 3.5), cena.email, Font{7}, Align::Center);
}

void identificacao(Cells& c, const DanfeScene& cena)
{
    c.moldura(QRectF(80, 0, 34, 32));
    c.texto(QRectF(80, 1, 34, 5), QStringLiteral("DANFE"), Font{12, true}, Align::Center);
    c.texto(QRectF(80, 6.5, 34, 2.5), QStringLiteral("DOCUMENTO AUXILIAR DA"), Font{5.5}, Align::Center);
    c.texto(QRectF(80, 9, 34, 2.5), QStringLiteral("NOTA FISCAL ELETRÔNICA"), Font{5.5}, Align::Center);
    c.texto(QRectF(83, 12.5, 20, 2.5), QStringLiteral("0 - ENTRADA"), Font{6});
    c.texto(QRectF(83, 15, 20, 2.5), QStringLiteral("1 - SAÍDA"), Font{6});
    // This 5×5 box beside the "0 - ENTRADA"/"1 - SAÍDA" legend shows cena.tipo.
    c.moldura(QRectF(104, 12.5, 5, 5));
    c.texto(QRectF(104, 13.2, 5, 4), cena.tipo, Font{8, true}, Align::Center);
    c.texto(QRectF(80, 19, 34, 3.5), QStringLiteral("Nº ") + cena.numero, Font{8, true}, Align::Center);
    c.texto(QRectF(80, 22.5, 34, 3.5), QStringLiteral("SÉRIE ") + cena.serie, Font{8, true}, Align::Center);
    // The sheet number is a PageNumber element added straight to the band, not text taken from the
    // scene.
    c.band().elements.append(PageNumber{QRectF(80, 26.5, 34, 3.5), Font{8, true}, Align::Center, QStringLiteral("FOLHA ")});
}

void chave(Cells& c, const QString& chave)
{
    c.moldura(QRectF(114, 0, 82, 32));
    c.band().elements.append(Barcode{QRectF(117.5, 1.5, 75, 11.5), chave, -1, Symbology::Code128});
    // A frame of zero height draws a horizontal rule, here under the barcode and again at 21.5
    // above the lookup text.
    c.moldura(QRectF(114, 14, 82, 0));
    c.texto(QRectF(115, 14.3, 80, 2.5), QStringLiteral("CHAVE DE ACESSO"), Font{5});
    c.texto(QRectF(115, 17, 80, 3.5), groupedKey(chave), Font{7.5, true}, Align::Center);
    c.moldura(QRectF(114, 21.5, 82, 0));
    c.texto(QRectF(115, 23.5, 80, 3), consulta1, Font{6.5}, Align::Center);
    c.texto(QRectF(115, 26.5, 80, 3), consulta2, Font{6.5}, Align::Center);
}

}  // namespace

// The three boxes take y 0 to 32. The field rows at 32 and 39 are 7 high, so the band ends at 46.
// A status banner adds one more 7-high strip, and the height becomes 53.5.
Band cabecalho(const DanfeScene& cena)
{
    Band band;
    Cells c(band);
    emitente(c, cena);
    identificacao(c, cena);
    chave(c, cena.chave);
    c.campo(0, 32, 114, QStringLiteral("NATUREZA DA OPERAÇÃO"), cena.nota.danfe.value("ide/natOp"));
    c.campo(114, 32, 82, QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), cena.protocolo, Align::Center);
    c.campo(0, 39, 65, QStringLiteral("INSCRIÇÃO ESTADUAL"), cena.emitente.ie);
    c.campo(65, 39, 65, QStringLiteral("INSC. ESTADUAL DO SUBST. TRIBUT."), cena.nota.danfe.value("emit/IEST"));
    c.campo(130, 39, 66, QStringLiteral("CNPJ / CPF"), cena.emitente.documento);
    band.height = 46;
    // A valid invoice has an empty situacao, so no banner is drawn and the height stays 46.
    if (!cena.situacao.isEmpty()) {
        c.texto(QRectF(0, 46.5, larguraUtil, 6.5), cena.situacao, Font{14, true}, Align::Center);
        band.height = 53.5;
    }
    return band;
}

namespace {

// Draws the group title and three field rows starting at y, and returns the y under the last row.
double destinatario(Cells& c, const DanfeScene& cena, double y)
{
    const intake::NfeDanfeFields& d = cena.nota.danfe;
    const DanfePart& dest = cena.destinatario;
    c.grupo(y, QStringLiteral("DESTINATÁRIO / REMETENTE"));
    y += alturaGrupo;
    c.campo(0, y, 126, QStringLiteral("NOME / RAZÃO SOCIAL"), dest.nome);
    c.campo(126, y, 40, QStringLiteral("CNPJ / CPF"), dest.documento);
    c.campo(166, y, 30, QStringLiteral("DATA DA EMISSÃO"), cena.emissao, Align::Center);
    y += alturaCampo;
    QString rua = d.value("enderDest/xLgr") + QStringLiteral(", ") + d.value("enderDest/nro");
    if (!d.value("enderDest/xCpl").isEmpty())
        rua += QLatin1Char(' ') + d.value("enderDest/xCpl");
    // The combined date-time dhSaiEnt is preferred. Only when it is empty do the separate dSaiEnt
    // and hSaiEnt fill the date and hour fields, and both fields follow the same choice.
    const QString saida = d.value("ide/dhSaiEnt");
    c.campo(0, y, 96, QStringLiteral("ENDEREÇO"), rua);
    c.campo(96, y, 46, QStringLiteral("BAIRRO / DISTRITO"), d.value("enderDest/xBairro"));
    c.campo(142, y, 24, QStringLiteral("CEP"), cep(d.value("enderDest/CEP")), Align::Center);
    c.campo(166, y, 30, QStringLiteral("DATA DA SAÍDA/ENTRADA"), data(saida.isEmpty() ? d.value("ide/dSaiEnt") : saida),
            Align::Center);
    y += alturaCampo;
    c.campo(0, y, 76, QStringLiteral("MUNICÍPIO"), d.value("enderDest/xMun"));
    c.campo(76, y, 38, QStringLiteral("FONE / FAX"), d.value("enderDest/fone"));
    c.campo(114, y, 12, QStringLiteral("UF"), dest.uf, Align::Center);
    c.campo(126, y, 40, QStringLiteral("INSCRIÇÃO ESTADUAL"), dest.ie);
    c.campo(166, y, 30, QStringLiteral("HORA DA SAÍDA"), saida.isEmpty() ? d.value("ide/hSaiEnt") : hora(saida),
            Align::Center);
    return y + alturaCampo;
}

// Fields side by side sharing the whole width.
void linha(Cells& c, double y, const QList<std::pair<QString, QString>>& campos)
{
    // The width is split evenly, so six fields are 196/6 wide each and three fields are 196/3 wide
    // each.
    const double w = larguraUtil / double(campos.size());
    for (qsizetype i = 0; i < campos.size(); ++i)
        c.campo(w * double(i), y, w, campos.at(i).first, campos.at(i).second, Align::Right);
}

double impostos(Cells& c, const intake::NfeDocument& nota, double y)
{
    // Every tax value goes through valor before it is printed.
    const auto v = [&nota](const char* key) { return valor(nota.danfe.value(key)); };
    c.grupo(y, QStringLiteral("CÁLCULO DO IMPOSTO"));
    y += alturaGrupo;
    linha(c, y, {{QStringLiteral("BASE DE CÁLC. DO ICMS"), v("ICMSTot/vBC")},
                 {QStringLiteral("VALOR DO ICMS"), v("ICMSTot/vICMS")},
                 {QStringLiteral("BASE DE CÁLC. ICMS S.T."), v("ICMSTot/vBCST")},
                 {QStringLiteral("VALOR DO ICMS SUBST."), v("ICMSTot/vST")},
                 {QStringLiteral("V. APROX. DOS TRIBUTOS"), v("ICMSTot/vTotTrib")},
                 {QStringLiteral("V. TOTAL PRODUTOS"), v("ICMSTot/vProd")}});
    y += alturaCampo;
    linha(c, y, {{QStringLiteral("VALOR DO FRETE"), v("ICMSTot/vFrete")},
                 {QStringLiteral("VALOR DO SEGURO"), v("ICMSTot/vSeg")},
                 {QStringLiteral("DESCONTO"), v("ICMSTot/vDesc")},
                 {QStringLiteral("OUTRAS DESPESAS"), v("ICMSTot/vOutro")},
                 {QStringLiteral("VALOR TOTAL IPI"), v("ICMSTot/vIPI")},
                 {QStringLiteral("V. TOTAL DA NOTA"), v("ICMSTot/vNF")}});
    y += alturaCampo;
    // The IBS/CBS row appears only when its base is among the fields. Without it the block is one
    // row shorter, and quadros moves the next block up.
    if (nota.danfe.campos.contains(QStringLiteral("IBSCBSTot/vBCIBSCBS"))) {
        linha(c, y, {{QStringLiteral("BASE DE CÁLC. IBS/CBS"), v("IBSCBSTot/vBCIBSCBS")},
                     {QStringLiteral("VALOR DO IBS"), v("gIBS/vIBS")},
                     {QStringLiteral("VALOR DA CBS"), v("gCBS/vCBS")}});
        y += alturaCampo;
    }
    return y;
}

double transporte(Cells& c, const intake::NfeDocument& nota, double y)
{
    const intake::NfeDanfeFields& d = nota.danfe;
    c.grupo(y, QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"));
    y += alturaGrupo;
    c.campo(0, y, 70, QStringLiteral("NOME / RAZÃO SOCIAL"), d.value("transporta/xNome"));
    // The raw modFrete code is shown as the text given by freightPaidBy.
    c.campo(70, y, 34, QStringLiteral("FRETE POR CONTA"), freightPaidBy(d.value("transp/modFrete")));
    c.campo(104, y, 22, QStringLiteral("CÓDIGO ANTT"), d.value("veicTransp/RNTC"));
    c.campo(126, y, 22, QStringLiteral("PLACA DO VEÍCULO"), d.value("veicTransp/placa"));
    c.campo(148, y, 10, QStringLiteral("UF"), d.value("veicTransp/UF"), Align::Center);
    // documento picks between the carrier's CNPJ and CPF.
    c.campo(158, y, 38, QStringLiteral("CNPJ / CPF"), documento(d.value("transporta/CNPJ"), d.value("transporta/CPF")));
    y += alturaCampo;
    c.campo(0, y, 90, QStringLiteral("ENDEREÇO"), d.value("transporta/xEnder"));
    c.campo(90, y, 58, QStringLiteral("MUNICÍPIO"), d.value("transporta/xMun"));
    c.campo(148, y, 10, QStringLiteral("UF"), d.value("transporta/UF"), Align::Center);
    c.campo(158, y, 38, QStringLiteral("INSCRIÇÃO ESTADUAL"), d.value("transporta/IE"));
    y += alturaCampo;
    // The volumes row uses six equal columns across the whole width.
    const double w = larguraUtil / 6;
    // Only the text before the first '.' is kept, so "3.0000" prints as "3".
    c.campo(0, y, w, QStringLiteral("QUANTIDADE"), d.value("vol/qVol").section(QLatin1Char('.'), 0, 0), Align::Right);
    c.campo(w, y, w, QStringLiteral("ESPÉCIE"), d.value("vol/esp"));
    c.campo(2 * w, y, w, QStringLiteral("MARCA"), d.value("vol/marca"));
    c.campo(3 * w, y, w, QStringLiteral("NUMERAÇÃO"), d.value("vol/nVol"));
    // The weights are formatted only when present; otherwise the field is left blank instead of
    // passing empty text to valor.
    c.campo(4 * w, y, w, QStringLiteral("PESO BRUTO"), d.campos.contains(QStringLiteral("vol/pesoB")) ? valor(d.value("vol/pesoB")) : QString(), Align::Right);
    c.campo(5 * w, y, w, QStringLiteral("PESO LÍQUIDO"), d.campos.contains(QStringLiteral("vol/pesoL")) ? valor(d.value("vol/pesoL")) : QString(), Align::Right);
    return y + alturaCampo;
}

}  // namespace

// Starts 0.5 below the band's top. It ends with the products heading, so the band's height is the
// heading's foot.
Band quadros(const DanfeScene& cena)
{
    Band band;
    Cells c(band);
    double y = destinatario(c, cena, 0.5);
    y = impostos(c, cena.nota, y);
    y = transporte(c, cena.nota, y);
    c.grupo(y, QStringLiteral("DADOS DOS PRODUTOS / SERVIÇOS"));
    band.height = y + alturaGrupo;
    return band;
}

Band canhoto(const DanfeScene& cena)
{
    Band band;
    Cells c(band);
    // This thin frame of zero height at y 2 is the cut line across the full width.
    Frame corte{QRectF(0, 2, larguraUtil, 0), 0.1};
    band.elements.append(corte);
    const QString recebemos = QStringLiteral("RECEBEMOS DE %1 OS PRODUTOS E/OU SERVIÇOS CONSTANTES DA NOTA FISCAL "
                                             "ELETRÔNICA INDICADA AO LADO")
                                  .arg(cena.emitente.nome);
    const QString resumo = QStringLiteral("EMISSÃO: %1   VALOR TOTAL: R$ %2   DESTINATÁRIO: %3")
                               .arg(cena.emissao, cena.valorTotal, cena.destinatario.nome);
    c.moldura(QRectF(0, 4, 160, 8));
    c.texto(QRectF(0.6, 4.4, 158.8, 3), recebemos, Font{5.5});
    c.texto(QRectF(0.6, 8.4, 158.8, 3), resumo, Font{5.5});
    // These fields stay blank for handwriting. Starting at 12 with the trailing 8, they end at 20,
    // the foot of the 4-to-20 number box on the right.
    c.campo(0, 12, 40, QStringLiteral("DATA DE RECEBIMENTO"), QString(), Align::Left, 8);
    c.campo(40, 12, 120, QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), QString(), Align::Left, 8);
    // The text area is 160 wide and the number box is 36 wide, which together make the full 196.
    c.moldura(QRectF(160, 4, 36, 16));
    c.texto(QRectF(160, 5, 36, 4.5), QStringLiteral("NF-e"), Font{10, true}, Align::Center);
    c.texto(QRectF(160, 10.5, 36, 3.5), QStringLiteral("Nº ") + cena.numero, Font{8, true}, Align::Center);
    c.texto(QRectF(160, 14.5, 36, 3.5), QStringLiteral("SÉRIE ") + cena.serie, Font{8, true}, Align::Center);
    // 20.5 leaves a half step below the boxes, which end at 20.
    band.height = 20.5;
    return band;
}

}  // namespace reports::danfe
