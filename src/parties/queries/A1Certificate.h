#pragma once

#include <QSslConfiguration>
#include <QString>

namespace store {
class Prompts;
}

namespace parties::queries {

// The store's A1 certificate, a PKCS#12 file, for the TLS of the taxpayer-registry query.
// Its password is asked the first time it is needed and then held in memory only, for the
// rest of the run; it is never written anywhere.
class A1Certificate {
public:
    // The client TLS settings with the certificate of `arquivo`. Throws QueryError when
    // there is no file, the user gives no password, or the file does not open with it (the
    // password is then forgotten, to be asked again).
    QSslConfiguration configuracao(const QString& arquivo, store::Prompts& prompts);
    // The password of `arquivo`, asked when not yet held, for what the certificate signs.
    // Throws QueryError when the user gives none.
    QString senha(const QString& arquivo, store::Prompts& prompts);
    // A password that did not open the file is asked again next time.
    void forgetPassword();

private:
    QString arquivo_;
    QString senha_;
    bool temSenha_ = false;
};

}  // namespace parties::queries
