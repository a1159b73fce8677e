#include "intake/lookups/BuscaGrupo.h"

#include "store/sql/Database.h"
#include "store/sql/SqlText.h"

#include <QSqlQuery>

namespace intake {

std::optional<int> buscagrupo(store::Database& banco, const QString& texto, bool parcial)
{
    const QString condition = parcial
        ? QStringLiteral("descricao like %1").arg(store::sql::literal(texto + QLatin1Char('%')))
        : QStringLiteral("descricao=%1").arg(store::sql::literal(texto));
    QSqlQuery q = banco.exec(QStringLiteral("select codigo from grupos where %1 order by descricao limit 2").arg(condition));
    QList<int> codes;
    while (q.next())
        codes << q.value(0).toInt();
    if (codes.isEmpty() || (parcial && codes.size() > 1))
        return std::nullopt;
    return codes.first();
}

}  // namespace intake
