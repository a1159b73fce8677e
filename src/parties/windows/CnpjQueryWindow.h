#pragma once

#include "parties/services/Records.h"

#include <QDialog>
#include <QHash>

class QFormLayout;
class QLayout;
class QLineEdit;
class QPushButton;

namespace parties {

// What the two CNPJ query windows share: read-only result fields, which a new CNPJ or a
// failed query empties, and the "Consultar", "Confirmar" and "ESC - Cancelar" buttons.
class CnpjQueryWindow : public QDialog {
    Q_OBJECT
public:
    // However the window is closed without "Confirmar" (the title bar's button too), no
    // result is handed back.
    void reject() override;

protected:
    // `chave`: the result that tells a query was made ("Nome", "Razão Social").
    CnpjQueryWindow(const QString& caption, const char* chave, QWidget* parent);

    // A result field named "edt" + nome, added to `form` under its caption.
    QLineEdit* resultado(QFormLayout* form, const char* nome, const QString& rotulo, int limite = 32767);
    QString valor(const char* nome) const;
    void poe(const char* nome, const QString& valor);
    virtual void clearResults();
    // The results both windows have by the same names: trade name and address.
    void copyAddress(services::TCadastro_cliente& c) const;
    // The window's whole layout: its entry fields, its results, the buttons.
    void monta(QLayout* entrada, QLayout* resultados);
    // Enter in `ultimo` queries; Escape anywhere cancels; editing `campo` empties the results.
    void wireKeys(QWidget* primeiro, QWidget* ultimo);
    void clearOnEdit(QLineEdit* campo);

    virtual void consultar() = 0;
    virtual void cancelar();
    // The query was never made: where the focus goes after the message.
    virtual void semConsulta() {}

private:
    void confirmar();

    const char* chave_;
    QHash<QString, QLineEdit*> resultados_;
    QPushButton* btconsultar_;
    QPushButton* btconfirmar_;
    QPushButton* btcancelar_;
};

}  // namespace parties
