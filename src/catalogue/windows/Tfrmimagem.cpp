#include "catalogue/windows/Tfrmimagem.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace catalogue {

Tfrmimagem::Tfrmimagem(const QImage& imagem, QWidget* parent) : QDialog(parent), foto_(new QLabel)
{
    setWindowTitle(QStringLiteral("Visualização de imagem"));
    setModal(true);
    foto_->setScaledContents(true);
    // A large picture must not make the window larger than the screen.
    foto_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    foto_->setPixmap(QPixmap::fromImage(imagem));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(foto_);
    resize(800, 600);
    setWindowState(Qt::WindowMaximized);
}

}  // namespace catalogue
