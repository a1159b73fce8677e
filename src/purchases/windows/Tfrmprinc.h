#pragma once

#include "purchases/windows/MainWindowServices.h"

#include <QMainWindow>
#include <QSqlRecord>

#include <functional>
#include <memory>

class QPushButton;
class QSplitter;
class QTabWidget;
class QTimer;

namespace store {
class Tdm;
}
namespace ui::common {
class DataGrid;
class PagedQueryModel;
}  // namespace ui::common

namespace purchases {

class InstallmentsPage;
class SignatureLabel;
class Tfrm_obs;

// "Talvora": the open purchases, the current one's items and installments, and the
// buttons and keys that start every purchase operation.
class Tfrmprinc : public QMainWindow {
    Q_OBJECT
public:
    Tfrmprinc(store::Tdm& dm, MainWindowServices services, QWidget* parent = nullptr);
    ~Tfrmprinc() override;

    bool entrou() const { return entrou_; }

    // Runs on every activation of the window: the first one checks the servers, signs in
    // and opens the lists; every one imports an invoice left as "compra_ini.xml".
    void formActivate();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The current purchase and item; empty records when there is none.
    QSqlRecord shownPurchase() const;
    QSqlRecord shownItem() const;

    void buildButtons();
    void buildLayout();
    void bindKeys();

    bool firstActivationOf();
    void encerra(const QString& motivo);
    void recusa(const QString& motivo);
    void importPurchaseIni();
    void importa(const QString& arquivo);
    int importanfe(const QString& arquivo);
    QString chooseNfeFile();
    QString initialNfeFolder() const;
    QString layoutFile(const QString& name) const;

    void purchaseChanged(int row);
    void reloadPurchases(int row);
    int rowOfPurchase(int numero) const;
    void reloadItems();
    void executa(const std::function<void()>& acao);
    // Runs `acao` on the current item (its purchase's number and its own), when there is one.
    void noItem(const std::function<void(int numero, int item)>& acao);
    int currentNumber() const;

    void purchasesFocus();
    void itemsFocus();

    // Button handlers.
    void novo();
    void apagar();
    void baixar();
    void postedPurchasesList();
    void expressPurchase(bool nova);
    void associar();
    void desassociar();
    void ajustar();
    void enterItem();
    void historico();
    void etiqueta();
    void labelAll();
    void openLabelPrinter(int codigo);
    void observacao();

    store::Tdm& dm_;
    MainWindowServices services_;
    bool entrou_ = false;
    bool activating_ = false;
    bool activationQueued_ = false;

    ui::common::PagedQueryModel* compras_;
    ui::common::PagedQueryModel* itens_;
    ui::common::DataGrid* dbgridcompra_;
    ui::common::DataGrid* dbgriddetalhesprodnf_;
    QTabWidget* pgcdetalhes_;
    QSplitter* divisor_;
    QWidget* tabSheet1_;
    QWidget* pagamentosPage_;
    InstallmentsPage* pagamentos_;
    Tfrm_obs* frm_obs_;
    QTimer* timer_;
    SignatureLabel* lblassinatura_;

    QList<QPushButton*> botoesCompra_;
    QList<QPushButton*> botoesItem_;
    QList<QPushButton*> todos_;
    QPushButton* btnova_ = nullptr;
    QPushButton* btapaga_ = nullptr;
    QPushButton* btbaixar_ = nullptr;
    QPushButton* btbaixados_ = nullptr;
    QPushButton* btexpressa_ = nullptr;
    QPushButton* btdanfe_ = nullptr;
    QPushButton* btsalvaxml_ = nullptr;
    QPushButton* btconferencia_ = nullptr;
    QPushButton* btn_nvcompraex_ = nullptr;
    QPushButton* btassociar_prod_ = nullptr;
    QPushButton* btdesassociar_prod_ = nullptr;
    QPushButton* bthistoricoprod_ = nullptr;
    QPushButton* btajuste_ = nullptr;
    QPushButton* btetiqueta_ = nullptr;
    QPushButton* SpeedButton1_ = nullptr;
    QPushButton* btn_abre_DFe_ = nullptr;
    QPushButton* btn_obs_ = nullptr;
};

}  // namespace purchases
