#pragma once

#include "intake/nfe/NfeDocument.h"
#include "store/sql/Statement.h"

#include <QString>

namespace intake {

// The three values the caller gives the new purchase.
struct PurchaseValues {
    store::Decimal despesasAcessorias;
    store::Decimal margemPadrao;
    store::Decimal valorAdicional;
};

struct ItemContext {
    int numero = 0;
    int item = 0;
    int produto = 0;  // 0: no product
    int fornecedor = 0;
    store::Decimal margem;
    QDate emissao;
};

// The statements of an import, one line each.
store::sql::Statement partyStatement(const NfeEmitter& emitente, int codigo, int filial);
store::sql::Statement purchaseStatement(const NfeDocument& doc, int numero, int fornecedor, const PurchaseValues& values,
                                      const QString& cnpjLoja);
store::sql::Statement itemStatement(const NfeItem& item, const ItemContext& context);
store::sql::Statement installmentStatement(const NfeDuplicate& dup, int numero, const QString& id);
store::sql::Statement completeNcmStatement(int produto, const QString& ncm);
store::sql::Statement completeCestStatement(int produto, const QString& cest);

// Per-unit values of an invoice item; an item without quantity gets 0 rather than a division by it.
struct ItemValuesNfe {
    store::Decimal frete, seguro, desconto, despesas, icmsSt, ipi, custoreal, venda;
};
ItemValuesNfe itemValues(const NfeItem& item, const store::Decimal& margem);

}  // namespace intake
