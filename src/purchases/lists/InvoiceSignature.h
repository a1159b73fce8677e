#pragma once

#include "inbox/signature/VerificaAssinatura.h"

#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace purchases::lists {

// What the check of the invoice's signature found when purchase `numero` was imported;
// nothing for a purchase entered without an invoice, or imported before the check existed.
std::optional<inbox::Assinatura> invoiceSignature(store::Database& banco, int numero);

// The line the main window shows for it beside the purchase; empty for nothing.
QString invoiceSignatureText(std::optional<inbox::Assinatura> estado);

}  // namespace purchases::lists
