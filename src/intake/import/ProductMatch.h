#pragma once

#include "intake/nfe/NfeDocument.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <array>
#include <optional>

namespace store {
class Database;
class Prompts;
}  // namespace store

namespace intake {

struct MatchedProduct {
    int codigo = 0;
    store::Decimal custo;
    store::Decimal venda;
    bool semNcm = false;
    bool semCest = false;
};

inline const QString perguntaReativar = QStringLiteral("Produto excluído do cadastro, deseja reativar?");

// A catalogue product an item may match, with what the import needs of it.
struct ProductCandidate {
    MatchedProduct product;
    bool apagado = false;
};

// The catalogue product of an invoice item: by barcode first, then by the supplier's code
// against ref, ref1 … ref4. A deleted product is taken only when the user reactivates it,
// which is written at once.
// The candidates of every item are read up front, a few statements for the whole invoice
// instead of up to six per item.
class ProductMatcher {
public:
    ProductMatcher(store::Database& banco, store::Prompts& prompts, const QList<NfeItem>& items);
    std::optional<MatchedProduct> find(const NfeItem& item);

private:
    using Candidates = QHash<QString, QList<ProductCandidate>>;  // by the looked-up value, in code order

    bool settledByBarcode(const NfeItem& item) const;
    std::optional<MatchedProduct> evaluate(const QList<ProductCandidate>& rows);

    store::Database& banco_;
    store::Prompts& prompts_;
    Candidates byBarcode_;
    std::array<Candidates, 5> byCode_;  // ref, ref1 … ref4
    QSet<int> reactivated_;
};

// The invoice barcode is worth looking up.
bool hasBarcode(const QString& cEAN);

}  // namespace intake
