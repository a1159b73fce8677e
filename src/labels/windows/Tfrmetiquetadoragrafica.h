#pragma once

#include "reports/engine/Layout.h"
#include "reports/sheets/Etiqueta.h"
#include "reports/sheets/Modetq.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace store {
class Tdm;
}

namespace labels {

// "Configuração da etiquetadora" / "Etiquetas de produtos": chooses and makes label-sheet
// models and prints sheets of labels for the product, the selected products or the whole
// catalogue, each starting at the label asked for on a partly used sheet.
class Tfrmetiquetadoragrafica : public QDialog {
    Q_OBJECT
public:
    Tfrmetiquetadoragrafica(store::Tdm& dm, int produto, QList<int> selecionados, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildLayout();
    void bindKeys();
    void loadModels();
    void chooseModel(int posicao);
    void createModel();
    void saveLabelModel();
    reports::Modetq formModel(reports::Modetq base) const;
    // The labels of these products, as many of each as the quantity says.
    void printProducts(const QList<int>& produtos);
    // The chosen model's sheet from the first label asked for; refused without a model.
    reports::Report modelSheet() const;
    static qint64 digitado(const QLineEdit* campo);
    void imprime(const reports::Report& folha, const QList<reports::Etiqueta>& etiquetas);
    void focusQuantity();

    store::Tdm& dm_;
    int produto_;
    QList<int> selecionados_;
    QList<reports::Modetq> modelos_;
    QListWidget* lbmodelos_;
    QLineEdit* edtdescricao_;
    QList<QLineEdit*> numeros_;
    QList<QLineEdit*> deslocamentos_;  // horizontal, vertical
    QLineEdit* edtqtde_;
    QLineEdit* edtinicio_;
    QPushButton* btcriar_;
    QPushButton* btsalvar_;
    QPushButton* btimprimir_;
    QPushButton* btselecionados_;
    QPushButton* bttodos_;
    QPushButton* btcancelar_;
};

}  // namespace labels
