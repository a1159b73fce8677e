#pragma once

#include <QDialog>
#include <QHash>

#include <optional>

class QLineEdit;
class QPushButton;

namespace store {
class Tdm;
}

namespace catalogue {

// "Cadastramento de Classificação fiscal": an NCM classification with its ICMS rates for
// each state.
class Tfrmedtcadcf : public QDialog {
    Q_OBJECT
public:
    // A new classification without `codigo`; else the row of `cf` with that number.
    Tfrmedtcadcf(store::Tdm& dm, std::optional<int> codigo, QWidget* parent = nullptr);
    ~Tfrmedtcadcf() override;

    // Shows the window modally: the number of the classification saved, nothing when cancelled.
    std::optional<int> edita();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    void bindKeys();
    void abre();
    void salva();

    store::Tdm& dm_;
    std::optional<int> codigo_;
    std::optional<int> gravado_;
    bool aberto_ = false;
    QLineEdit* edtcf_;
    QLineEdit* edtdescricao_;
    QHash<QString, QLineEdit*> aliquotas_;  // by column of cf
    QPushButton* btsalvar_;
    QPushButton* btcancelar_;
};

}  // namespace catalogue
