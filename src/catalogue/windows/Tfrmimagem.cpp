#include "catalogue/windows/Tfrmimagem.h"

#include "ui/common/WithName.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace catalogue {

Tfrmimagem::Tfrmimagem(const QImage& imagem, QWidget* parent) : QDialog(parent)
{
    auto* foto = ui::common::withName(new QLabel, "foto");
    setWindowTitle(QStringLiteral("Visualização de imagem"));
    setModal(true);
    foto->setScaledContents(true);
    // A large picture must not make the window larger than the screen.
    foto->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    foto->setPixmap(QPixmap::fromImage(imagem));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(foto);
    resize(800, 600);
    setWindowState(Qt::WindowMaximized);
}

}  // namespace catalogue
