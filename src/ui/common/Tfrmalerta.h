#pragma once

#include "ui/common/AlertWindow.h"

namespace ui::common {

// The alert: information (tipo 0) or a yes/no question (tipo 1).
class Tfrmalerta : public AlertWindow {
    Q_OBJECT
public:
    explicit Tfrmalerta(QWidget* parent = nullptr);
    // 1 when the user confirmed.
    int escolha() const { return confirmou_ ? 1 : 0; }

protected:
    bool okAllowed() const override { return tipo() < 2; }
};

}  // namespace ui::common
