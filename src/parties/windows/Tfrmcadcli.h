/*
 * Declares the dialog that edits one client or supplier record and its contacts, on a registration
 * page and a contacts page held in paginas_. The caller sets novo and codigo before showing it,
 * may assign temacesso, and reads salvou once it closes. Party fields are QLineEdit widgets kept
 * by column name in campos_ and in order in ordem_. The contacts page holds a stacked widget, a
 * paged grid model and its own editors in contato_.
 */
#pragma once

#include "parties/registry/Contatos.h"
#include "parties/registry/PartyRecord.h"
#include "parties/registry/Salvacli.h"
#include "store/sql/Condition.h"

#include <QDialog>
#include <QHash>

#include <functional>

// Forward declarations are enough because the header holds these widgets only through pointers.
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace store {
class Tdm;
}
namespace ui::common {
class DataGrid;
class PagedQueryModel;
}  // namespace ui::common

namespace parties {

// "Cadastro de Cliente / Fornecedor": one party and its contacts.
class Tfrmcadcli : public QDialog {
    Q_OBJECT
public:
    // dm is kept by reference in dm_, so the Tdm must outlive the dialog; servicos is taken by
    // value and stored in servicos_.
    Tfrmcadcli(store::Tdm& dm, registry::PartyServices servicos, QWidget* parent = nullptr);
    ~Tfrmcadcli() override;

    // Set by the caller before showing: a new party, or the party `codigo` to edit.
    bool novo = true;
    int codigo = 0;
    // The party has been saved since the window opened.
    bool salvou = false;
    // Whether the user may delete contacts (access number 100).
    std::function<bool(int acesso)> temacesso;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* campo(const QString& coluna, int limite, bool minusculas = false);
    void buildLayout();
    QWidget* registrationPage();
    QWidget* contactsPage();
    void bindKeys();
    void bindContactKeys();
    QString layoutFile() const;

    void abre();
    void mostra(const registry::PartyRecord& ficha);
    registry::PartyRecord ficha() const;
    QString texto(const QString& coluna) const;
    void poe(const QString& coluna, const QString& valor);
    static QString rotulo(const QString& coluna);
    void warnCuts();

    void lookUpDocument();
    void querySefaz();
    void queryRfb();
    void preenche(const services::TCadastro_cliente& c, const QStringList& colunas);
    void consultaCep();
    void typedCity();
    void chooseCity(const store::sql::Condition& filtro);
    void checkDate();
    void checkDocument();
    void checkStateRegistration();
    void copyEmail();
    void salva();
    bool salvacli();

    void showContacts();
    void novoContato();
    void changeContact();
    void deleteContact();
    void saveContact();
    void backToContacts();
    bool ensureSaved();

    store::Tdm& dm_;
    registry::PartyServices servicos_;
    bool novocontato_ = false;
    // Empty until a contact is stored in it, so any reader has to check has_value first.
    std::optional<registry::Contato> contatoLido_;
    QStringList cortados_;

    // Keyed by column name, the same kind of string that campo, texto and poe take.
    QHash<QString, QLineEdit*> campos_;
    QList<QLineEdit*> ordem_;
    QLineEdit* edtcodigo_;
    QLineEdit* edtdatacadastro_;
    QLineEdit* edtprocura_;
    QCheckBox* cbcliente_;
    QCheckBox* cbfornecedor_;
    QCheckBox* cbalerta_;
    QPlainTextEdit* memoobs_;
    QTabWidget* paginas_;
    QWidget* contatos_;
    QStackedWidget* contatosPilha_;
    ui::common::PagedQueryModel* contatosModelo_;
    ui::common::DataGrid* dbgridcontatos_;
    // Contact editors, keyed by name like campos_ but kept apart from the party's own fields.
    QHash<QString, QLineEdit*> contato_;
    QPushButton* btprocura_;
    QPushButton* btsefaz_;
    QPushButton* btrfb_;
    QPushButton* btcep_;
    QPushButton* btcidade_;
    QPushButton* btsalvar_;
    QPushButton* btnovocontato_;
    QPushButton* btalteracontato_;
    QPushButton* btapagacontato_;
    QPushButton* btsalvacontato_;
    QPushButton* btcancelacontato_;
};

}  // namespace parties
