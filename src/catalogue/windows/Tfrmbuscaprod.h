#pragma once

#include "catalogue/search/SimilarGroup.h"
#include "catalogue/search/ProductList.h"
#include "catalogue/windows/ProductWindowServices.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

namespace store {
class Tdm;
}
namespace ui::common {
class DataGrid;
class KeyPagedModel;
}  // namespace ui::common

namespace catalogue {

// "Pesquisa de produtos": the products that are not deleted, narrowed as the user types
// into the grids, with the similar group of the highlighted one beside them.
class Tfrmbuscaprod : public QDialog {
    Q_OBJECT
public:
    // The registration window is given `produtos`.
    explicit Tfrmbuscaprod(store::Tdm& dm, ProductWindowServices produtos = {},
                           QWidget* parent = nullptr);
    ~Tfrmbuscaprod() override;

    // An extra condition on the list (program SQL text), kept while nothing is typed.
    void setFiltroprod(const store::sql::Condition& filtroprod);
    // The caller already narrowed the list: the window opens on exactly that filter.
    void setFiltered(const store::sql::Condition& filtro);
    // "Produto da compra": the purchase item being matched.
    void setPurchaseProduct(const QString& ref, const QString& barra, const QString& descricao, const QString& un,
                            double custo);

    // Shows the window modally: the chosen product's code, nothing when cancelled.
    std::optional<int> escolhe();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    void bindKeys();
    QString layoutFile(const QString& name) const;

    void abre();
    void searchChanged(const QString& texto);
    void showSimilars();
    QSqlRecord currentProduct() const;

    void pickProduct();
    void chooseSimilar();
    void cancela();
    void openRegistration(bool novo, bool clone);
    void openHistory();

    store::Tdm& dm_;
    ProductWindowServices cadastro_;
    ProductList lista_;
    SimilarGroup grupo_;
    std::optional<store::sql::Condition> filtroDoChamador_;
    std::optional<int> escolhido_;

    ui::common::KeyPagedModel* produtos_;
    ui::common::KeyPagedModel* similares_;
    ui::common::DataGrid* dbgridrefs_;
    ui::common::DataGrid* dbgridsimilar_;
    QLineEdit* edtbusca_;
    QLineEdit* edtref_;
    QLineEdit* edtbarra_;
    QLineEdit* edtdescricao_;
    QLineEdit* edtun_;
    QLineEdit* edtcusto_;
    QPushButton* btok_;
    QPushButton* btcancela_;
    QPushButton* btnova_;
    QPushButton* btclone_;
    QPushButton* btaltera_;
    QPushButton* bthistorico_;
};

}  // namespace catalogue
