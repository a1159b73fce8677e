#pragma once

namespace store {
class Tdm;
}
namespace purchases {
class Tfrmprinc;
}

// Gives the main window the purchase operations that need no window of their own:
// posting, deleting an open purchase, removing an item's association.
void wirePurchaseOperations(purchases::Tfrmprinc& window, store::Tdm& dm);
