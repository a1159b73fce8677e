#pragma once

#include "store/helpers/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

namespace intake {

// How many digits a decimal field of the national layout may have before and after its point.
struct DecimalForm {
    int integerDigits = 0;
    int decimalDigits = 0;
};

inline constexpr DecimalForm formaQuantidade{11, 4};      // qCom, qTrib
inline constexpr DecimalForm formaValorUnitario{11, 10};  // vUnCom
inline constexpr DecimalForm formaValor{13, 2};           // vProd, vNF, vDup and the other money values
inline constexpr DecimalForm formaPercentual{3, 4};       // pST

// The value of a decimal written as the layout writes it: digits, then optionally a point
// and decimals, within the form's digit counts. No sign, exponent, comma or thousands
// separator, so nothing negative gets through. Exact to five decimals; more are rounded once.
std::optional<store::Decimal> decimalInForm(QStringView text, DecimalForm form);

// A date as the layout writes it, "yyyy-mm-dd", alone (dEmi, dVenc) or followed by "T" and a
// time (dhEmi); nothing when it is not a real date.
std::optional<QDate> dateInForm(QStringView text);

// A field's text as a refusal message shows it: a runaway value is cut.
QString shownValue(const QString& text);

}  // namespace intake
