#include "purchases/billing/Marks.h"

#include "purchases/lists/PostedPurchases.h"
#include "store/sql/Database.h"
#include "store/sql/Assignments.h"
#include "store/sql/Transaction.h"

#include <QSqlRecord>

namespace purchases::billing {

namespace {

const QString pendente = QStringLiteral("compra.status='B' and compra.tipo=1 and compra.lctofinanceiro is not true");

QVariant nomeTerminal(const QString& terminal)
{
    return store::sql::boundText(QStringLiteral("compra3"), QStringLiteral("nome_terminal"), terminal);
}

}  // namespace

Marcacao toggleMark(store::Database& banco, int numero, const QString& terminal)
{
    store::Transaction transaction(banco);
    const QVariantList chave{numero, nomeTerminal(terminal)};
    if (banco.exists(QStringLiteral("select 1 from compra3 where numero=? and nome_terminal=?"), chave)) {
        banco.exec(QStringLiteral("delete from compra3 where numero=? and nome_terminal=?"), chave);
        transaction.commit();
        return Marcacao::Desmarcada;
    }
    if (!banco.exists(QStringLiteral("select 1 from compra where numero=? and ") + pendente, {numero}))
        return Marcacao::Recusada;
    banco.exec(QStringLiteral("insert into compra3(numero,nome_terminal) values(?,?)"), chave);
    transaction.commit();
    return Marcacao::Marcada;
}

int markAll(store::Database& banco, const lists::PostedPurchaseList& lista)
{
    const store::sql::Condition filtro = lists::purchasesCondition(lista.filtro());
    const QVariant terminal = nomeTerminal(lista.terminal());
    store::Transaction transaction(banco);
    const int marcadas =
        banco
            .exec(QStringLiteral("insert into compra3(numero,nome_terminal) select compra.numero,? from compra where ") +
                      filtro.sql + QStringLiteral(" and ") + pendente +
                      QStringLiteral(" and not exists (select 1 from compra3 m where m.numero=compra.numero and "
                                     "m.nome_terminal=?)"),
                  QVariantList{terminal} + filtro.values + QVariantList{terminal})
            .numRowsAffected();
    transaction.commit();
    return marcadas;
}

void unmarkAll(store::Database& banco, const QString& terminal)
{
    store::Transaction transaction(banco);
    banco.exec(QStringLiteral("delete from compra3 where nome_terminal=?"), {nomeTerminal(terminal)});
    transaction.commit();
}

}  // namespace purchases::billing
