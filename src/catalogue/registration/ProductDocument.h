#pragma once

#include <QDateTime>
#include <QStringList>

namespace catalogue {

struct ProductForm;
struct ProductStorage;

// The "cprod" document the maker's service keeps of a product with a real GTIN: empty
// for any other barcode (internal codes begin with "5", in-store ones with "2").
QStringList cprodLines(const ProductForm& f, const QString& cnpj, const QDateTime& agora);

// Uploads the product's document when it has one; a failed upload changes nothing.
void enviacadastroproduto(const ProductStorage& s, const ProductForm& f);

}  // namespace catalogue
