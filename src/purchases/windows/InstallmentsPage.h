#pragma once

#include <QSqlRecord>
#include <QWidget>

class QPushButton;
class QTabWidget;

namespace store {
class Tdm;
}
namespace ui::common {
class DataGrid;
class PagedQueryModel;
}  // namespace ui::common

namespace purchases {

class InstallmentEditor;

// The page "Pagamentos" of the main window: the current purchase's installments, listed
// on "&Parcelamento" and edited one at a time on "&Edição da parcela".
class InstallmentsPage : public QWidget {
    Q_OBJECT
public:
    explicit InstallmentsPage(store::Tdm& dm, QWidget* parent = nullptr);

    // The installments of purchase `numero`; 0 shows none.
    void mostra(int numero);
    void recarrega();
    // Shows "&Parcelamento" with the focus on the grid.
    void focusInstallments();
    void showFirstPage();


    // The editor creates a new installment instead of changing the selected one.
    bool novaparcela = false;

signals:
    // Esc in the grid: back to the purchases.
    void voltar();

private:
    void pageChanged(int index);
    void showEditor();
    void positionAt(const QString& id);
    QSqlRecord currentInstallment() const;

    void novo();
    void altera();
    void apaga();
    void parcela();

    store::Tdm& dm_;
    int numero_ = 0;
    ui::common::PagedQueryModel* model_;
    ui::common::DataGrid* dbgridpgto_;
    QTabWidget* pgcpgto_;
    QWidget* tblparcelas_;
    InstallmentEditor* tbsparcela_;
    QPushButton* btnovaparcela_;
    QPushButton* btalteraparcela_;
    QPushButton* btapagaparcela_;
    QPushButton* btparcelar_;
};

}  // namespace purchases
