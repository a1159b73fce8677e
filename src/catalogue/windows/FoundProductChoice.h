#pragma once

#include "catalogue/windows/ProductWindowServices.h"

#include <optional>

class QWidget;

namespace intake {
struct FoundProduct;
}
namespace store {
class Tdm;
}

namespace catalogue {

// The product a look-up names: the one found, or the one the user picks from the product
// search (several found) or the similar products (a group named); nothing when cancelled.
std::optional<int> chooseFound(store::Tdm& dm, const ProductWindowServices& services,
                                     const intake::FoundProduct& found, QWidget* parent);

}  // namespace catalogue
