#pragma once

#include <QString>

// The program's 13-digit internal codes: a prefix telling their kind, a number, and an
// EAN-13 check digit over the first 12 digits.
namespace store {

// "54", branch in 2 digits, party code in 8.
QString partyCode(int filial, int codigo);
// "59", branch in 2 digits, payables counter value in 8.
QString installmentCode(int filial, int cr);
// "56", branch in 2 digits, staff code in 8: a staff badge.
QString badgeCode(int filial, int codigo);
// "500", product code in 9: the barcode of a product without a GTIN.
QString internalProductCode(int codigo);

}  // namespace store
