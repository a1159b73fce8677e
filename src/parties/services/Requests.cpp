#include "parties/services/Requests.h"

#include "store/documents/StateRegistration.h"
#include "store/net/Tags.h"

namespace parties::services::requests {

using store::net::xmlElement;

namespace {
QString webRequest(const QString& chave, const char* tpreq, const QString& fields)
{
    return QStringLiteral("<tvx><req>") + xmlElement("chave", chave) + xmlElement("tpreq", QLatin1String(tpreq)) + fields
        + QStringLiteral("</req></tvx>");
}
}  // namespace

QString part(const QString& chave, const QString& cnpj)
{
    return webRequest(chave, "PART", xmlElement("cnpj", cnpj));
}

QString cadpart(const QString& chave, const TCadastro_cliente& c)
{
    return webRequest(chave, "CADPART",
                      xmlElement("cnpj", c.cnpj) + xmlElement("xNome", c.nome) + xmlElement("xFant", c.fantasia)
                          + xmlElement("xLgr", c.endereco) + xmlElement("nro", c.numero) + xmlElement("xCpl", c.complemento)
                          + xmlElement("xBairro", c.bairro) + xmlElement("xMun", c.cidade) + xmlElement("UF", c.uf)
                          + xmlElement("CEP", c.cep) + xmlElement("fone", c.fone) + xmlElement("IE", c.ie));
}

QString prod(const QString& chave, const QString& barra)
{
    return webRequest(chave, "PROD", xmlElement("barra", barra) + xmlElement("ncm", QStringLiteral("False")));
}

QString cep(const QString& chave, const QString& cep, const QString& uf)
{
    // Only the upper-case abbreviations count, as the service lists them.
    const bool state = store::documents::validUf(uf) && uf == uf.toUpper();
    return webRequest(chave, "CEP", xmlElement("cep", cep) + (state ? xmlElement("uf", uf) : QString()));
}

}  // namespace parties::services::requests
