#include "store/access/SignInDelay.h"

#include "store/sql/Database.h"

#include <QDateTime>
#include <QSqlRecord>

#include <algorithm>
#include <thread>

namespace store::access {

namespace {

const QString tabela = QStringLiteral("falhalogin");

// Names are compared as the sign-in sends them: in capitals; no longer than the column,
// which holds more than any real name.
QString nameKey(const QString& codenome)
{
    return codenome.toUpper().left(60);
}

struct Falhas {
    int falhas = 0;
    qint64 ultima = 0;
};

std::optional<Falhas> lidas(Database& banco, const QString& nome)
{
    const QList<QSqlRecord> r = banco.rows(QStringLiteral("select falhas,ultima from falhalogin where codenome=?"), {nome});
    if (r.isEmpty())
        return std::nullopt;
    return Falhas{r.first().value(0).toInt(), qint64(r.first().value(1).toDouble())};
}

qint64 databaseClock(Database& banco)
{
    if (banco.engine() == Engine::PostgreSQL)
        return qint64(banco.scalar(QStringLiteral("select extract(epoch from clock_timestamp())*1000")).toDouble());
    return QDateTime::currentMSecsSinceEpoch();  // the file's users are on this machine or share its clock
}

}  // namespace

SignInDelay::SignInDelay(std::chrono::milliseconds first, std::chrono::milliseconds cap,
                         std::chrono::milliseconds forget, Clock clock)
    : first_(first),
      cap_(cap),
      forget_(forget),
      clock_(clock ? std::move(clock) : Clock(databaseClock))
{
}

std::chrono::milliseconds SignInDelay::espera(int falhas) const
{
    std::chrono::milliseconds espera = first_;
    for (int i = 1; i < falhas && espera < cap_; ++i)
        espera *= 2;
    return std::min(espera, cap_);
}

std::chrono::milliseconds SignInDelay::falhou(const QString& codenome)
{
    return espera(++falhas_[nameKey(codenome)]);
}

void SignInDelay::entrou(const QString& codenome)
{
    falhas_.remove(nameKey(codenome));
}

std::optional<StaffMember> SignInDelay::checkSignIn(Database& banco, int acesso, const QString& codenome,
                                                  const QString& senha, const Sleeper& sleep)
{
    if (banco.hasTable(tabela))
        return checkShared(banco, acesso, codenome, senha, sleep);
    auto quem = store::access::checkSignIn(banco, acesso, codenome, senha);
    if (quem)
        entrou(codenome);
    else
        sleep(falhou(codenome));
    return quem;
}

std::optional<StaffMember> SignInDelay::checkShared(Database& banco, int acesso, const QString& codenome,
                                                  const QString& senha, const Sleeper& sleep)
{
    using std::chrono::milliseconds;
    const QString nome = nameKey(codenome);
    const qint64 agora = clock_(banco);
    const qint64 esquecidas = agora - forget_.count();
    const std::optional<Falhas> antes = lidas(banco, nome);
    const int falhas = antes && antes->ultima >= esquecidas ? antes->falhas : 0;

    int contadas = 0;  // this attempt's failure, when it was counted before the check
    if (falhas > 0) {
        const qint64 livre = antes->ultima + espera(falhas).count();
        if (agora < livre) {
            sleep(milliseconds(livre - agora));
            return std::nullopt;
        }
        // The name's turn is taken before the password is checked: another run that reads
        // the row meanwhile finds it waiting again, and one that read it before loses here.
        const QVariant n = banco.scalar(
            QStringLiteral("update falhalogin set falhas=falhas+1,ultima=? where codenome=? and falhas=? returning falhas"),
            {double(agora), nome, antes->falhas});
        if (!n.isValid()) {
            sleep(espera(falhas + 1));
            return std::nullopt;
        }
        contadas = n.toInt();
    }

    auto quem = store::access::checkSignIn(banco, acesso, codenome, senha);
    if (quem) {
        if (antes)
            banco.exec(QStringLiteral("delete from falhalogin where codenome=?"), {nome});
        return quem;
    }
    if (contadas == 0) {
        contadas = banco.scalar(QStringLiteral("insert into falhalogin (codenome,falhas,ultima) values (?,1,?) "
                                               "on conflict (codenome) do update set "
                                               "falhas=case when falhalogin.ultima<? then 1 else falhalogin.falhas+1 end,"
                                               "ultima=excluded.ultima returning falhas"),
                                {nome, double(agora), double(esquecidas)})
                       .toInt();
    }
    // Names tried once and never again leave nothing behind for long.
    banco.exec(QStringLiteral("delete from falhalogin where ultima<?"), {double(esquecidas)});
    sleep(espera(std::max(contadas, 1)));
    return std::nullopt;
}

void sleepFor(std::chrono::milliseconds espera)
{
    std::this_thread::sleep_for(espera);
}

}  // namespace store::access
