#include "ui/common/Guarded.h"

#include "store/sql/StoreError.h"
#include "ui/common/Messages.h"

namespace ui::common {

void guarded(QWidget* window, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const store::StoreError& e) {
        beep();
        mensagem(e.message(), informacao, window);
    }
}

}  // namespace ui::common
