#include "parties/queries/A1Certificate.h"

#include "parties/queries/QueryError.h"
#include "store/Prompts.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>

namespace parties::queries {

namespace {

const QString perguntaSenha = QStringLiteral("Senha do certificado digital:");

}  // namespace

QSslConfiguration A1Certificate::configuracao(const QString& arquivo, store::Prompts& prompts)
{
    if (arquivo.trimmed().isEmpty())
        throw QueryError(QStringLiteral("Certificado digital não configurado (Certificado em confnf.xml)."));
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly))
        throw QueryError(QStringLiteral("Não foi possível abrir o certificado digital %1: %2").arg(arquivo, file.errorString()));
    senha(arquivo, prompts);
    QSslKey chave;
    QSslCertificate certificado;
    QList<QSslCertificate> cadeia;
    if (!QSslCertificate::importPkcs12(&file, &chave, &certificado, &cadeia, senha_.toUtf8())) {
        forgetPassword();
        throw QueryError(QStringLiteral("Senha incorreta ou certificado digital inválido: %1").arg(arquivo));
    }
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.setLocalCertificate(certificado);
    c.setPrivateKey(chave);
    c.setLocalCertificateChain(QList<QSslCertificate>{certificado} + cadeia);
    return c;
}

QString A1Certificate::senha(const QString& arquivo, store::Prompts& prompts)
{
    if (arquivo != arquivo_)
        temSenha_ = false;
    if (!temSenha_) {
        const auto senha = prompts.askSecret(perguntaSenha);
        if (!senha)
            throw QueryError(QStringLiteral("Consulta cancelada: a senha do certificado digital não foi informada."));
        arquivo_ = arquivo;
        senha_ = *senha;
        temSenha_ = true;
    }
    return senha_;
}

void A1Certificate::forgetPassword()
{
    temSenha_ = false;
    senha_.clear();
}

}  // namespace parties::queries
