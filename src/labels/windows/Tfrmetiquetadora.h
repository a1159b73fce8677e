#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace store {
class StoreError;
class Tdm;
}

namespace labels {

// "Configuração da etiquetadora": prints a product's thermal labels with the chosen model
// on the chosen queue, or one label for every product, and keeps both choices in
// "configetq.xml". Beside the models it shows the chosen model's label as the printer will
// print it. Below, whether this workstation prints DANFEs on the label printer, and with
// which model (kept in the workstation's settings as it changes).
class Tfrmetiquetadora : public QDialog {
    Q_OBJECT
public:
    Tfrmetiquetadora(store::Tdm& dm, int produto, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildLayout();
    void bindKeys();
    void focusQuantity();

    void ativa();
    // The chosen model's code; 0 when none is selected.
    int chosenModel() const;
    void saveSettings();
    void imprimir();
    void printWholeCatalogueLabels();
    void escolheImpressora();
    void printerNotFound(const store::StoreError& e);
    void wholeCatalogueSheet();
    // The chosen model's label for the product, as the printer will print it.
    void showPreview();
    // The workstation's "DANFE na etiquetadora" setting, shown and kept as it changes.
    void showDanfeSetting();
    void saveDanfeSetting();

    store::Tdm& dm_;
    int produto_;
    QListWidget* lbmodelos_;
    QLabel* previa_;
    QLabel* medidas_;
    QLineEdit* edtqtde_;
    QLineEdit* edtimpressora_;
    QPushButton* btimpressoras_;
    QPushButton* btimprimir_;
    QPushButton* bttodocadastro_;
    QPushButton* btgraficastodos_;
    QPushButton* btgraficas_;
    QPushButton* btcancelar_;
    QCheckBox* chkdanfe_;
    QComboBox* cbdanfemodelo_;
};

}  // namespace labels
