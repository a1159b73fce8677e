#include "catalogue/registration/ProductGroup.h"

#include "store/lookups/Lookups.h"
#include "store/sql/Database.h"

#include <QSqlQuery>

namespace catalogue {

std::optional<ProductGroup> groupByCode(store::Database& banco, const QString& codigo)
{
    const std::optional<qint64> code = store::typedCode(codigo);
    if (!code)
        return std::nullopt;
    QSqlQuery q = banco.exec(QStringLiteral("select codigo,descricao from grupos where codigo=?"), {*code});
    if (!banco.next(q))
        return std::nullopt;
    return ProductGroup{q.value(0).toString(), q.value(1).toString()};
}

}  // namespace catalogue
