#include "purchases/lookups/SituacaoCompra.h"

#include "store/sql/Database.h"

#include <QSqlQuery>

namespace purchases {

std::optional<QString> situacaoCompra(store::Database& banco, int numero)
{
    QSqlQuery q = banco.exec(QStringLiteral("select status from compra where numero=%1").arg(numero));
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

}  // namespace purchases
