#include "parties/services/WebService.h"

#include "parties/services/AccessKey.h"
#include "parties/services/Requests.h"
#include "store/documents/StateRegistration.h"
#include "store/helpers/Text.h"
#include "store/net/Tags.h"
#include "store/net/TextPost.h"

#include <QUrl>

namespace parties::services {

using namespace store::net;

namespace {

QString exchange(const WebService& ws, const QString& texto)
{
    if (!ws.ativo())
        return falha();
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(ws.host);
    url.setPort(ws.port);
    if (!url.isValid())
        return falha();
    return postText(url, texto);
}

QString chave(const WebService& ws)
{
    return chaveacesso(ws.textochave);
}

// Values come back escaped the way they were sent.
QString field(const QString& answer, const char* tag)
{
    return unescapeXml(lertag(QLatin1String(tag), answer));
}

}  // namespace

WebService webService(const QString& host_tvx_ws, const store::services::ServiceSettings& settings)
{
    return WebService{host_tvx_ws, 19007, settings.textochave};
}

TCadastro_cliente consultapart(const WebService& ws, const QString& cnpj)
{
    TCadastro_cliente c;
    if (!ws.ativo())
        return c;
    const QString a = exchange(ws, requests::part(chave(ws), cnpj));
    if (!answerOk(a))
        return c;
    bool number = false;
    c.codigo = field(a, "codigo").trimmed().toInt(&number);
    if (!number)
        c.codigo = 0;
    c.cnpj = field(a, "cnpj");
    c.nome = field(a, "xNome");
    c.fantasia = field(a, "xFant");
    c.endereco = field(a, "xLgr");
    c.numero = field(a, "nro");
    c.complemento = field(a, "xCpl");
    c.bairro = field(a, "xBairro");
    c.cidade = field(a, "xMun");
    c.uf = field(a, "UF");
    c.cep = field(a, "CEP");
    c.fone = field(a, "fone");
    const QString ie = field(a, "IE");
    c.ie = store::documents::checkIe(store::somentenumeros(ie), c.uf).value_or(ie);
    return c;
}

QString cadastrapart(const WebService& ws, const TCadastro_cliente& cliente)
{
    static const QString refused = QStringLiteral("99999");
    if (cliente.cnpj.isEmpty() || !ws.ativo())
        return refused;
    const QString a = exchange(ws, requests::cadpart(chave(ws), cliente));
    return answerOk(a) ? field(a, "codigo") : refused;
}

TCadastro_prod consultaprod(const WebService& ws, const QString& barra)
{
    TCadastro_prod p;
    if (!ws.ativo())
        return p;
    const QString a = exchange(ws, requests::prod(chave(ws), barra));
    if (!answerOk(a))
        return p;
    p.definido = true;
    p.descricao = field(a, "desc");
    p.un = field(a, "un");
    p.barra = field(a, "barra");
    p.marca = field(a, "marca");
    p.ref = field(a, "ref");
    p.ncm = field(a, "ncm");
    p.cest = field(a, "cest");
    return p;
}

TEndereco consultacep(const WebService& ws, const QString& cep, const QString& uf)
{
    TEndereco e;
    if (cep.isEmpty() || !ws.ativo())
        return e;
    const QString a = exchange(ws, requests::cep(chave(ws), cep, uf));
    if (!answerOk(a))
        return e;
    e.definido = true;
    e.logradouro = field(a, "xLgr");
    e.numero = field(a, "nro");
    e.complemento = field(a, "xCpl");
    e.bairro = field(a, "xBairro");
    e.cidade = field(a, "xMun");
    e.uf = field(a, "UF");
    e.cep = field(a, "CEP");
    e.longitude = field(a, "longitude");
    e.latitude = field(a, "latitude");
    return e;
}

}  // namespace parties::services
