#include "inbox/view/GradeCaixa.h"

#include "store/sql/Database.h"


namespace inbox {

store::sql::ListQuery inboxGrid(const InboxFilter& filtro)
{
    return {QStringLiteral("chave, situacao, emissao, cnpjemit, nomeemit, valor, nsu, compra"), QStringLiteral("caixanfe"),
            filterCondition(filtro), QStringLiteral("emissao desc, chave")};
}

QDateTime nextQuery(store::Database& banco)
{
    const QVariant v = banco.scalar(QStringLiteral("select max(proxima) from caixanfensu"));
    if (!v.isValid() || v.isNull())
        return {};
    return QDateTime::fromMSecsSinceEpoch(qint64(v.toDouble()));
}

}  // namespace inbox
