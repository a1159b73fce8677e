#pragma once

#include "purchases/common/Composition.h"
#include "store/helpers/Decimal.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace purchases {

// Everything posting reads, fetched with one query per table rather than one per item.
struct PostingItem {
    std::optional<int> codigo;  // null: not associated
    QString descricao;          // the product's
    store::Decimal qtde;        // as shown: three decimals
    QString ncmnfe;
    QString cest;
    bool atualizarpreco = false;
    store::Decimal venda;
    bool atualizarcusto = false;
    store::Decimal custoreal;
    store::Decimal vBCSTRet;
    store::Decimal vICMSSTRet;
    store::Decimal pST;
};

struct PostingInstallment {
    QString dup;
    QDate venc;
    store::Decimal valor;  // the payable's: as shown (two decimals), the last evening out the total
    QString id;
};

struct PostingPurchase {
    int numero = 0;
    int fornecedor = 0;
    QString nomeFornecedor;
    int tipo = 0;
    QDate emissao;
    QDate data;
    QString status;
    QList<PostingItem> itens;
    QList<PostingInstallment> parcelas;
    Compositions composicoes;
    QHash<QString, QString> cestPorNcm;  // `cest` table, first row of each NCM
    QHash<QString, QString> cestPorCf;   // `cf` table, first row of each code
    int filial = 0;
    QString cccompra;  // empty when the store has none
};

// The purchase header alone; nothing when there is no such purchase.
std::optional<PostingPurchase> purchaseHeader(store::Database& banco, int numero);
// Fills in items, installments, compositions, CEST tables and the store's settings.
void loadPostingDetails(store::Database& banco, PostingPurchase& compra);

}  // namespace purchases
