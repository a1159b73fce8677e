#pragma once

#include "catalogue/search/SimilarGroup.h"
#include "catalogue/windows/ProductWindowServices.h"
#include "purchases/association/AjusteItem.h"

#include <QDialog>
#include <QSet>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace store {
class Tdm;
}
namespace ui::common {
class DataGrid;
class KeyPagedModel;
}  // namespace ui::common

namespace purchases {

// "Ajuste de preço e custo no cadastro de produtos": the cost, margin and sale price that
// posting will write into the item's product, and whether it writes them at all.
class Tfrmajusteprod : public QDialog {
    Q_OBJECT
public:
    // "F8" opens the registration window with `produtos`.
    Tfrmajusteprod(store::Tdm& dm, int numero, int item, catalogue::ProductWindowServices produtos = {},
                   QWidget* parent = nullptr);
    ~Tfrmajusteprod() override;

    // Shows the window modally; true when the user saved. When the item's product cannot
    // be found the user is told and the window does not stay open.
    bool ajusta();
    // Fills the window from the item and its product, as when it opens; false (after the
    // message) when the product cannot be found.
    bool ativa();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildLayout();
    void bindKeys();
    QList<QLineEdit*> editableFields() const;
    // A field showing one of the values, with its decimals.
    struct ValueField {
        QLineEdit* campo;
        Decimal Ajuste::*valor;
        int casas;
    };
    QList<ValueField> camposValor() const;

    void showProductRow(const ItemAdjustment& dados);
    // The values as shown, with what the user typed since read in and the choices as checked.
    Ajuste atuais();
    void mostra(const Ajuste& a);
    void aplica(void (*regra)(Ajuste&));
    void saiDe(QObject* campo);
    void alterna(QCheckBox* caixa);

    void salva();
    void alteraProduto();
    void openHistory();

    store::Tdm& dm_;
    catalogue::ProductWindowServices cadastro_;
    int numero_;
    int item_;
    int codigo_ = 0;
    Ajuste valores_;
    QSet<QLineEdit*> digitados_;  // typed into since the values were last shown
    catalogue::SimilarGroup grupo_;

    QLineEdit* edtcustonfe_;
    QLineEdit* edtfrete_;
    QLineEdit* edtseguro_;
    QLineEdit* edticmsst_;
    QLineEdit* edtipi_;
    QLineEdit* edtdespesas_;
    QLineEdit* edtdesconto_;
    QLineEdit* edttotal_;
    QLineEdit* edtqtde_;
    QLineEdit* edtmargem_;
    QLineEdit* edtvenda_;
    QLineEdit* edtestoque_;
    QLineEdit* edtcustocadastro_;
    QLineEdit* edtprecocadastro_;
    QLineEdit* edtmargemcadastro_;
    QLineEdit* edttotalcustoestoque_;
    QLineEdit* edtnovocusto_;
    QLineEdit* edtnovocustototal_;
    QLineEdit* edtrefprod_;
    QLineEdit* edtdescprod_;
    QLineEdit* edtunprod_;
    QLineEdit* edtmarcaprod_;
    QLineEdit* edtrefnfe_;
    QLineEdit* edtdescnfe_;
    QLineEdit* edtunnfe_;
    QCheckBox* cbcustomedio_;
    QCheckBox* cbmantermargem_;
    QCheckBox* cbatualizar_custo_;
    QCheckBox* cbatualizar_venda_;
    ui::common::KeyPagedModel* similares_;
    ui::common::DataGrid* dbgridsimilar_;
    QPushButton* btsalvar_;
    QPushButton* btcancelar_;
    QPushButton* bthistorico_;
    QPushButton* btaltera_prod_;
};

}  // namespace purchases
