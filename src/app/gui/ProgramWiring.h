#pragma once

namespace store {
class Tdm;
}
namespace purchases {
class Tfrmprinc;
}

// Every window and operation the main window reaches, as the program runs it.
void wireProgram(purchases::Tfrmprinc& window, store::Tdm& dm);
