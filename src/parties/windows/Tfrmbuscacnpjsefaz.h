#pragma once

#include "parties/services/Records.h"

#include <QDialog>
#include <QHash>

class QLineEdit;
class QPushButton;

namespace store {
class Tdm;
}
namespace parties::queries {
class CertificadoA1;
}

namespace parties {

// "Consulta CNPJ na SEFAZ": the state's taxpayer registry for a CNPJ.
class Tfrmbuscacnpjsefaz : public QDialog {
    Q_OBJECT
public:
    Tfrmbuscacnpjsefaz(store::Tdm& dm, queries::CertificadoA1& certificado, QWidget* parent = nullptr);

    // consultacnpjsefaz: shows the window with both fields filled; `consultou` when it
    // closed with a name.
    services::TCadastro_cliente consultacnpjsefaz(const QString& cnpj, const QString& uf);

private:
    QLineEdit* resultado(const char* nome, int limite);
    void buildLayout();
    void bindKeys();
    void consultar();
    void mostra(const services::TCadastro_cliente& c);
    void limpaResultados();
    void confirmar();
    void cancelar();
    services::TCadastro_cliente cadastro() const;

    store::Tdm& dm_;
    queries::CertificadoA1& certificado_;
    QLineEdit* edtcnpj_;
    QLineEdit* edtuf_;
    QHash<QString, QLineEdit*> resultados_;
    QList<QLineEdit*> ordem_;
    QPushButton* btconsultar_;
    QPushButton* btconfirmar_;
    QPushButton* btcancelar_;
};

}  // namespace parties
