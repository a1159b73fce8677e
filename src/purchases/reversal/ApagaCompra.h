#pragma once

#include <QString>

namespace store {
class Tdm;
}
namespace store {
class Prompts;
}

namespace purchases {

inline const QString msgOperacaoImpossivel = QStringLiteral("Não é possível realizar a operação !");
inline const QString perguntaApagarCompra = QStringLiteral("Apagar o ítem selecionado ?");

// "DEL - Apagar" of an open purchase: asks, leaves the deletion log, then deletes the
// purchase with its items, installments and `compra4` rows in one transaction. A purchase
// that is not open (or no longer exists) is refused. True when it was deleted.
bool apagacompra(store::Tdm& dm, store::Prompts& prompts, int numero);

}  // namespace purchases
