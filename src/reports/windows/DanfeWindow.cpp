#include "reports/windows/DanfeWindow.h"

#include "labels/LabelSettings.h"
#include "reports/danfe/DanfeEtiqueta.h"
#include "reports/danfe/Imprimedanfe.h"
#include "reports/windows/ReportOutput.h"
#include "store/session/Tdm.h"
#include "store/sql/StoreError.h"
#include "ui/common/Messages.h"

namespace reports {

using ui::common::recusa;

void imprimedanfe(store::Tdm& dm, int numero, QWidget* parent)
{
    try {
        const danfe::Danfe d = danfe::purchaseDanfe(dm, numero);
        if (!d.cena)
            return recusa(d.recusa, parent);
        const store::PathSettings& estacao = dm.path();
        if (estacao.danfeNaEtiquetadora && ui::common::mensagem(perguntaEtiquetadora, ui::common::pergunta, parent)) {
            danfe::printDanfeLabel(dm.banco(), *d.cena, estacao.danfeModeloEtiqueta,
                                        labels::readLabelSettings(dm.workingFolder()).impressoraPorta);
            return;
        }
        const danfe::DanfeReport a4 = danfe::danfeReport(*d.cena);
        printOrPreviewReport(a4.report, a4.rows, dm.path().preview, parent);
    } catch (const store::StoreError& e) {
        recusa(e.message(), parent);
    }
}

}  // namespace reports
