#pragma once

#include "parties/registry/Salvacli.h"
#include "parties/search/PartyList.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace store {
class Tdm;
}
namespace ui::common {
class DataGrid;
class PagedQueryModel;
}  // namespace ui::common

namespace parties {

// "Pesquisa no Cadastro de Clientes": the parties, narrowed as the user types into the
// grid, in one of three orders, with the filter window and the registration at hand.
// The express purchase, the posted-purchases browser and the payables window open it to
// choose a supplier: set `filtro` and `codigo_cliente_selecionado`, then escolhe().
class Tfrmbuscacli : public QDialog {
    Q_OBJECT
public:
    // `servicos`: where the registration window keeps notes and sends saved parties.
    Tfrmbuscacli(store::Tdm& dm, registry::PartyServices servicos, QWidget* parent = nullptr);
    ~Tfrmbuscacli() override;

    // Applied when the window opens (program SQL text; empty: none).
    QString filtro;
    // The party to stand on when the window opens (0 or less: none).
    int codigo_cliente_selecionado = 0;

    // Whether the user holds an access number (200 to register and edit parties, 100 to
    // delete contacts): the program signs a supervisor in when needed.
    std::function<bool(int acesso)> temacesso;

    // Shows the window modally: the chosen party's code, nothing when the user went back.
    std::optional<int> escolhe();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    void bindKeys();
    QString layoutFile() const;

    void abre();
    void releia(std::optional<int> codigo);
    void searchTextChanged(const QString& texto);
    void showCurrent();
    int currentCode() const;
    void ordena(search::Ordem ordem);

    void chooseSplit();
    void volta();
    void openRegistration(bool novo);
    void openFilter();
    void desfiltra();
    void openWebPage();

    store::Tdm& dm_;
    registry::PartyServices servicos_;
    search::PartyList lista_;
    std::optional<int> escolhido_;

    ui::common::PagedQueryModel* clientes_;
    ui::common::DataGrid* dbgrid_;
    QLineEdit* edtbusca_;
    QHash<QString, QLineEdit*> campos_;
    QRadioButton* rbcodigo_;
    QRadioButton* rbnome_;
    QRadioButton* rbcnpj_;
    QPushButton* btok_;
    QPushButton* btvoltar_;
    QPushButton* btnovo_;
    QPushButton* btaltera_;
    QPushButton* btfiltro_;
    QPushButton* btdesfiltra_;
    QPushButton* btpagina_;
};

}  // namespace parties
