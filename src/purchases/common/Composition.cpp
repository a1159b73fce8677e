#include "purchases/common/Composition.h"

#include "purchases/common/ShownValue.h"
#include "store/sql/Database.h"

#include <QSqlQuery>

namespace purchases {

Compositions purchaseCompositions(store::Database& banco, int numero)
{
    QSqlQuery q = banco.exec(QStringLiteral("select produto,codigo,qtde from prod1 where produto in "
                                            "(select codigo from compra1 where numero=?)"),
                             {numero});
    Compositions result;
    while (banco.next(q)) {
        Component m;
        if (!q.value(1).isNull())
            m.codigo = q.value(1).toInt();
        if (!q.value(2).isNull())
            m.qtde = displayedValue(QStringLiteral("prod1"), QStringLiteral("qtde"), q.value(2));
        result[q.value(0).toInt()].append(m);
    }
    return result;
}

}  // namespace purchases
