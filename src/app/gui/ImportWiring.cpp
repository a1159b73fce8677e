#include "app/gui/ImportWiring.h"

#include "store/session/Tdm.h"
#include "intake/import/ImportSettings.h"
#include "intake/import/ImportaNfe.h"
#include "intake/import/ProgramImportServices.h"
#include "intake/registration/CadastraProduto.h"
#include "purchases/windows/Tfrmprinc.h"
#include "ui/common/WidgetPrompts.h"

void wireImport(purchases::Tfrmprinc& window, store::Tdm& dm)
{
    window.hooks().importanfe = [&window, &dm](const QString& arquivo) {
        ui::common::WidgetPrompts prompts(&window);
        const auto result =
            intake::importanfe(dm.workspace(), prompts, intake::programImportServices(dm), arquivo, 0, 0, 0);
        return result.ok ? result.numero : 0;
    };
    window.hooks().cadastroAutomatico = [&dm](int numero) {
        if (intake::ImportSettings::read(dm.banco()).cadastrarAutomatico)
            intake::cadastraItensSemProduto(dm.workspace(), numero);
    };
}
