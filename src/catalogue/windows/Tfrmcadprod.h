#pragma once

#include "catalogue/fiscal/Buscacest.h"
#include "catalogue/registration/ProductEntry.h"
#include "catalogue/windows/ProductWindowServices.h"

#include <QDialog>
#include <QHash>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace intake {
struct FoundProduct;
}
namespace store {
class Tdm;
}

namespace catalogue {

// "Cadastro de Produtos": a new product (`novo`), a copy of product `codigo` (`novo` and
// `clone`) or product `codigo` changed, every stored column of it, kept consistent as the
// user moves between fields, and stored through the product storage.
class Tfrmcadprod : public QDialog {
    Q_OBJECT
public:
    Tfrmcadprod(store::Tdm& dm, ProductWindowServices services, bool novo, bool clone, int codigo = 0,
                QWidget* parent = nullptr);
    ~Tfrmcadprod() override;

    // Shows the window modally: the stored product's code, nothing when closed unsaved.
    std::optional<int> cadastra();
    std::optional<int> salvo() const { return salvo_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildFields();
    void buildLayout();
    void bindKeys();
    void bindLeaving();
    QLineEdit* campo(const QString& name) const;

    void abre();
    ProductEntry entrada() const;
    void mostra(const ProductEntry& e);
    bool aplica(void (*regra)(ProductEntry&));
    void carrega(int codigo);
    void descriptionFocus();
    std::optional<int> escolhe(const intake::FoundProduct& found);

    void checkDuplicate();
    void procura();
    void fillOnline(const QString& barra);
    void localizaNcm();
    void takeNcm(const QString& ncm);
    CestChooser cestChooser();
    void findCf();
    void buscaCest();
    void findAnp();
    void editNcm();
    void typedGroup();
    void typedLine();
    void buscaGrupo();
    void showGroup(const QString& codigo);
    void enterScale();
    void clona();
    void historico();
    void salva();

    store::Tdm& dm_;
    ProductWindowServices services_;
    bool novo_;
    bool clone_;
    int codigo_;
    bool aberto_ = false;
    std::optional<double> qtdeLida_;
    QHash<QString, double> numerosLidos_;  // the stored numbers the fields were filled from
    std::optional<MarginBasis> margemBase_;
    std::optional<int> salvo_;

    QHash<QString, QLineEdit*> campos_;
    QLineEdit* edtcodigo_;
    QCheckBox* cbbalanca_;
    QComboBox* cborigem_;
    QPlainTextEdit* edtobs_;
    QWidget* pncomplementos_;
    QLabel* lbcomplemento1_;
    QLabel* lbcomplemento2_;
    QPushButton* btsalvar_;
    QPushButton* btvolta_;
    QPushButton* btclonar_;
    QPushButton* bthistorico_;
    QPushButton* btbuscaprod_;
    QPushButton* btbuscagrupo_;
    QPushButton* btbuscacf_;
    QPushButton* btedtncm_;
    QPushButton* btbuscacest_;
    QPushButton* btbuscaanp_;
};

}  // namespace catalogue
