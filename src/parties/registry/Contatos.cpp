#include "parties/registry/Contatos.h"

#include "store/sql/Condition.h"
#include "store/sql/Database.h"
#include "store/sql/Assignments.h"
#include "store/sql/Transaction.h"

#include <QSqlRecord>

namespace parties::registry {

namespace {

const QString tabela = QStringLiteral("cliente1");

// The engine's own row address, as text both ways.
QString endereco(store::Database& banco)
{
    return banco.engine() == store::Engine::SQLite ? QStringLiteral("rowid") : QStringLiteral("ctid::text");
}

QString naLinha(store::Database& banco)
{
    return banco.engine() == store::Engine::SQLite ? QStringLiteral("rowid=?") : QStringLiteral("ctid=?::tid");
}

QVariantList valores(const Contato& c)
{
    return {store::sql::boundText(tabela, QStringLiteral("nome"), c.nome),
            store::sql::boundText(tabela, QStringLiteral("descricao"), c.descricao),
            store::sql::boundText(tabela, QStringLiteral("telefone"), c.telefone),
            store::sql::boundText(tabela, QStringLiteral("email"), c.email)};
}

}  // namespace

ContactsQuery contactsQuery(store::Database& banco, int codigo)
{
    const QString ordem = banco.engine() == store::Engine::SQLite ? QStringLiteral("rowid") : QStringLiteral("ctid");
    return {QStringLiteral("nome,descricao,telefone,email,") + endereco(banco) + QStringLiteral(" as linha"), tabela,
            {QStringLiteral("codigo=?"), {codigo}}, ordem};
}

Contato contactOf(const QSqlRecord& r)
{
    return {r.value(QStringLiteral("nome")).toString(), r.value(QStringLiteral("descricao")).toString(),
            r.value(QStringLiteral("telefone")).toString(), r.value(QStringLiteral("email")).toString(),
            r.value(QStringLiteral("linha"))};
}

QList<Contato> contatos(store::Database& banco, int codigo)
{
    const ContactsQuery q = contactsQuery(banco, codigo);
    QList<Contato> lista;
    for (const QSqlRecord& r : banco.rows(q.statement()))
        lista << contactOf(r);
    return lista;
}

namespace {

// The row as it was read, and no other: the party, the address it had, and every value
// (an edit from another workstation moves or changes it; an address reused after a
// vacuum names another row).
store::sql::Condition comoLido(store::Database& banco, int codigo, const Contato& lido)
{
    // Never a null text: it would be bound as null, which equals nothing.
    const auto valor = [](const QString& v) { return QVariant(v.isNull() ? QStringLiteral("") : v); };
    return {QStringLiteral("codigo=? and ") + naLinha(banco)
                + QStringLiteral(" and coalesce(nome,'')=? and coalesce(descricao,'')=? and coalesce(telefone,'')=?"
                                 " and coalesce(email,'')=?"),
            {codigo, lido.linha, valor(lido.nome), valor(lido.descricao), valor(lido.telefone), valor(lido.email)}};
}

}  // namespace

Gravacao writeContact(store::Database& banco, int codigo, const Contato& contato, const std::optional<Contato>& lido)
{
    if (contato.nome.isEmpty() && contato.telefone.isEmpty())
        return Gravacao::FaltaDados;
    store::Transaction t(banco);
    if (!lido) {
        banco.exec(QStringLiteral("insert into cliente1(codigo,nome,descricao,telefone,email) values(?,?,?,?,?)"),
                   QVariantList{codigo} + valores(contato));
    } else {
        const store::sql::Condition onde = comoLido(banco, codigo, *lido);
        if (banco.exec(QStringLiteral("update cliente1 set nome=?,descricao=?,telefone=?,email=? where ") + onde.sql,
                       valores(contato) + onde.values)
                .numRowsAffected()
            != 1)
            return Gravacao::Mudou;
    }
    t.commit();
    return Gravacao::Gravado;
}

bool deleteContact(store::Database& banco, int codigo, const Contato& lido)
{
    if (lido.linha.isNull())
        return false;
    const store::sql::Condition onde = comoLido(banco, codigo, lido);
    store::Transaction t(banco);
    if (banco.exec(QStringLiteral("delete from cliente1 where ") + onde.sql, onde.values).numRowsAffected() != 1)
        return false;
    t.commit();
    return true;
}

}  // namespace parties::registry
