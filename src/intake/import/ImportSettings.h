#pragma once

#include "store/helpers/Decimal.h"

#include <QString>

namespace store {
class Database;
}

namespace intake {

// The store settings an import reads, fresh each time.
struct ImportSettings {
    int filial = 0;
    QString cnpjLoja;
    bool atualizarPrecoPelaVenda = false;
    bool alteraVenda = false;
    bool alteraCusto = false;
    bool margemPadrao = false;
    store::Decimal margem;
    bool margemZerada = false;
    bool cadastrarAutomatico = false;
    // An invoice whose signature does not match its content is refused, not only told.
    bool recusarAssinatura = false;

    static ImportSettings read(store::Database& banco);
};

// An item's margin, by the settings' rules in their order.
store::Decimal itemMargin(const ImportSettings& s, bool productFound, const store::Decimal& productCusto,
                            const store::Decimal& productVenda);

}  // namespace intake
