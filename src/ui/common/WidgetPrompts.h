#pragma once

#include "store/Prompts.h"

class QWidget;

namespace ui::common {

// Operations ask the user through the alert window.
class WidgetPrompts : public store::Prompts {
public:
    explicit WidgetPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    void inform(const QString& message) override;
    bool ask(const QString& question) override;
    void beep() override;
    std::optional<QString> askSecret(const QString& question) override;

private:
    QWidget* parent_;
};

}  // namespace ui::common
