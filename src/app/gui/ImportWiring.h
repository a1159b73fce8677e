#pragma once

namespace store {
class Tdm;
}
namespace purchases {
class Tfrmprinc;
}

// Gives the main window the invoice import and the automatic registration after it.
void wireImport(purchases::Tfrmprinc& window, store::Tdm& dm);
