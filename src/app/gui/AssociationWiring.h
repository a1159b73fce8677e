#pragma once

namespace store {
class Tdm;
}
namespace purchases {
class Tfrmprinc;
}

// "F7 - Associar": the product search over the item's invoice fields, then the
// association with the chosen product and the adjustment; "ENTER - Ajustar valores":
// the adjustment window.
void wireAssociation(purchases::Tfrmprinc& window, store::Tdm& dm);
