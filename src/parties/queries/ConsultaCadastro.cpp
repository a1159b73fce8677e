/*
 * Runs the state taxpayer-registry query end to end and turns its first result into a registration
 * record. queryRegistry resolves the endpoint, builds the SOAP envelope and Content-Type, sends
 * them through switchSefaz and parses the reply with readRetConsCad, and each of these steps can
 * throw QueryError. firstRegistration then copies the parsed leaf fields onto a
 * services::TCadastro_cliente.
 */
#include "parties/queries/ConsultaCadastro.h"

#include "parties/queries/A1Certificate.h"
#include "parties/queries/ConsCadAddress.h"
#include "parties/queries/PedidoConsCad.h"
#include "parties/queries/QueryError.h"
#include "parties/queries/TrocaSefaz.h"
#include "store/documents/DocumentText.h"

namespace parties::queries {

RetConsCad queryRegistry(const ConfNf& conf, bool producao, A1Certificate& certificado, store::Prompts& prompts,
                            const QString& uf, const QString& cnpj, SecurityProtocol protocolo)
{
    // uf goes to the table lookup as given, so its case does not matter but surrounding spaces
    // make the lookup fail.
    const auto endereco = consCadAddress(uf, producao, conf.urlConsultaCadastro);
    if (!endereco)
        throw QueryError(QStringLiteral("A SEFAZ de %1 não oferece a consulta de cadastro.").arg(uf.toUpper()));
    const store::net::HttpAnswer resposta =
        switchSefaz(conf, certificado, prompts, endereco->url, envelopeConsCad(*endereco, uf, store::documents::bareDocument(cnpj)),
                   tipoConsCad(*endereco), protocolo);
    // A SOAP fault comes with an error status; its text says more than the status.
    return readRetConsCad(resposta.body);
}

services::TCadastro_cliente firstRegistration(const RetConsCad& ret, const QString& uf, const QString& cnpj)
{
    services::TCadastro_cliente c;
    if (ret.cadastros.isEmpty())
        return c;
    const InfCad& i = ret.cadastros.first();
    // consultou depends only on the entry carrying a name; the other fields are filled either way.
    c.consultou = !i.campo("xNome").isEmpty();
    // The caller's text is kept as given, punctuation included, not the number from the answer.
    c.cnpj = cnpj;
    // IEAtual is sent only when the registration number changed; else IE is the current one.
    c.ie = i.campo("IEAtual").isEmpty() ? i.campo("IE") : i.campo("IEAtual");
    c.nome = i.campo("xNome");
    c.fantasia = i.campo("xFant");
    c.endereco = i.campo("xLgr");
    c.numero = i.campo("nro");
    c.complemento = i.campo("xCpl");
    c.bairro = i.campo("xBairro");
    c.cep = i.campo("CEP");
    c.cidade = i.campo("xMun");
    // When the answer omits UF, the queried state is used, upper-cased.
    c.uf = i.campo("UF").isEmpty() ? uf.toUpper() : i.campo("UF");
    return c;
}

}  // namespace parties::queries
