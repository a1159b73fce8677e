#pragma once

class QWidget;

namespace store {
class Tdm;
}
namespace purchases {

struct MainWindowServices;

// "F7 - Associar": the product search over the item's invoice fields; the product chosen
// is associated with the item and its adjustment opens. A cancelled search leaves the item
// as it was.
void associateItem(QWidget* parent, store::Tdm& dm, const MainWindowServices& services, int numero,
                   int item);

// "ENTER - Ajustar valores": an item without product is looked up by its barcode or
// registered first; then the adjustment window, when the item has a product.
void adjustItem(QWidget* parent, store::Tdm& dm, const MainWindowServices& services, int numero, int item);

}  // namespace purchases
