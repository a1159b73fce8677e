#pragma once

#include "catalogue/registration/ProductForm.h"

#include <QString>

#include <optional>

namespace catalogue {

// Sets the form's field for `column` from a value typed outside the window (a command
// line, a CSV file): numbers with a decimal point or comma, integers as digits, balanca as
// true/false. The refusal names the field; nothing is set then. `qtde` is refused unless
// this workstation may change stock.
std::optional<QString> setField(ProductForm& form, const QString& column, const QString& value, bool stockEditable);

}  // namespace catalogue
