#include "intake/lookups/BuscaGrupo.h"

#include "store/sql/Database.h"

namespace intake {

std::optional<int> buscagrupo(store::Database& banco, const QString& texto, bool parcial)
{
    const QString sql = parcial
        ? QStringLiteral("select codigo from grupos where descricao like ? order by descricao limit 2")
        : QStringLiteral("select codigo from grupos where descricao=? order by descricao limit 2");
    QList<int> codes;
    for (const QSqlRecord& r : banco.rows(sql, {parcial ? texto + QLatin1Char('%') : texto}))
        codes << r.value(0).toInt();
    if (codes.isEmpty() || (parcial && codes.size() > 1))
        return std::nullopt;
    return codes.first();
}

}  // namespace intake
