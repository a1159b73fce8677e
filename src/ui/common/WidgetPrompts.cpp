#include "ui/common/WidgetPrompts.h"

#include "ui/common/Messages.h"

#include <QInputDialog>
#include <QLineEdit>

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

std::optional<QString> WidgetPrompts::askSecret(const QString& question)
{
    QInputDialog d(alertParent(parent_));
    d.setObjectName(QStringLiteral("senhasecreta"));
    d.setWindowTitle(QStringLiteral("Certificado digital"));
    d.setLabelText(question);
    d.setTextEchoMode(QLineEdit::Password);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return d.textValue();
}

}  // namespace ui::common
