#pragma once

namespace catalogue {

struct ProductEntry;

// What leaving a field of the registration window does to the values it shows. Each
// throws StoreError, changing nothing, when a number field holds no number.

// Any field: every number rewritten in its form, the margin from cost and price, the lowest
// price from price and discount, a reference for a stored product without one, invalid
// dates emptied.
void leaveField(ProductEntry& e);
// Cost, margin and the dates: the price from cost and margin.
void leaveCost(ProductEntry& e);
// The lowest price: the discount it means.
void leaveMinimumPrice(ProductEntry& e);

}  // namespace catalogue
