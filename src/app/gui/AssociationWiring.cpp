#include "app/gui/AssociationWiring.h"

#include "store/session/Tdm.h"
#include "catalogue/windows/Tfrmbuscaprod.h"
#include "purchases/association/Associa.h"
#include "purchases/association/AjusteItem.h"
#include "purchases/windows/Tfrmajusteprod.h"
#include "purchases/windows/Tfrmprinc.h"
#include "ui/common/WidgetPrompts.h"

namespace {

void associar(purchases::Tfrmprinc& window, store::Tdm& dm, int numero, int item)
{
    const std::optional<purchases::InvoiceLine> nota = purchases::invoiceLine(dm.banco(), numero, item);
    if (!nota)
        return;
    catalogue::Tfrmbuscaprod busca(dm, &window);
    busca.setProdutoDaCompra(nota->ref, nota->barra, nota->descricao, nota->un, nota->custo);
    busca.historico = window.hooks().historico;
    const std::optional<int> codigo = busca.escolhe();
    if (!codigo)
        return;
    purchases::associa(dm.banco(), numero, item, *codigo);
    if (window.hooks().ajustar)
        window.hooks().ajustar(numero, item);
}

void ajustar(purchases::Tfrmprinc& window, store::Tdm& dm, int numero, int item)
{
    ui::common::WidgetPrompts prompts(&window);
    if (!purchases::preparaAjuste(dm.workspace(), prompts, numero, item))
        return;
    purchases::Tfrmajusteprod ajuste(dm, numero, item, &window);
    ajuste.historico = window.hooks().historico;
    ajuste.ajusta();
}

}  // namespace

void wireAssociation(purchases::Tfrmprinc& window, store::Tdm& dm)
{
    window.hooks().associar = [&window, &dm](int numero, int item) { associar(window, dm, numero, item); };
    window.hooks().ajustar = [&window, &dm](int numero, int item) { ajustar(window, dm, numero, item); };
}
