#include "reports/danfe/Danfe.h"

#include "reports/danfe/DanfeBands.h"
#include "reports/danfe/DanfeItems.h"

namespace reports::danfe {

QString chaveAcesso(const intake::NfeDocument& nota)
{
    if (!nota.chNFe.isEmpty())
        return nota.chNFe;
    const QString id = nota.danfe.value("infNFe/Id");
    return id.startsWith(QLatin1String("NFe")) ? id.mid(3) : id;
}

bool semValorFiscal(const intake::NfeDocument& nota)
{
    return nota.chNFe.isEmpty() || nota.danfe.value("ide/tpAmb") == u"2"
        || nota.danfe.value("infProt/tpAmb") == u"2";
}

DanfeReport danfeReport(const intake::NfeDocument& nota, const QString& email)
{
    Report r;
    r.page.size = QSizeF(210, 297);
    r.page.margins = QMarginsF(7, 7, 7, 7);
    r.pageHeader = cabecalho(nota, chaveAcesso(nota), semValorFiscal(nota), email);
    r.title = quadros(nota);
    r.columnHeader = colunas();
    r.detail = linha();
    r.firstPageFooter = canhoto(nota);
    return {r, Rows::of(linhas(nota))};
}

}  // namespace reports::danfe
