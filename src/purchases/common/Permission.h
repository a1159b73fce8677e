#pragma once

#include <QString>

#include <functional>

namespace purchases {

// Whether the user may do the operation with this access number: the window signs a
// supervisor in when needed, the command line checks the user it was given.
using Permission = std::function<bool(int acesso)>;

inline const QString msgNaoAutorizado = QStringLiteral("Usuário não autorizado a efetuar a operação !");

}  // namespace purchases
