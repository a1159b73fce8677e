#include "reports/windows/DanfeWindow.h"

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
        const danfe::Danfe d = danfe::danfeDaCompra(dm, numero);
        if (!d.danfe)
            return recusa(d.recusa, parent);
        imprimeRelatorio(d.danfe->report, d.danfe->rows, dm.path().preview, parent);
    } catch (const store::StoreError& e) {
        recusa(e.message(), parent);
    }
}

}  // namespace reports
