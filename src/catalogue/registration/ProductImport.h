#pragma once

#include <QString>
#include <QStringList>

namespace catalogue {

struct ProductStorage;

struct ProductImportResult {
    int stored = 0;
    QStringList errors;  // "Linha N: reason", one a refused line
};

// Stores one product per line of a CSV file whose header names the columns (separated by
// ";" or ","; fields may be quoted). A line with a `codigo` changes that product, any
// other creates one, each through the window's storing operations. A line in error is
// reported and skipped; the others are stored.
ProductImportResult importProducts(const ProductStorage& storage, const QString& path);

}  // namespace catalogue
