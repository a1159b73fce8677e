#pragma once

class QLineEdit;

// What a field accepts as it is typed (and pasted).
namespace ui::common {

// Letters become capitals; a double quote never reaches the field.
void capitals(QLineEdit* field);
// Letters become small letters; a double quote never reaches the field.
void lowerCase(QLineEdit* field);
// A double quote never reaches the field; letters stay as typed.
void noDoubleQuote(QLineEdit* field);
// Only digits.
void digits(QLineEdit* field);
// Money: a point becomes a comma; only digits, the comma and (when allowed) the minus.
void money(QLineEdit* field, bool allowMinus = true);

}  // namespace ui::common
