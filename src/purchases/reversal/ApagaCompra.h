#pragma once

#include <QString>

namespace store {
struct Workspace;
}
namespace store {
class Prompts;
}

namespace purchases {

class OperationLog;

inline const QString msgOperacaoImpossivel = QStringLiteral("Não é possível realizar a operação !");
inline const QString perguntaApagarCompra = QStringLiteral("Apagar o ítem selecionado ?");

// "DEL - Apagar" of an open purchase: asks, leaves the deletion log, then deletes the
// purchase with its items, installments and `compra4` rows in one transaction. A purchase
// that is not open (or no longer exists) is refused. True when it was deleted.
bool apagacompra(const store::Workspace& ws, const OperationLog& log, store::Prompts& prompts, int numero);

}  // namespace purchases
