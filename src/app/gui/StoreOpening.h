#pragma once

#include <QString>

#include <memory>

namespace store {
class Tdm;
}

// The store of the working folder `pasta`, opened for one of the desktop programs; nothing
// once the reason it cannot be opened (no store there, its database does not open) was shown.
std::unique_ptr<store::Tdm> openStore(const QString& pasta);
