#include "purchases/lists/NotasCanceladas.h"

#include "store/Prompts.h"
#include "store/sql/Database.h"
#include "store/sql/Transaction.h"

#include <QSqlRecord>

namespace purchases::lists {

QList<CancelledPurchase> unwarnedCancellations(store::Database& banco)
{
    QList<CancelledPurchase> compras;
    const QList<QSqlRecord> linhas = banco.rows(QStringLiteral(
        "select compra.numero, caixanfe.chave, compra.documento, cliente.nome from caixanfe "
        "join compra on compra.chave=caixanfe.chave left join cliente on cliente.codigo=compra.codigo "
        "where caixanfe.situacao='cancelada' and caixanfe.avisada is not true and compra.status='B' "
        "order by compra.numero"));
    for (const QSqlRecord& l : linhas)
        compras << CancelledPurchase{l.value(0).toInt(), l.value(1).toString(), l.value(2).toString().trimmed(),
                                   l.value(3).toString().trimmed()};
    return compras;
}

QString cancellationsNotice(const QList<CancelledPurchase>& compras)
{
    QString texto = compras.size() == 1
                        ? QStringLiteral("O emitente cancelou a nota de uma compra já baixada no estoque:")
                        : QStringLiteral("O emitente cancelou as notas de %1 compras já baixadas no estoque:")
                              .arg(compras.size());
    for (const CancelledPurchase& c : compras)
        texto += QStringLiteral("\nCompra %1, nota %2 de %3").arg(c.numero).arg(c.documento, c.fornecedor);
    texto += QStringLiteral("\nEstorne-as em Compras lançadas (F6 - Estornar).");
    return texto;
}

int warnCancellations(store::Database& banco, store::Prompts& prompts)
{
    const QList<CancelledPurchase> compras = unwarnedCancellations(banco);
    if (compras.isEmpty())
        return 0;
    // Marked before it is shown: another workstation opening meanwhile does not repeat it.
    store::Transaction transacao(banco);
    for (const CancelledPurchase& c : compras)
        banco.exec(QStringLiteral("update caixanfe set avisada=true where chave=?"), {c.chave});
    transacao.commit();
    prompts.inform(cancellationsNotice(compras));
    return int(compras.size());
}

}  // namespace purchases::lists
