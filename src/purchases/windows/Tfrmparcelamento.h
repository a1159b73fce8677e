#pragma once

#include "purchases/billing/Acerto.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace store {
class Tdm;
}
namespace ui::common {
class DataGrid;
}

namespace purchases {

struct MainWindowServices;
class ProvisionalList;

// "Parcelamento da Compra": the marked express purchases' total split into installments,
// by a payment plan or by hand, then written as payables with "F2 - Finalizar".
class Tfrmparcelamento : public QDialog {
    Q_OBJECT
public:
    // `terminal`: this workstation's name, whose marks the billing removes.
    Tfrmparcelamento(store::Tdm& dm, MainWindowServices& services, const billing::Acerto& acerto, QString terminal,
                     QWidget* parent = nullptr);

    // The installment editor creates a new installment.
    bool novaparcela = false;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildLayout();
    void bindKeys();
    QWidget* listPage();
    QWidget* editPage();

    store::Decimal total() const;
    void recalcula();
    void showList();
    void showEditor();
    int shownRow() const;
    void leaveHeader();
    void leaveInstallment();

    void fornecedor();
    void findSupplier();
    void parcelar();
    void novo();
    void altera();
    void apaga();
    void salva();
    void finaliza();

    store::Tdm& dm_;
    MainWindowServices& services_;
    QList<int> compras_;
    QString terminal_;
    ProvisionalList* lista_;

    QLineEdit* edtvalor_;
    QLineEdit* edtdata_;
    QLineEdit* edtdocumento_;
    QLineEdit* edtcodigocli_;
    QPushButton* btbuscacli_;
    QLineEdit* edtnome_;
    QLineEdit* edtpgto_feito_;
    QLineEdit* edtsaldo_;
    QPlainTextEdit* edtobs_;
    QPushButton* btparcelar_;
    QPushButton* btok_;
    QPushButton* btcancelar_;
    QTabWidget* pgcpgto_;
    QWidget* tblparcelas_;
    QWidget* tbsparcela_;
    ui::common::DataGrid* dbgridpgto_;
    QPushButton* btnovaparcela_;
    QPushButton* btalteraparcela_;
    QPushButton* btapagaparcela_;
    QLineEdit* edtdup_;
    QLineEdit* edtvenc_;
    QLineEdit* edtvlparcela_;
    QPushButton* btsalvaparcela_;
    QPushButton* btvoltaparcela_;
};

}  // namespace purchases
