#include "purchases/lists/ListQuery.h"

namespace purchases::lists {

QString ListQuery::sql() const
{
    QString text = QStringLiteral("select ") + select + QStringLiteral(" from ") + from;
    if (!where.isEmpty())
        text += QStringLiteral(" where ") + where;
    return text + QStringLiteral(" order by ") + orderBy;
}

}  // namespace purchases::lists
