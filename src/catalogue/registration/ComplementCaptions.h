#pragma once

#include <QString>

namespace store {
class Database;
}

namespace catalogue {

// The store's names for the two complement fields of a product (`sistema`); a store
// without the first one does not use complements.
struct ComplementCaptions {
    QString primeiro, segundo;
    bool usados() const { return !primeiro.trimmed().isEmpty(); }
};

ComplementCaptions complementCaptions(store::Database& banco);

}  // namespace catalogue
