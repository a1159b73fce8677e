#pragma once

#include "catalogue/search/SimilarGroup.h"
#include "purchases/windows/MainWindowServices.h"
#include "store/helpers/Decimal.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSqlRecord;

namespace store {
class Decimal;
class Tdm;
}  // namespace store
namespace ui::common {
class DataGrid;
class KeyPagedModel;
class PagedQueryModel;
}  // namespace ui::common

namespace purchases {

// "Entrada de produtos - Compra expressa": goods entered item by item without an invoice
// file, into an open express purchase of the supplier and document typed.
class Tfrmcompraex : public QDialog {
    Q_OBJECT
public:
    // `edicao`: the open express purchase to show; 0 starts a new one.
    Tfrmcompraex(store::Tdm& dm, const MainWindowServices& services, int edicao, QWidget* parent = nullptr);
    ~Tfrmcompraex() override;

    // Shows the window modally until "ESC - Voltar".
    void mostra();
    // "ESC - Voltar": the note is kept and the item grid's layout saved.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    void bindKeys();
    void ativa();

    void typedSupplier();
    void findSupplier();
    void showSupplier(int codigo);
    void typedDocument();
    void findDocument();
    void abre(int numero);
    void semCompra();
    void typedProduct();
    void findProduct();
    void showProductRow(int codigo);
    void hideSimilars();
    void showLastPurchase(int codigo);

    void saiDe(QLineEdit* campo);
    void lancaItem();
    void clearRow();
    void showTotals();
    void editPurchaseItem();
    void estornaItem();
    void itemLabel();
    void itemButtonRow(bool habilitados);

    store::Decimal valor(QLineEdit* campo, int casas) const;
    int shownItem() const;
    void goToItem(int item);

    store::Tdm& dm_;
    const MainWindowServices& services_;
    int edicao_;
    int numero_ = 0;
    int codigoProduto_ = 0;
    int nroprodUso_ = 0;
    bool edicaoItem_ = false;
    bool ativado_ = false;
    std::optional<store::Decimal> custoAvisado_;  // the price the higher-cost warning was last given for
    catalogue::SimilarGroup grupo_;

    QLineEdit* edtcodigocli_;
    QPushButton* btbuscacli_;
    QLineEdit* edtnome_;
    QLineEdit* edtdocumento_;
    QPushButton* btbuscadoc_;
    QLineEdit* edtdata_;
    QLineEdit* edtvlfrete_;
    QPlainTextEdit* edt_obs_;
    QLineEdit* edtref_;
    QPushButton* btbuscaprod_;
    QLineEdit* edtdescricao_;
    QLineEdit* edtun_;
    QLineEdit* edtqtde_;
    QLineEdit* edtcusto_;
    QLineEdit* edttotal_;
    QLineEdit* edtcustocadastro_;
    QLineEdit* edtultimocusto_;
    QLineEdit* edtdtcompra_;
    QLineEdit* edtestoque_;
    QLineEdit* edtmargem_;
    QLineEdit* edtvendacadastro_;
    QPushButton* btok_;
    QPushButton* btvoltar_;
    ui::common::KeyPagedModel* similares_;
    ui::common::DataGrid* dbgridsimilar_;
    QWidget* pnprodutos_;
    ui::common::PagedQueryModel* itens_;
    ui::common::DataGrid* dbgridprodcompra_;
    QPushButton* btapagaitem_;
    QPushButton* btn_editarproduto_;
    QPushButton* btetiqueta_;
    QLineEdit* edttotalcusto_;
    QLineEdit* edttotalvenda_;
    QLineEdit* edttotallucro_;
};

}  // namespace purchases
