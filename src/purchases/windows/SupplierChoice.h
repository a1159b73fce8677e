#pragma once

#include <optional>

class QWidget;

namespace store {
class Tdm;
}

namespace purchases {

struct MainWindowServices;

// The supplier search "Tfrmbuscacli": the chosen party's code, nothing when the user went back.
std::optional<int> escolheFornecedor(store::Tdm& dm, MainWindowServices& services, QWidget* parent);

}  // namespace purchases
