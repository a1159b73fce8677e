#pragma once

#include "purchases/common/Permission.h"
#include "purchases/posting/ChecagemFiscal.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace store {
struct Workspace;
}
namespace store {
class Database;
class Prompts;
}

namespace purchases {

inline const QString msgSemDocumento = QStringLiteral("Não há documento para baixar !");
inline const QString msgFaltaAssociar =
    QStringLiteral("Falta associar produtos da compra com cadastro. Não é possível finalizar este documento !");
inline const QString perguntaBaixar = QStringLiteral("Baixar o documento selecionado ?!");
inline const QString msgFaltaFornecedor = QStringLiteral("Falta definir fornecedor !");
// Another workstation posted (or removed) the purchase since it was listed.
inline const QString msgCompraNaoAberta = QStringLiteral("A compra selecionada não está mais em aberto !");
// The purchase's items or installments changed while the posting was being written.
inline const QString msgCompraMudou =
    QStringLiteral("Os ítens ou as parcelas da compra mudaram durante a baixa; nada foi gravado. Tente novamente.");

// Said before the posting question when posting lowers shelf prices; %1 how many.
QString lowerPricesNotice(int quantos);

// An item that changes its product's price sets it lower: its price as shown (what the
// posting writes) below the product's price now.
bool lowerSalePrice(const QVariant& vendaDoItem, const QVariant& vendaDoProduto);

// The items of open purchase `numero` whose posting will set their product's sale price
// below the one it has now.
int pricesThatDrop(store::Database& banco, int numero);

// "F6 - Baixar compra": permission 1310, the checks, the question, then the posting.
// `avisarPrecos`: before the question, say how many sale prices the posting lowers.
// An invoice cancelled or denied (known, or told by the status query `fiscais` makes) is
// refused; after the posting, "Confirmação da Operação" goes when the store asks for it.
// The movement number, or nothing when refused, declined or no longer open.
std::optional<QString> baixar(const store::Workspace& ws, store::Prompts& prompts, const Permission& permissao,
                              int numero, bool avisarPrecos = false, const FiscalServices& fiscais = {});

// Posts open purchase `numero` into stock and payables in one transaction. The shopping
// list question is asked while the script is written. The movement number, or nothing
// when the purchase was no longer open (told through prompts). A database error throws
// store::StoreError and leaves everything as it was.
std::optional<QString> postPurchase(const store::Workspace& ws, store::Prompts& prompts, int numero);

}  // namespace purchases
