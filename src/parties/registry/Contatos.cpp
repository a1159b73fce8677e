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

QList<Contato> contatos(store::Database& banco, int codigo)
{
    const QString ordem = banco.engine() == store::Engine::SQLite ? QStringLiteral("rowid") : QStringLiteral("ctid");
    QList<Contato> lista;
    for (const QSqlRecord& r : banco.rows(QStringLiteral("select nome,descricao,telefone,email,%1 as linha from "
                                                         "cliente1 where codigo=? order by %2")
                                              .arg(endereco(banco), ordem),
                                          {codigo})) {
        lista << Contato{r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                         r.value(4)};
    }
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
