#include "catalogue/search/SimilarGroup.h"

#include "store/sql/Database.h"

namespace catalogue {

QList<QSqlRecord> SimilarGroup::pageAfter(std::optional<int> codigo, int limite) const
{
    if (codigo)
        return rows(QStringLiteral("codigo>?"), {*codigo}, QStringLiteral("codigo"), limite);
    return rows(QStringLiteral("codigo is not null"), {}, QStringLiteral("codigo"), limite);
}

QList<QSqlRecord> SimilarGroup::pageBefore(int codigo, int limite) const
{
    return rows(QStringLiteral("codigo<?"), {codigo}, QStringLiteral("codigo desc"), limite);
}

QList<QSqlRecord> SimilarGroup::rows(const QString& condition, const QVariantList& valores, const QString& order,
                                     int limite) const
{
    if (similar_.isEmpty())
        return {};
    const QString sql = QStringLiteral("select ") + colunas_ + QStringLiteral(" from produtos where \"similar\"=? and ")
        + condition + QStringLiteral(" order by ") + order + QStringLiteral(" limit ?");
    return banco_.rows(sql, QVariantList{similar_} + valores + QVariantList{limite});
}

}  // namespace catalogue
