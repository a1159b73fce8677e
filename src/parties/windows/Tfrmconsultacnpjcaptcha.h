#pragma once

#include "parties/services/Records.h"

#include <QDialog>
#include <QHash>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace store {
class Tdm;
}
namespace parties::queries {
class SessaoCnpj;
struct EmpresaCnpj;
}  // namespace parties::queries

namespace parties {

// "Consulta CNPJ": the federal CNPJ record, after the user reads a CAPTCHA picture.
class Tfrmconsultacnpjcaptcha : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmconsultacnpjcaptcha(store::Tdm& dm, QWidget* parent = nullptr);
    ~Tfrmconsultacnpjcaptcha() override;

    // consultacnpjrfb: shows the window with the CNPJ; `consultou` when it closed with a
    // company.
    services::TCadastro_cliente consultacnpjrfb(const QString& cnpj);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* resultado(const char* nome);
    void buildLayout();
    void bindKeys();
    void novaCaptcha();
    void consultar();
    void mostra(const queries::EmpresaCnpj& e);
    void limpaResultados();
    void confirmar();
    void cancelar();
    QString texto(const char* nome) const;
    services::TCadastro_cliente cadastro() const;

    std::unique_ptr<queries::SessaoCnpj> sessao_;
    QLineEdit* edtcnpj_;
    QLabel* imgcaptcha_;
    QLineEdit* edtcaptcha_;
    QHash<QString, QLineEdit*> resultados_;
    QListWidget* lstcnaesecundarios_;
    QPushButton* btnovacaptcha_;
    QPushButton* btconsultar_;
    QPushButton* btconfirmar_;
    QPushButton* btcancelar_;
};

}  // namespace parties
