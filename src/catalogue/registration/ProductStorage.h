#pragma once

#include "catalogue/registration/ProductForm.h"
#include "store/files/DataFiles.h"
#include "store/services/Upload.h"

#include <QString>

namespace store {
class Database;
class Tdm;
}  // namespace store

namespace catalogue {

// What storing a product reaches besides the database: the data folder for its notes, the
// maker's service for its document, and whether this workstation may change stock.
struct ProductStorage {
    store::Database& banco;
    store::files::FileAccess acesso;
    store::services::UploadTarget destino;
    QString pastatemp;
    bool alterarQtdeProduto = false;
};

// The program's storage, from the workstation's settings.
ProductStorage productStorage(store::Tdm& dm);

inline const QString msgEstoqueMudou = QStringLiteral(
    "O estoque deste produto foi alterado em outra estação depois que o cadastro foi aberto. "
    "Abra o cadastro de novo para alterar o estoque.");

// Stores the form as a new product; fills the form's defaults and code, and returns the code.
// Throws StoreError (nothing stored) for a value that is no number, naming its field.
int incluiproduto(const ProductStorage& s, ProductForm& form);
// Stores the form over product `form.codigo`; fills the form's defaults. The stock is written
// only when this workstation may change it and the form changed it; refused
// (msgEstoqueMudou, nothing stored) when the stored stock changed since the form was read.
void alteraproduto(const ProductStorage& s, ProductForm& form);

// The default barcode of a product without one: the store's internal EAN-13 ("50", store
// in 5 digits, product in 5 digits) while the code fits in five digits, then the 13-digit
// code of automatic registration, which never repeats.
QString internalBarcode(int loja, int codigo);

}  // namespace catalogue
