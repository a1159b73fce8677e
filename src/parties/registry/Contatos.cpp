#include "parties/registry/Contatos.h"

#include "store/sql/Database.h"
#include "store/sql/Statement.h"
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

ConsultaContatos consultaContatos(store::Database& banco, int codigo)
{
    const QString ordem = banco.engine() == store::Engine::SQLite ? QStringLiteral("rowid") : QStringLiteral("ctid");
    return {QStringLiteral("nome,descricao,telefone,email,%1 as linha").arg(endereco(banco)), tabela,
            QStringLiteral("codigo=") + store::sql::integer(codigo), ordem};
}

Contato contatoDe(const QSqlRecord& r)
{
    return {r.value(QStringLiteral("nome")).toString(), r.value(QStringLiteral("descricao")).toString(),
            r.value(QStringLiteral("telefone")).toString(), r.value(QStringLiteral("email")).toString(),
            r.value(QStringLiteral("linha"))};
}

QList<Contato> contatos(store::Database& banco, int codigo)
{
    const ConsultaContatos q = consultaContatos(banco, codigo);
    QList<Contato> lista;
    for (const QSqlRecord& r :
         banco.rows(QStringLiteral("select %1 from %2 where %3 order by %4").arg(q.select, q.from, q.where, q.orderBy)))
        lista << contatoDe(r);
    return lista;
}

bool gravaContato(store::Database& banco, int codigo, const Contato& contato)
{
    if (contato.nome.isEmpty() && contato.telefone.isEmpty())
        return false;
    store::Transaction t(banco);
    if (contato.linha.isNull())
        banco.exec(QStringLiteral("insert into cliente1(codigo,nome,descricao,telefone,email) values(?,?,?,?,?)"),
                   QVariantList{codigo} + valores(contato));
    else
        banco.exec(QStringLiteral("update cliente1 set nome=?,descricao=?,telefone=?,email=? where ") + naLinha(banco),
                   valores(contato) + QVariantList{contato.linha});
    t.commit();
    return true;
}

void apagaContato(store::Database& banco, const Contato& contato)
{
    if (contato.linha.isNull())
        return;
    store::Transaction t(banco);
    banco.exec(QStringLiteral("delete from cliente1 where ") + naLinha(banco), {contato.linha});
    t.commit();
}

}  // namespace parties::registry
