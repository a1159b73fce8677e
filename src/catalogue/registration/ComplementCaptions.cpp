#include "catalogue/registration/ComplementCaptions.h"

#include "store/sql/Database.h"

#include <QSqlQuery>

namespace catalogue {

ComplementCaptions complementCaptions(store::Database& banco)
{
    QSqlQuery q = banco.exec(QStringLiteral("select desc_compl1_prod,desc_compl2_prod from sistema"));
    if (!banco.next(q))
        return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

}  // namespace catalogue
