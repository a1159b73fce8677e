#include "inbox/windows/DocumentWindow.h"

#include "ui/common/KeyButton.h"
#include "ui/common/WindowKey.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace inbox {

DocumentWindow::DocumentWindow(const QString& texto, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Documento da caixa de entrada"));
    auto* texto_ = new QPlainTextEdit(texto);
    texto_->setObjectName(QStringLiteral("memodocumento"));
    texto_->setReadOnly(true);
    QPushButton* btvolta = ui::common::keyButton(QStringLiteral("ESC - Voltar"));
    btvolta->setObjectName(QStringLiteral("btvolta"));
    connect(btvolta, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(texto_, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btvolta);
    layout->addLayout(botoes);
    for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Enter})
        new ui::common::WindowKey(this, QKeySequence(tecla), [this] { accept(); });
    resize(720, 480);
    texto_->setFocus();
}

}  // namespace inbox
