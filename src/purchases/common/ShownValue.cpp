#include "purchases/common/ShownValue.h"

#include "store/display/DisplayRules.h"

namespace purchases {

ShownColumn::ShownColumn(const QString& table, const QString& field) : rule_(store::display::ruleFor(table, field)) {}

store::Decimal ShownColumn::operator()(const QVariant& value) const
{
    using namespace store::display;
    using store::Decimal;
    const Decimal exact = Decimal::fromSql(value);
    switch (rule_) {
    case Rule::Plain:
    case Rule::FiveDecimals: return exact;
    case Rule::Money: return exact.rounded(2);
    case Rule::HistoryAmount: return exact > 0 ? exact.rounded(2) : Decimal();
    case Rule::Quantity:
        // Quantities show rounded half away from zero (`formataqtde`): their text is the value.
        return Decimal::fromShown(store::display::quantity(value)).value_or(Decimal());
    }
    return exact;
}

store::Decimal displayedValue(const QString& table, const QString& field, const QVariant& value)
{
    return ShownColumn(table, field)(value);
}

}  // namespace purchases
