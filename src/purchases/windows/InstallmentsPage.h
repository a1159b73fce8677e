#pragma once

#include "purchases/windows/PurchaseWindowHooks.h"

#include <QWidget>

class QPushButton;
class QTabWidget;

namespace store {
class Database;
}
namespace ui::common {
class DataGrid;
class PagedQueryModel;
}  // namespace ui::common

namespace purchases {

// The page "Pagamentos" of the main window: the current purchase's installments.
class InstallmentsPage : public QWidget {
    Q_OBJECT
public:
    InstallmentsPage(store::Database& banco, const PurchaseWindowHooks& hooks, QWidget* parent = nullptr);

    // The installments of purchase `numero`; 0 shows none.
    void mostra(int numero);
    void recarrega();
    // Shows "&Parcelamento" with the focus on the grid.
    void focaParcelas();
    void showFirstPage();

    ui::common::DataGrid* dbgridpgto() const { return dbgridpgto_; }
    ui::common::PagedQueryModel* model() const { return model_; }
    QTabWidget* pgcpgto() const { return pgcpgto_; }
    QPushButton* btnovaparcela() const { return btnovaparcela_; }
    QPushButton* btalteraparcela() const { return btalteraparcela_; }
    QPushButton* btapagaparcela() const { return btapagaparcela_; }
    QPushButton* btparcelar() const { return btparcelar_; }

    // The editor creates a new installment instead of changing the selected one.
    bool novaparcela = false;

signals:
    // Esc in the grid: back to the purchases.
    void voltar();

private:
    // Runs the page's operation, then shows the installments as they are now.
    void executa(const std::function<void()>& acao);
    void novo();
    void altera();
    void apaga();
    void parcela();

    const PurchaseWindowHooks& hooks_;
    int numero_ = 0;
    ui::common::PagedQueryModel* model_;
    ui::common::DataGrid* dbgridpgto_;
    QTabWidget* pgcpgto_;
    QPushButton* btnovaparcela_;
    QPushButton* btalteraparcela_;
    QPushButton* btapagaparcela_;
    QPushButton* btparcelar_;
};

}  // namespace purchases
