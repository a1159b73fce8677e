#pragma once

#include "intake/nfe/NfeDocument.h"
#include "store/sql/Database.h"

#include <optional>

namespace store {
class Prompts;
}  // namespace store

namespace intake {

struct MatchedProduct {
    int codigo = 0;
    double custo = 0;
    double venda = 0;
    bool semNcm = false;
    bool semCest = false;
};

inline const QString perguntaReativar = QStringLiteral("Produto excluído do cadastro, deseja reativar?");

// The catalogue product of an invoice item: by barcode first, then by the supplier's code
// against ref, ref1 … ref4. A deleted product is taken only when the user reactivates it,
// which is written at once.
class ProductMatcher {
public:
    ProductMatcher(store::Database& banco, store::Prompts& prompts);
    std::optional<MatchedProduct> find(const NfeItem& item);

private:
    store::Database& banco_;
    store::Prompts& prompts_;
    // Prepared once for every item of an invoice.
    store::PreparedQuery byBarcode_;
    store::PreparedQuery byCode_;
};

// The invoice barcode is worth looking up.
bool hasBarcode(const QString& cEAN);

}  // namespace intake
