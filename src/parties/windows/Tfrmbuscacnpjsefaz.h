#pragma once

#include "parties/windows/CnpjQueryWindow.h"

class QLineEdit;

namespace store {
class Tdm;
}
namespace parties::queries {
class A1Certificate;
}

namespace parties {

// "Consulta CNPJ na SEFAZ": the state's taxpayer registry for a CNPJ.
class Tfrmbuscacnpjsefaz : public CnpjQueryWindow {
    Q_OBJECT
public:
    Tfrmbuscacnpjsefaz(store::Tdm& dm, queries::A1Certificate& certificado, QWidget* parent = nullptr);

    // consultacnpjsefaz: shows the window with both fields filled; `consultou` when it
    // closed with a name.
    services::TCadastro_cliente consultacnpjsefaz(const QString& cnpj, const QString& uf);

protected:
    void showEvent(QShowEvent* event) override;
    void consultar() override;
    void cancelar() override;
    void semConsulta() override;

private:
    void mostra(const services::TCadastro_cliente& c);
    void falhou(const QString& texto);
    services::TCadastro_cliente cadastro() const;

    store::Tdm& dm_;
    queries::A1Certificate& certificado_;
    QLineEdit* edtcnpj_;
    QLineEdit* edtuf_;
};

}  // namespace parties
