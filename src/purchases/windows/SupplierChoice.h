#pragma once

#include <optional>

class QWidget;

namespace store {
class Tdm;
}

namespace purchases {

struct MainWindowServices;

// The supplier search "Tfrmbuscacli", standing on `atual` when given: the chosen party's
// code, nothing when the user went back.
std::optional<int> chooseSupplier(store::Tdm& dm, const MainWindowServices& services, QWidget* parent, int atual = 0);

}  // namespace purchases
