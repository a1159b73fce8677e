#pragma once

#include <QString>

namespace catalogue {

// A product's picture is a file beside its notes, in the data folder's "documentos":
// "fotoprod_" + code + ".jpg", ".jpeg", ".png" or ".bmp". The stores' table of products
// has no room for it, and every store keeps its documents there already.
// The path of the first of those that exists; empty when there is none.
QString productPicture(const QString& pastadados, int codigo);

}  // namespace catalogue
