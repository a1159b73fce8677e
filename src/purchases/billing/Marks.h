#pragma once

#include <QString>

namespace store {
class Database;
}
namespace purchases::lists {
class PostedPurchaseList;
}

// The marks of the posted purchases browser: express purchases posted without payables,
// set aside on one workstation (`compra3`, by its name) to be billed together.
namespace purchases::billing {

inline const QString msgNaoMarcavel = QStringLiteral("Esta compra não pode ser marcada para faturamento !");

enum class Marcacao { Marcada, Desmarcada, Recusada };

// "Espaçador - Marca / Desmarca" on purchase `numero`: a marked one loses this
// workstation's mark; an unmarked one is marked when it is an unbilled express purchase,
// otherwise it is refused and nothing changes.
Marcacao toggleMark(store::Database& banco, int numero, const QString& terminal);

// "CTRL+A - Marcar tudo": every listed unbilled express purchase not yet marked here, in
// one statement; how many were marked.
int markAll(store::Database& banco, const lists::PostedPurchaseList& lista);

// "CTRL+U - Desmarcar tudo": every mark of this workstation, listed or not.
void unmarkAll(store::Database& banco, const QString& terminal);

}  // namespace purchases::billing
