#include "parties/services/Requests.h"

#include "parties/services/Tags.h"
#include "store/documents/StateRegistration.h"

namespace parties::services::requests {

namespace {
QString element(const char* name, const QString& value)
{
    const QString tag = QLatin1String(name);
    return QLatin1Char('<') + tag + QLatin1Char('>') + escapeXml(value) + QStringLiteral("</") + tag
        + QLatin1Char('>');
}

// The body goes out in ASCII: what lies outside it travels as character references, which
// the relay decodes, so a note or an invoice keeps its accents.
QString asciiReferences(const QString& escaped)
{
    QString out;
    out.reserve(escaped.size());
    for (const char32_t code : escaped.toUcs4()) {
        if (code < 0x80)
            out += QChar(char16_t(code));
        else
            out += QStringLiteral("&#%1;").arg(quint32(code));
    }
    return out;
}

QString webRequest(const QString& chave, const char* tpreq, const QString& fields)
{
    return QStringLiteral("<tvx><req>") + element("chave", chave) + element("tpreq", QLatin1String(tpreq)) + fields
        + QStringLiteral("</req></tvx>");
}

QString relayRequest(const char* tpreq, const QString& fields)
{
    return QStringLiteral("<tvx><req>") + element("tpreq", QLatin1String(tpreq)) + fields
        + QStringLiteral("</req></tvx>");
}
}  // namespace

QString part(const QString& chave, const QString& cnpj)
{
    return webRequest(chave, "PART", element("cnpj", cnpj));
}

QString cadpart(const QString& chave, const TCadastro_cliente& c)
{
    return webRequest(chave, "CADPART",
                      element("cnpj", c.cnpj) + element("xNome", c.nome) + element("xFant", c.fantasia)
                          + element("xLgr", c.endereco) + element("nro", c.numero) + element("xCpl", c.complemento)
                          + element("xBairro", c.bairro) + element("xMun", c.cidade) + element("UF", c.uf)
                          + element("CEP", c.cep) + element("fone", c.fone) + element("IE", c.ie));
}

QString prod(const QString& chave, const QString& barra)
{
    return webRequest(chave, "PROD", element("barra", barra) + element("ncm", QStringLiteral("False")));
}

QString cep(const QString& chave, const QString& cep, const QString& uf)
{
    // Only the upper-case abbreviations count, as the service lists them.
    const bool state = store::documents::ufValida(uf) && uf == uf.toUpper();
    return webRequest(chave, "CEP", element("cep", cep) + (state ? element("uf", uf) : QString()));
}

QString ativo()
{
    return relayRequest("ATIVO", {});
}

QString path(const QString& pasta)
{
    return relayRequest("PATH", element("pasta", pasta));
}

QString rectxt(const QString& pasta, const QString& arquivo)
{
    return relayRequest("RECTXT", element("pasta", pasta) + element("arquivo", arquivo));
}

QString envio(const QString& pasta, const QString& arquivo, const QString& texto)
{
    return relayRequest("ENVIO", element("pasta", pasta) + element("arquivo", arquivo)
                                     + QStringLiteral("<texto>") + asciiReferences(escapeXml(texto))
                                     + QStringLiteral("</texto>"));
}

}  // namespace parties::services::requests
