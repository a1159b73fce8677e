#pragma once

#include <QDialog>
#include <QImage>

class QLabel;

namespace catalogue {

// "Visualização de imagem": a product's picture stretched over the whole window; Escape
// closes it.
class Tfrmimagem : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmimagem(const QImage& imagem, QWidget* parent = nullptr);

    QLabel* foto() const { return foto_; }

private:
    QLabel* foto_;
};

}  // namespace catalogue
