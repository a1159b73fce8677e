#include "parties/search/ListPosition.h"

#include "store/sql/Database.h"

#include <QSqlRecord>

namespace parties::search {

int rowOf(store::Database& banco, const QString& table, const store::sql::Condition& filtro, const QString& chave,
          const QString& idColumn, const QVariant& id)
{
    const QString where = filtro.sql.isEmpty() ? QStringLiteral("1=1") : filtro.sql;
    const QList<QSqlRecord> achado =
        banco.rows(QStringLiteral("select %1 from %2 where (%3) and %4=?").arg(chave, table, where, idColumn),
                   filtro.valores + QVariantList{id});
    if (achado.isEmpty())
        return -1;
    // An empty key, not a null one, which would be bound as NULL.
    const QString lido = achado.first().value(0).toString();
    const QString valor = lido.isNull() ? QStringLiteral("") : lido;
    return banco
        .scalar(QStringLiteral("select count(*) from %1 where (%2) and (%3<? or (%3=? and %4<?))")
                    .arg(table, where, chave, idColumn),
                filtro.valores + QVariantList{valor, valor, id})
        .toInt();
}

}  // namespace parties::search
