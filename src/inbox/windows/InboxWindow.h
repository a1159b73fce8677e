#pragma once

#include "inbox/windows/InboxServices.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace store {
class Database;
}
namespace ui::common {
class DataGrid;
class PagedQueryModel;
}  // namespace ui::common

namespace inbox {

// "Consulta NF-e da Sefaz": the store's fiscal inbox. The documents the distribution service
// brought, narrowed by state and issue period; Enter shows one; keys send the recipient's
// events on it and import its full invoice; the service is asked on opening and on F9 when
// its wait is over, and when it may next be asked is shown.
class InboxWindow : public QDialog {
    Q_OBJECT
public:
    InboxWindow(store::Database& banco, InboxServices services, QWidget* parent = nullptr);

    // Asks the service now when its wait is over; otherwise says until when it is not.
    void consulta();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* botao(const char* nome, const QString& caption, void (InboxWindow::*acao)());
    void releia();
    void showNext();
    QString currentKey() const;
    void envia(EventKind tipo);
    void ciencia() { envia(EventKind::Ciencia); }
    void confirmacao() { envia(EventKind::Confirmacao); }
    void desconhecimento() { envia(EventKind::Desconhecimento); }
    void naoRealizada() { envia(EventKind::NaoRealizada); }
    void viewDocument();
    void importa();

    store::Database& banco_;
    InboxServices services_;
    QComboBox* cbsituacao_;
    QLineEdit* edtde_;
    QLineEdit* edtate_;
    ui::common::PagedQueryModel* model_;
    ui::common::DataGrid* grid_;
    QLabel* lbproxima_;
    bool consultouAoAbrir_ = false;
};

}  // namespace inbox
