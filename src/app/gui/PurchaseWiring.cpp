#include "app/gui/PurchaseWiring.h"

#include "purchases/common/OperationLog.h"
#include "store/session/Tdm.h"
#include "store/access/Authorization.h"
#include "purchases/association/Associa.h"
#include "purchases/posting/Baixar.h"
#include "purchases/reversal/ApagaCompra.h"
#include "purchases/windows/Tfrmprinc.h"
#include "ui/common/WidgetPrompts.h"

void wirePurchaseOperations(purchases::Tfrmprinc& window, store::Tdm& dm)
{
    auto& hooks = window.hooks();
    hooks.baixar = [&window, &dm](int numero) {
        ui::common::WidgetPrompts prompts(&window);
        purchases::baixar(
            dm.workspace(), prompts, [&window](int acesso) { return window.authorization().temacesso(acesso); },
            numero);
    };
    hooks.apagar = [&window, &dm](int numero) {
        ui::common::WidgetPrompts prompts(&window);
        purchases::apagacompra(dm.workspace(), purchases::OperationLog(dm), prompts, numero);
    };
    hooks.desassociar = [&dm](int numero, int item) { purchases::desassocia(dm.banco(), numero, item); };
}
