/*
 * Works out what the DANFE says about an invoice's validity and assembles its report. The access
 * key comes from the invoice's own Id, with the protocol's key as fallback. The fiscal-value test
 * and the invoice status from InvoiceStatus together give the banner printed across each sheet.
 * danfeReport joins the bands from DanfeBands (header, title, column header, detail, stub) with
 * the item rows from linhas into one A4 report.
 */
#include "reports/danfe/Danfe.h"

#include "reports/danfe/DanfeBands.h"
#include "reports/danfe/DanfeItems.h"
#include "intake/nfe/InvoiceStatus.h"

namespace reports::danfe {

namespace {

// The key the invoice gives itself (infNFe's Id without "NFe").
QString chaveDoId(const intake::NfeDocument& nota)
{
    const QString id = nota.danfe.value("infNFe/Id");
    // Only a leading "NFe" is dropped; an Id without that prefix comes back unchanged.
    return id.startsWith(QLatin1String("NFe")) ? id.mid(3) : id;
}

// A protocol for another key authorises another invoice, not this one.
bool protocoloDeOutraNota(const intake::NfeDocument& nota)
{
    const QString propria = chaveDoId(nota);
    // A missing key on either side never counts as a mismatch; noFiscalValue handles an empty
    // chNFe on its own.
    return !nota.chNFe.isEmpty() && !propria.isEmpty() && propria != nota.chNFe;
}

}  // namespace

QString chaveAcesso(const intake::NfeDocument& nota)
{
    const QString propria = chaveDoId(nota);
    return propria.isEmpty() ? nota.chNFe : propria;
}

bool noFiscalValue(const intake::NfeDocument& nota)
{
    // Any one of the four conditions is enough: no protocol key, a foreign protocol, or "2" in
    // either tpAmb.
    return nota.chNFe.isEmpty() || protocoloDeOutraNota(nota) || nota.danfe.value("ide/tpAmb") == u"2"
        || nota.danfe.value("infProt/tpAmb") == u"2";
}

QString situacao(const intake::NfeDocument& nota)
{
    QString marca;
    // NaoAutorizada returns at once with no status mark. Cancelada and Denegada keep their mark
    // and gain " - SEM VALOR FISCAL" when noFiscalValue also holds; for example, a cancelled test
    // invoice reads "NF-e CANCELADA - SEM VALOR FISCAL".
    switch (intake::invoiceStatus(nota)) {
    case intake::InvoiceStatus::Cancelada:
        marca = QStringLiteral("NF-e CANCELADA");
        break;
    case intake::InvoiceStatus::Denegada:
        marca = QStringLiteral("NF-e DENEGADA");
        break;
    case intake::InvoiceStatus::NaoAutorizada:
        return QStringLiteral("SEM VALOR FISCAL");  // a protocol that authorises nothing
    case intake::InvoiceStatus::Autorizada:
    case intake::InvoiceStatus::SemProtocolo:
        break;
    }
    if (noFiscalValue(nota))
        return marca.isEmpty() ? QStringLiteral("SEM VALOR FISCAL") : marca + QStringLiteral(" - SEM VALOR FISCAL");
    return marca;
}

DanfeReport danfeReport(const DanfeScene& cena)
{
    Report r;
    // Every band in DanfeBands fills x from 0 to 196 (for example 80+34+82), which is 210 minus
    // both 7 mm margins.
    r.page.size = QSizeF(210, 297);
    r.page.margins = QMarginsF(7, 7, 7, 7);
    r.pageHeader = cabecalho(cena);
    r.title = quadros(cena);
    r.columnHeader = colunas();
    r.detail = linha();
    // The stub goes only in the first sheet's footer, so later sheets have none.
    r.firstPageFooter = canhoto(cena);
    return {r, Rows::of(linhas(cena))};
}

}  // namespace reports::danfe
