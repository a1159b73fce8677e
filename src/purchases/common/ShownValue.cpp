#include "purchases/common/ShownValue.h"

#include "store/display/DisplayRules.h"

namespace purchases {

store::Decimal displayedValue(const QString& table, const QString& field, const QVariant& value)
{
    using namespace store::display;
    using store::Decimal;
    const Decimal exact = Decimal::fromSql(value);
    switch (ruleFor(table, field)) {
    case Rule::Plain:
    case Rule::FiveDecimals: return exact;
    case Rule::Money: return exact.rounded(2);
    case Rule::HistoryAmount: return exact > 0 ? exact.rounded(2) : Decimal();
    case Rule::Quantity:
        // Quantities show rounded half away from zero (`formataqtde`): their text is the value.
        return Decimal::fromShown(displayText(table, field, value)).value_or(Decimal());
    }
    return exact;
}

}  // namespace purchases
