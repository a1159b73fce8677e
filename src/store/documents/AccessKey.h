#pragma once

#include <QStringView>

namespace store::documents {

// An NF-e access key: 44 characters, digits except in the issuer's CNPJ (7th to 20th), where
// an alphanumeric CNPJ puts capital letters. The check digit is not checked: public samples
// carry wrong ones.
bool isAccessKey(QStringView chave);

}  // namespace store::documents
