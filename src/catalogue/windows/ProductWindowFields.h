#pragma once

#include "catalogue/registration/ProductEntry.h"

#include <QList>
#include <QString>

namespace catalogue {

// How a field of the registration window takes keys.
enum class FieldTyping {
    Capitals,  // letters in capitals, the double quote swallowed
    Number,    // digits, comma and minus; a point becomes a comma
    Digits,    // digits only
    Date,      // "99/99/9999"
};

// What leaving the field does to the window's values.
enum class LeaveRule { Field, Cost, MinimumPrice, None };

// One edit field: its name, caption, longest text, typing, the rule run when it is left,
// and the value it shows (a column of the product or one the window only shows).
struct ProductWindowField {
    QString name;
    QString caption;
    int length;
    FieldTyping typing;
    LeaveRule leave;
    QString ProductForm::*column;  // or
    QString ProductEntry::*shown;
};

// The edit fields in their Enter order, the search field last (the scale box, the notes and
// the origin go between the fiscal fields and the search).
const QList<ProductWindowField>& productWindowFields();
// The similar code: typed only when clicked into, and not in the Enter order.
const ProductWindowField& similarField();

QString& valueOf(ProductEntry& e, const ProductWindowField& f);

}  // namespace catalogue
