#pragma once

#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace parties::registry {

// The CPF/CNPJ as the store may have kept it: punctuated and bare. Empty for a text that
// is neither 11 nor 14 characters once its punctuation is gone.
QStringList documentForms(const QString& documento);

// The first party whose CPF/CNPJ is this one, stored punctuated or bare, leaving out the
// party `exceto` (the one being edited). Throws StoreError.
std::optional<int> partyWithDocument(store::Database& banco, const QString& documento, int exceto = 0);

}  // namespace parties::registry
