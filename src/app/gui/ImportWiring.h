#pragma once

namespace app {
class Tdm;
}
namespace purchases {
class Tfrmprinc;
}

// Gives the main window the invoice import and the automatic registration after it.
void wireImport(purchases::Tfrmprinc& window, app::Tdm& dm);
