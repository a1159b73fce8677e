#pragma once

#include "parties/windows/CnpjQueryWindow.h"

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
struct CnpjCompany;
}  // namespace parties::queries

namespace parties {

// "Consulta CNPJ": the federal CNPJ record, after the user reads a CAPTCHA picture.
class Tfrmconsultacnpjcaptcha : public CnpjQueryWindow {
    Q_OBJECT
public:
    explicit Tfrmconsultacnpjcaptcha(store::Tdm& dm, QWidget* parent = nullptr);
    ~Tfrmconsultacnpjcaptcha() override;

    // consultacnpjrfb: shows the window with the CNPJ; `consultou` when it closed with a
    // company.
    services::TCadastro_cliente consultacnpjrfb(const QString& cnpj);

protected:
    void showEvent(QShowEvent* event) override;
    void consultar() override;
    void clearResults() override;

private:
    void novaCaptcha();
    void mostra(const queries::CnpjCompany& e);
    services::TCadastro_cliente cadastro() const;

    std::unique_ptr<queries::SessaoCnpj> sessao_;
    QLineEdit* edtcnpj_;
    QLabel* imgcaptcha_;
    QLineEdit* edtcaptcha_;
    QListWidget* lstcnaesecundarios_;
    QPushButton* btnovacaptcha_;
};

}  // namespace parties
