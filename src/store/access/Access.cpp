#include "store/access/Access.h"

#include "store/helpers/Gtin.h"
#include "store/sql/Database.h"
#include "store/sql/Flag.h"

namespace store::access {

namespace {

const QString semAcesso = QStringLiteral(
    "select funcion.codigo,funcion.nome,acessos.acesso from funcion,acessos "
    "where acessos.codigo=funcion.codigo and acesso=?");

}  // namespace

std::optional<StaffMember> checkSignIn(Database& banco, int acesso, const QString& codenome, const QString& senha)
{
    // Bound, not pasted into the text: a quote typed in either field stays a character.
    const QList<QSqlRecord> found = banco.rows(
        semAcesso + QStringLiteral(" and funcion.codenome=? and funcion.senha=?"), {acesso, codenome, senha});
    if (found.isEmpty())
        return std::nullopt;
    return StaffMember{found.first().value(0).toInt(), found.first().value(1).toString()};
}

bool hasAccess(Database& banco, int acesso, int codigo)
{
    return banco.exists(semAcesso + QStringLiteral(" and funcion.codigo=?"), {acesso, codigo});
}

std::optional<Badge> findBadge(Database& banco, const QString& id)
{
    const QList<QSqlRecord> found =
        banco.rows(QStringLiteral("select codenome,senha from funcion where id=? order by codigo"), {id});
    if (found.isEmpty())
        return std::nullopt;
    return Badge{found.first().value(0).toString(), found.first().value(1).toString()};
}

bool looksLikeBadge(const QString& texto)
{
    return texto.startsWith(QLatin1String("56")) && validagtin(texto);
}

bool pedirsenha(Database& dblocal)
{
    const QList<QSqlRecord> configs =
        dblocal.rows(QStringLiteral("select senha from configs where programa=?"), {QStringLiteral("COMPRAS")});
    for (const QSqlRecord& r : configs)
        if (!asBool(r.value(0)))
            return false;
    return true;
}

}  // namespace store::access
