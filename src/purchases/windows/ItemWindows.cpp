#include "purchases/windows/ItemWindows.h"

#include "catalogue/windows/Tfrmbuscaprod.h"
#include "purchases/association/AjusteItem.h"
#include "purchases/association/Associa.h"
#include "purchases/windows/Tfrmajusteprod.h"
#include "store/session/Tdm.h"
#include "purchases/windows/MainWindowServices.h"
#include "ui/common/WidgetPrompts.h"

namespace purchases {

void associateItem(QWidget* parent, store::Tdm& dm, const MainWindowServices& services, int numero,
                   int item)
{
    const std::optional<InvoiceLine> nota = invoiceLine(dm.banco(), numero, item);
    if (!nota)
        return;
    catalogue::Tfrmbuscaprod busca(dm, services.produtos, parent);
    busca.setPurchaseProduct(nota->ref, nota->barra, nota->descricao, nota->un, nota->custo);
    const std::optional<int> codigo = busca.escolhe();
    if (!codigo)
        return;
    associa(dm.banco(), numero, item, *codigo);
    adjustItem(parent, dm, services, numero, item);
}

void adjustItem(QWidget* parent, store::Tdm& dm, const MainWindowServices& services, int numero, int item)
{
    ui::common::WidgetPrompts prompts(parent);
    if (!prepareAdjustment(dm.workspace(), prompts, numero, item))
        return;
    Tfrmajusteprod ajuste(dm, numero, item, services.produtos, parent);
    ajuste.ajusta();
}

}  // namespace purchases
