#pragma once

#include <QString>

namespace store {
class Database;
}

// The classification row the editor is opened on from the registration window.
namespace catalogue {

// Registers an NCM the store lacks, described "INDEFINIDO", so that its classification can be
// edited; the new row's `codigo`.
int incluiNcmIndefinido(store::Database& banco, const QString& ncm);

// The NCM of classification row `codigo` (after the editor may have changed it); empty
// when the row is gone.
QString classificationNcm(store::Database& banco, int codigo);

}  // namespace catalogue
