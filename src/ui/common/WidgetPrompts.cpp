#include "ui/common/WidgetPrompts.h"

#include "ui/common/Messages.h"

namespace ui::common {

void WidgetPrompts::inform(const QString& message)
{
    beep();
    mensagem(message, informacao, parent_);
}

void WidgetPrompts::beep()
{
    ui::common::beep();
}

bool WidgetPrompts::ask(const QString& question)
{
    return mensagem(question, pergunta, parent_);
}

}  // namespace ui::common
