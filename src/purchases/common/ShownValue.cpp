#include "purchases/common/ShownValue.h"

#include "store/display/DisplayRules.h"
#include "store/helpers/Formatting.h"

namespace purchases {

double valorexibido(const QString& table, const QString& field, const QVariant& value)
{
    using namespace store::display;
    if (ruleFor(table, field) == Rule::Plain)
        return number(value);
    return store::textovalor(displayText(table, field, value)).value_or(0.0);
}

}  // namespace purchases
