#pragma once

#include "purchases/association/Ajuste.h"

#include <QSqlRecord>

#include <optional>

namespace store {
struct Workspace;
}
namespace store {
class Database;
class Prompts;
}  // namespace store

namespace purchases {

inline const QString perguntaCadastrarAutomaticamente =
    QStringLiteral("Produto não encontrado no cadastro de produtos. Cadastrar automaticamente ?!");
inline const QString naoEPossivelAjustar = QStringLiteral("Não é possível fazer o ajuste !");
inline const QString erroCadastroDoProduto =
    QStringLiteral("Erro ao acessar o cadastro do produto. Desassocie e faça o cadastro novamente !");

// "ENTER - Ajustar valores" before the window opens: an item without product is looked up
// by its barcode, then registered as a new product when the user agrees. Marks the item
// edited. False when it still has no product.
bool prepareAdjustment(const store::Workspace& ws, store::Prompts& prompts, int numero, int item);

// What the adjustment window shows: the item's values and its product's.
struct ItemAdjustment {
    Ajuste valores;
    QSqlRecord item;     // compra1
    QSqlRecord produto;  // produtos
};

// The values as the window opens, recomputed; nothing when the item's product is not
// among the products that are not deleted.
std::optional<ItemAdjustment> loadAdjustment(store::Database& banco, int numero, int item);

// "&Salvar": the item's quantity, costs, margin, price and the four choices.
void saveAdjustment(store::Database& banco, int numero, int item, const Ajuste& a);

// The item's product is still among the products that are not deleted (before its
// registration window opens).
bool productAvailable(store::Database& banco, int codigo);

// After the product was changed in its window: the item takes the product's price.
// False when the product is gone.
bool refreshItemFromProduct(store::Database& banco, int numero, int item, int codigo);

}  // namespace purchases
