#include "inbox/fetch/QueryTurn.h"

#include "store/helpers/SystemInfo.h"
#include "store/sql/Database.h"

#include <QCoreApplication>

#include <cerrno>
#include <signal.h>

namespace inbox {

QueryTurn::QueryTurn(store::Database& banco, const QString& cnpjBase, const QString& estacao,
                             std::function<qint64()> agora)
    : banco_(banco), base_(cnpjBase), estacao_(estacao.isEmpty() ? thisWorkstation() : estacao), agora_(std::move(agora))
{
}

QueryTurn::~QueryTurn()
{
    if (!temVez_)
        return;
    try {
        banco_.exec(QStringLiteral("update caixanfensu set estacao=null, ocupada_ate=null where cnpjbase=? and estacao=?"),
                    {base_, estacao_});
    } catch (...) {
        // A turn not given back ends by itself at `ocupada_ate`.
    }
}

QString QueryTurn::thisWorkstation()
{
    return store::nomecomputador() + QLatin1Char(':') + QString::number(QCoreApplication::applicationPid());
}

bool QueryTurn::ownerDied(const QString& dono) const
{
    const qsizetype sep = dono.lastIndexOf(QLatin1Char(':'));
    if (sep <= 0 || dono.left(sep) != store::nomecomputador())
        return false;
    bool ok = false;
    const qint64 pid = dono.mid(sep + 1).toLongLong(&ok);
    if (!ok || pid <= 0 || pid == QCoreApplication::applicationPid())
        return false;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

bool QueryTurn::toma()
{
    const qint64 agora = agora_();
    QSqlQuery q = banco_.exec(QStringLiteral("update caixanfensu set estacao=?, ocupada_ate=? where cnpjbase=? "
                                             "and (ocupada_ate is null or ocupada_ate<=? or estacao is null or estacao=?)"),
                              {estacao_, double(agora + duracaoMs), base_, double(agora), estacao_});
    if (q.numRowsAffected() == 1)
        return temVez_ = true;
    const QList<QSqlRecord> linha =
        banco_.rows(QStringLiteral("select estacao, ocupada_ate from caixanfensu where cnpjbase=?"), {base_});
    if (linha.isEmpty())
        return false;
    dono_ = linha.first().value(0).toString();
    if (!ownerDied(dono_))
        return false;
    // Taken over only as it was seen: of two taking it at once, one changes the row.
    q = banco_.exec(QStringLiteral("update caixanfensu set estacao=?, ocupada_ate=? where cnpjbase=? and estacao=?"),
                    {estacao_, double(agora + duracaoMs), base_, dono_});
    return temVez_ = q.numRowsAffected() == 1;
}

}  // namespace inbox
