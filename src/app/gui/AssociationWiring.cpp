#include "app/gui/AssociationWiring.h"

#include "app/DataModule.h"
#include "catalogue/windows/Tfrmbuscaprod.h"
#include "purchases/association/Associa.h"
#include "purchases/association/AjusteItem.h"
#include "purchases/windows/Tfrmajusteprod.h"
#include "purchases/windows/Tfrmprinc.h"
#include "store/sql/Database.h"
#include "ui/common/WidgetPrompts.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

void associar(purchases::Tfrmprinc& window, app::Tdm& dm, int numero, int item)
{
    QSqlQuery q = dm.banco().exec(
        QStringLiteral("select refnfe,barranfe,descricaonfe,unnfe,custoreal from compra1 where numero=%1 and item=%2")
            .arg(numero)
            .arg(item));
    if (!q.next())
        return;
    const QSqlRecord r = q.record();
    catalogue::Tfrmbuscaprod busca(dm, &window);
    busca.setProdutoDaCompra(r.value(QStringLiteral("refnfe")).toString(), r.value(QStringLiteral("barranfe")).toString(),
                             r.value(QStringLiteral("descricaonfe")).toString(),
                             r.value(QStringLiteral("unnfe")).toString(), r.value(QStringLiteral("custoreal")).toDouble());
    busca.historico = window.hooks().historico;
    const std::optional<int> codigo = busca.escolhe();
    if (!codigo)
        return;
    purchases::associa(dm.banco(), numero, item, *codigo);
    if (window.hooks().ajustar)
        window.hooks().ajustar(numero, item);
}

void ajustar(purchases::Tfrmprinc& window, app::Tdm& dm, int numero, int item)
{
    ui::common::WidgetPrompts prompts(&window);
    if (!purchases::preparaAjuste(dm, prompts, numero, item))
        return;
    purchases::Tfrmajusteprod ajuste(dm, numero, item, &window);
    ajuste.historico = window.hooks().historico;
    ajuste.ajusta();
}

}  // namespace

void wireAssociation(purchases::Tfrmprinc& window, app::Tdm& dm)
{
    window.hooks().associar = [&window, &dm](int numero, int item) { associar(window, dm, numero, item); };
    window.hooks().ajustar = [&window, &dm](int numero, int item) { ajustar(window, dm, numero, item); };
}
