#include "purchases/posting/Baixar.h"

#include "purchases/common/ShownValue.h"
#include "store/session/Workspace.h"
#include "store/sql/Database.h"
#include "purchases/posting/PostingScript.h"
#include "purchases/posting/ShoppingList.h"
#include "store/Prompts.h"
#include "store/access/Access.h"
#include "store/counters/Counters.h"
#include "store/scripts/Scripts.h"
#include "store/sql/StoreError.h"
#include "store/sql/Transaction.h"

#include <QSqlQuery>

namespace purchases {

namespace {

// The refusal that stops "F6 - Baixar compra", or empty when the purchase may be posted.
QString recusa(store::Database& banco, int numero)
{
    const auto compra = purchaseHeader(banco, numero);
    if (!compra)
        return msgSemDocumento;
    if (compra->status != QLatin1String("O"))
        return msgCompraNaoAberta;
    if (banco.exists(QStringLiteral("select numero from compra1 where numero=? and codigo is null"), {numero}))
        return msgFaltaAssociar;
    return {};
}

// The script was written from rows read before its transaction: it is kept only when the
// purchase, seen from inside, still has exactly the items and installments it was written for.
void confereLeitura(store::Database& banco, const PostingPurchase& compra)
{
    const int itens = banco.scalar(QStringLiteral("select count(*) from compra1 where numero=?"), {compra.numero}).toInt();
    const int parcelas =
        banco.scalar(QStringLiteral("select count(*) from compra2 where numero=?"), {compra.numero}).toInt();
    if (itens != compra.itens.size() || parcelas != compra.parcelas.size())
        throw store::StoreError(msgCompraMudou);
}

}  // namespace

QString lowerPricesNotice(int quantos)
{
    return quantos == 1 ? QStringLiteral("Atenção: esta compra vai baixar o preço de venda de 1 produto no cadastro "
                                         "(marcado com ▼ na coluna Venda).")
                        : QStringLiteral("Atenção: esta compra vai baixar o preço de venda de %1 produtos no cadastro "
                                         "(marcados com ▼ na coluna Venda).")
                              .arg(quantos);
}

bool lowerSalePrice(const QVariant& vendaDoItem, const QVariant& vendaDoProduto)
{
    return !vendaDoProduto.isNull()
           && displayedValue(QStringLiteral("compra1"), QStringLiteral("venda"), vendaDoItem)
                  < store::Decimal::fromSql(vendaDoProduto);
}

int pricesThatDrop(store::Database& banco, int numero)
{
    QSqlQuery q = banco.exec(QStringLiteral("select compra1.venda,produtos.venda from compra1 join produtos on "
                                            "produtos.codigo=compra1.codigo where compra1.numero=? and "
                                            "compra1.atualizarpreco=true"),
                             {numero});
    int quantos = 0;
    while (banco.next(q))
        if (lowerSalePrice(q.value(0), q.value(1)))
            ++quantos;
    return quantos;
}

std::optional<QString> baixar(const store::Workspace& ws, store::Prompts& prompts, const Permission& permissao,
                              int numero, bool avisarPrecos, const FiscalServices& fiscais)
{
    if (!permissao(store::access::baixarCompra)) {
        prompts.inform(msgNaoAutorizado);
        return std::nullopt;
    }
    if (const QString r = recusa(ws.banco, numero); !r.isEmpty()) {
        prompts.inform(r);
        return std::nullopt;
    }
    const QString chave =
        ws.banco.scalar(QStringLiteral("select chave from compra where numero=?"), {numero}).toString().trimmed();
    if (const QString r = checkSignatureBeforePosting(ws.banco, numero); !r.isEmpty()) {
        prompts.inform(r);
        return std::nullopt;
    }
    if (const QString r = checkBeforePosting(ws.banco, prompts, fiscais, chave); !r.isEmpty()) {
        prompts.inform(r);
        return std::nullopt;
    }
    if (avisarPrecos)
        if (const int quantos = pricesThatDrop(ws.banco, numero); quantos > 0)
            prompts.inform(lowerPricesNotice(quantos));
    if (!prompts.ask(perguntaBaixar))
        return std::nullopt;
    if (purchaseHeader(ws.banco, numero)->fornecedor == 0) {
        prompts.inform(msgFaltaFornecedor);
        return std::nullopt;
    }
    const auto movimento = postPurchase(ws, prompts, numero);
    if (movimento)
        confirmAfterPosting(ws.banco, prompts, fiscais, chave);
    return movimento;
}

std::optional<QString> postPurchase(const store::Workspace& ws, store::Prompts& prompts, int numero)
{
    store::Database& banco = ws.banco;
    auto compra = purchaseHeader(banco, numero);
    if (!compra) {
        prompts.inform(msgCompraNaoAberta);
        return std::nullopt;
    }
    const QDateTime inicio = QDateTime::currentDateTime();
    PostingStamp marca{QString::number(qint64(store::proximomovimento(banco))), 0, inicio.date(), inicio.time()};
    loadPostingDetails(banco, *compra);
    marca.primeiroCr = store::proximoscr(banco, int(compra->parcelas.size()));

    store::ScriptFile file(ws.tempFolder, store::postingScript(numero, inicio));
    QHash<int, int> lista = listaDeCompras(banco, numero);
    for (const store::sql::Statement& linha : postingLines(*compra, marca))
        file.add(linha);
    for (const PostingItem& i : compra->itens)
        if (i.codigo)
            removeFromShoppingList(banco, prompts, lista, *i.codigo, i.descricao);
    try {
        store::Transaction transaction(banco);
        store::executascript(banco, file, postingGuard(numero));
        confereLeitura(banco, *compra);
        transaction.commit();
    } catch (const store::StateChanged&) {
        prompts.inform(msgCompraNaoAberta);
        return std::nullopt;
    }
    return marca.movimento;
}

}  // namespace purchases
