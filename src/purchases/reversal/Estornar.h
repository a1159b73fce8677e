#pragma once

#include "purchases/common/Permission.h"

#include <QString>

namespace store {
struct Workspace;
}
namespace store {
class Prompts;
}

namespace purchases {

class OperationLog;

inline const QString perguntaEstornar = QStringLiteral("A compra selecionada será estornada ?!");
inline const QString perguntaExcluirExpressa = QStringLiteral("A compra selecionada será excluída ?!");
inline const QString msgExpressaFaturada = QStringLiteral("A compra expressa já foi faturada. Estorno não permitido !");
// Another workstation reversed or deleted the purchase since it was listed.
inline const QString msgCompraNaoBaixada = QStringLiteral("A compra selecionada não está mais baixada !");

enum class ReversalOutcome { Unchanged, Reversed, Deleted };

// "F6 - Estornar" of a posted purchase: permission 1320; an NF-e purchase is reversed
// (payables, cash entries and stock undone, open again, a log left); an unbilled express
// purchase has its stock taken back and is deleted, in one transaction; a billed one is
// refused. A database error throws store::StoreError and leaves everything as it was.
ReversalOutcome estornar(const store::Workspace& ws, const OperationLog& log, store::Prompts& prompts,
                         const Permission& permissao, int numero);

}  // namespace purchases
