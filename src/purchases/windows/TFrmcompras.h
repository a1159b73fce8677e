#pragma once

#include "purchases/lists/PostedPurchases.h"

#include <QDialog>
#include <QSqlRecord>

#include <functional>
#include <memory>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace store {
class Tdm;
}
namespace ui::common {
class DataGrid;
class KeyPagedModel;
class PagedQueryModel;
}  // namespace ui::common

namespace purchases {

class SignatureLabel;

struct MainWindowServices;

// "Compras lançadas": the posted purchases of a period under the user's filters, with
// their sums; from here a purchase is seen, printed, reversed, and express purchases are
// marked on this workstation and billed together into payables.
class TFrmcompras : public QDialog {
    Q_OBJECT
public:
    TFrmcompras(store::Tdm& dm, MainWindowServices& services, QWidget* parent = nullptr);
    ~TFrmcompras() override;

    bool entrou() const { return entrou_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    void bindKeys();
    QWidget* filtros();
    QWidget* somas();
    QWidget* botoes();

    lists::PurchasesFilter filtro() const;
    void fixDates();
    void currentMonth();
    void limpar();
    void aplicar();
    void sumMarked();
    void rereadAtRow();
    void purchaseChanged(int row);
    QSqlRecord shownPurchase() const;
    int currentNumber() const;
    void recusa(const QString& motivo);
    // Runs `acao` on the current purchase, when the program has it; with none, `semCompra`.

    void fornecedor();
    void findSupplier();
    void showSupplier(int codigo);
    void checkSupplier();
    void abrir();
    void listagem();
    void imprimir();
    void danfe();
    void xml();
    void estornar();
    void faturar();
    void marca();
    void markAll();
    void unmarkAll();

    store::Tdm& dm_;
    MainWindowServices& services_;
    const QString terminal_;
    bool entrou_ = false;
    // The code the supplier field shows once looked up; other text there is looked up first.
    QString fornecedor_;
    std::unique_ptr<lists::PostedPurchaseList> lista_;

    ui::common::KeyPagedModel* compras_;
    ui::common::PagedQueryModel* itens_;
    ui::common::DataGrid* dbgridcompras_;
    ui::common::DataGrid* dbgriddetalhesprodnf_;
    SignatureLabel* lblassinatura_;

    QLineEdit* edtdti_;
    QLineEdit* edtdtf_;
    QLineEdit* edtcodigo_;
    QPushButton* btbuscacli_;
    QLineEdit* edtnome_;
    QGroupBox* rgtributado_;
    QGroupBox* rgfinanceiro_;
    QButtonGroup* tributado_;
    QButtonGroup* financeiro_;
    QPushButton* btaplicar_;
    QPushButton* btlimpar_;
    QList<QLineEdit*> somas_;
    QLineEdit* edtmarcados_;

    QPushButton* btabrir_;
    QPushButton* btimprimir_;
    QPushButton* btoc_;
    QPushButton* btdanfe_;
    QPushButton* btxml_;
    QPushButton* btestorna_;
    QPushButton* btfechar_;
    QPushButton* btmarca_;
    QPushButton* btmarcatudo_;
    QPushButton* btdesmarcatudo_;
    QPushButton* btvolta_;
};

}  // namespace purchases
