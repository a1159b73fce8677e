#include "purchases/reversal/ReversalScript.h"

namespace purchases {

namespace {

void subtrai(QStringList& out, int codigo, const store::Decimal& qtde)
{
    out << QStringLiteral("update produtos set qtde=0 where codigo=%1 and qtde is null;").arg(codigo)
        << QStringLiteral("update produtos set qtde=qtde-%1 where codigo=%2;").arg(qtde.sql()).arg(codigo);
}

// What a composition member without quantity does: the reversal of a posting counts it as
// 0 (its stock is still made 0 when empty), the express deletion leaves it out.
enum class WithoutQuantity { countAsZero, skip };

// Each item's stock leaves its product, or the members of a composed product.
void subtractItems(QStringList& out, const QList<ReversalItem>& itens, const Compositions& composicoes,
                  WithoutQuantity semQuantidade)
{
    for (const ReversalItem& i : itens) {
        const auto membros = composicoes.constFind(i.codigo);
        if (membros == composicoes.cend()) {
            subtrai(out, i.codigo, i.qtde);
            continue;
        }
        for (const Component& m : *membros)
            if (m.codigo && (m.qtde || semQuantidade == WithoutQuantity::countAsZero))
                subtrai(out, *m.codigo, m.qtde.value_or(store::Decimal()) * i.qtde);
    }
}

}  // namespace

QStringList reversalLines(int numero, const QString& movimento, const QList<ReversalItem>& itens,
                          const Compositions& composicoes)
{
    QStringList out{QStringLiteral("delete from cp where movimento=%1;").arg(movimento),
                    QStringLiteral("delete from caixa where movimento=%1;").arg(movimento)};
    subtractItems(out, itens, composicoes, WithoutQuantity::countAsZero);
    out << QStringLiteral("update compra set status='O' where numero=%1").arg(numero);
    return out;
}

QStringList expressDeletionLines(const QList<ReversalItem>& itens, const Compositions& composicoes)
{
    QStringList out;
    subtractItems(out, itens, composicoes, WithoutQuantity::skip);
    return out;
}

QString reversalGuard(int numero)
{
    return QStringLiteral("update compra set status='O' where numero=%1 and status='B'").arg(numero);
}

QString expressDeletionGuard(int numero)
{
    return QStringLiteral("delete from compra where numero=%1 and status='B' and tipo=1 and "
                          "(lctofinanceiro is null or lctofinanceiro=false)")
        .arg(numero);
}

}  // namespace purchases
