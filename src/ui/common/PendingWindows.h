#pragma once

#include <functional>

namespace ui::common {

// The windows the purchase windows open that are not written yet. Each is a call the
// program may fill; one left empty makes its button or key do nothing. As each window
// is written, its member goes and the window is opened directly.
struct PendingWindows {
    std::function<void()> postedPurchases;  // "Compras lançadas"
};

}  // namespace ui::common
