#include "catalogue/fiscal/Buscacest.h"

#include "store/sql/Database.h"

#include <QSqlQuery>

namespace catalogue {

namespace {

QList<CestCandidate> matching(store::Database& banco, const QString& code)
{
    QList<CestCandidate> found;
    QSqlQuery q =
        banco.exec(QStringLiteral("select CEST,NCM,CONTEUDO from cest where textsearch(?,NCM) order by CEST"), {code});
    while (banco.next(q))
        found.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return found;
}

}  // namespace

QString buscacest(store::Database& banco, const QString& ncm, const CestChooser& choose)
{
    QString code = ncm.trimmed();
    if (code.isEmpty())
        return {};
    QList<CestCandidate> found = matching(banco, code);
    while (found.isEmpty() && code.size() >= 5) {
        code.chop(1);
        found = matching(banco, code);
    }
    if (found.size() == 1)
        return found.first().cest;
    if (found.isEmpty() || !choose)
        return {};
    return choose(found).value_or(QString());
}

}  // namespace catalogue
