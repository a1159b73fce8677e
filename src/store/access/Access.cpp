#include "store/access/Access.h"

#include "store/helpers/Gtin.h"
#include "store/helpers/Text.h"
#include "store/sql/Database.h"
#include "store/sql/StoreError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

namespace store::access {

namespace {

QSqlQuery run(Database& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db.connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw StoreError(q.lastError().text());
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw StoreError(q.lastError().databaseText().isEmpty() ? q.lastError().text()
                                                                : q.lastError().databaseText());
    return q;
}

// A Boolean column as the suite's programs may have left it: true/false, 1/0 or text.
bool readsTrue(const QVariant& v)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    bool numeric = false;
    const int n = v.toString().toInt(&numeric);
    return numeric ? n != 0 : textobool(v.toString());
}

const QString semAcesso = QStringLiteral(
    "select funcion.codigo,funcion.nome,acessos.acesso from funcion,acessos "
    "where acessos.codigo=funcion.codigo and acesso=?");

}  // namespace

std::optional<Funcionario> autentica(Database& banco, int acesso, const QString& codenome, const QString& senha)
{
    // Bound, not pasted into the text: a quote typed in either field stays a character.
    QSqlQuery q = run(banco, semAcesso + QStringLiteral(" and funcion.codenome=? and funcion.senha=?"),
                      {acesso, codenome, senha});
    if (!q.next())
        return std::nullopt;
    return Funcionario{q.value(0).toInt(), q.value(1).toString()};
}

bool possuiacesso(Database& banco, int acesso, int codigo)
{
    return run(banco, semAcesso + QStringLiteral(" and funcion.codigo=?"), {acesso, codigo}).next();
}

std::optional<Cracha> cracha(Database& banco, const QString& id)
{
    QSqlQuery q = run(banco, QStringLiteral("select codenome,senha from funcion where id=? order by codigo"), {id});
    if (!q.next())
        return std::nullopt;
    return Cracha{q.value(0).toString(), q.value(1).toString()};
}

bool pareceCracha(const QString& texto)
{
    return texto.startsWith(QLatin1String("56")) && validagtin(texto);
}

bool pedirsenha(Database& dblocal)
{
    QSqlQuery q = run(dblocal, QStringLiteral("select senha from configs where programa=?"),
                      {QStringLiteral("COMPRAS")});
    while (q.next())
        if (!readsTrue(q.value(0)))
            return false;
    return true;
}

}  // namespace store::access
