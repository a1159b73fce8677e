#pragma once

#include "catalogue/search/SimilarGroup.h"

#include <QDialog>
#include <QHash>
#include <QImage>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace store {
class Tdm;
}
namespace ui::common {
class DataGrid;
class KeyPagedModel;
}  // namespace ui::common

namespace catalogue {

// "Tabela de Similaridade": the products of one similar group, deleted ones too, with the
// details and the picture of the highlighted one.
class Tfrmsimilar : public QDialog {
    Q_OBJECT
public:
    // The group of a similar code, as the product look-ups name it.
    Tfrmsimilar(store::Tdm& dm, const QString& similar, QWidget* parent = nullptr);
    ~Tfrmsimilar() override;

    // Shows the window modally: the chosen product's code; nothing when cancelled or when
    // the product chosen is deleted.
    std::optional<int> escolhe();
    std::optional<int> escolhido() const { return escolhido_; }


protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void bindKeys();

    void abre();
    void showProductRow();
    QSqlRecord currentProduct() const;

    void pickProduct();
    void cancela();
    void enlargePicture();

    store::Tdm& dm_;
    SimilarGroup grupo_;
    std::optional<int> escolhido_;
    QImage imagem_;

    ui::common::KeyPagedModel* similares_;
    ui::common::DataGrid* dbgridmaterial_;
    QHash<QString, QLineEdit*> campos_;
    QPlainTextEdit* aplicacao_;
    QLabel* foto_;
    QPushButton* btampliar_;
    QPushButton* btok_;
    QPushButton* btvolta_;
};

}  // namespace catalogue
