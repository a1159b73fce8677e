#include "catalogue/search/GrupoSimilar.h"

#include "store/sql/Database.h"
#include "store/sql/SqlText.h"

#include <QSqlQuery>

namespace catalogue {

QList<QSqlRecord> GrupoSimilar::paginaApos(std::optional<int> codigo, int limite) const
{
    const QString condition = codigo ? QStringLiteral("codigo>%1").arg(*codigo) : QStringLiteral("codigo is not null");
    return rows(condition, QStringLiteral("codigo"), limite);
}

QList<QSqlRecord> GrupoSimilar::paginaAntes(int codigo, int limite) const
{
    return rows(QStringLiteral("codigo<%1").arg(codigo), QStringLiteral("codigo desc"), limite);
}

QList<QSqlRecord> GrupoSimilar::rows(const QString& condition, const QString& order, int limite) const
{
    QList<QSqlRecord> out;
    if (similar_.isEmpty())
        return out;
    QSqlQuery q = banco_.exec(QStringLiteral("select %1 from produtos where \"similar\"=%2 and %3 order by %4 limit %5")
                                  .arg(colunas_, store::sql::literal(similar_), condition, order)
                                  .arg(limite));
    while (q.next())
        out << q.record();
    return out;
}

}  // namespace catalogue
