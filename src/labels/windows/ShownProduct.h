#pragma once

class QGridLayout;
class QWidget;

namespace store {
class Database;
}

namespace labels {

// The product's barcode, description, reference, price and maker, read-only, as both label
// windows show them; each field named after its column.
QGridLayout* shownProductFields();
// Fills those fields of `window` with the product `codigo`.
void showProduct(QWidget* window, store::Database& banco, int codigo);

}  // namespace labels
