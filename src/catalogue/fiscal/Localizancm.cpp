#include "catalogue/fiscal/Localizancm.h"

#include "store/sql/Database.h"

#include <QSqlQuery>

namespace catalogue {

std::optional<QSqlRecord> localizancm(store::Database& banco, const QString& ncm)
{
    QSqlQuery q = banco.exec(QStringLiteral("select * from cf where cf=?"), {ncm});
    if (!banco.next(q))
        return std::nullopt;
    return q.record();
}

}  // namespace catalogue
