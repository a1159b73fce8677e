#pragma once

#include <QDialog>
#include <QImage>

namespace catalogue {

// "Visualização de imagem": a product's picture stretched over the whole window; Escape
// closes it.
class Tfrmimagem : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmimagem(const QImage& imagem, QWidget* parent = nullptr);
};

}  // namespace catalogue
