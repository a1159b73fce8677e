#include "app/gui/AssociationWiring.h"

#include "app/DataModule.h"
#include "catalogue/windows/Tfrmbuscaprod.h"
#include "purchases/association/Associa.h"
#include "purchases/windows/Tfrmprinc.h"
#include "store/sql/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>

void wireAssociation(purchases::Tfrmprinc& window, app::Tdm& dm)
{
    window.hooks().associar = [&window, &dm](int numero, int item) {
        QSqlQuery q = dm.banco().exec(QStringLiteral("select refnfe,barranfe,descricaonfe,unnfe,custoreal from compra1 "
                                                     "where numero=%1 and item=%2")
                                          .arg(numero)
                                          .arg(item));
        if (!q.next())
            return;
        const QSqlRecord r = q.record();
        catalogue::Tfrmbuscaprod busca(dm, &window);
        busca.setProdutoDaCompra(r.value(QStringLiteral("refnfe")).toString(),
                                 r.value(QStringLiteral("barranfe")).toString(),
                                 r.value(QStringLiteral("descricaonfe")).toString(),
                                 r.value(QStringLiteral("unnfe")).toString(),
                                 r.value(QStringLiteral("custoreal")).toDouble());
        const std::optional<int> codigo = busca.escolhe();
        if (!codigo)
            return;
        purchases::associa(dm.banco(), numero, item, *codigo);
        if (window.hooks().ajustar)
            window.hooks().ajustar(numero, item);
    };
}
