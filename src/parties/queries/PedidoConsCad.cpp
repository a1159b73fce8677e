/*
 * Builds the SOAP 1.2 request of the registry query and its Content-Type, shaping both by the
 * service version in ConsCadAddress::servico. A name ending in 2 selects the older layout: a
 * header carrying cUF and the data version, and a SOAP action ending in consultaCadastro2.
 * Otherwise only the body is written and the action ends in consultaCadastro.
 */
#include "parties/queries/PedidoConsCad.h"

#include <QXmlStreamWriter>

namespace parties::queries {

namespace {

const QString soap12 = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
const QString nfe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// For example, servico "CadConsultaCadastro4" gives the nfe namespace plus
// "/wsdl/CadConsultaCadastro4". It serves both as the wrapper elements' namespace and as the base
// of the SOAP action.
QString wsdl(const ConsCadAddress& e)
{
    return nfe + QStringLiteral("/wsdl/") + e.servico;
}

// Only the last character decides, so any service name ending in '2' counts as the older version.
bool antigo(const ConsCadAddress& e)
{
    return e.servico.endsWith(QLatin1Char('2'));
}

}  // namespace

QByteArray envelopeConsCad(const ConsCadAddress& endereco, const QString& uf, const QString& cnpj)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    // Each element declares its own default namespace; those inside take it from it.
    const auto abre = [&xml](const QString& nome, const QString& ns) {
        xml.writeStartElement(nome);
        xml.writeDefaultNamespace(ns);
    };
    // The namespace declared before the Envelope start goes onto that element, giving it and
    // Header and Body the soap12 prefix.
    xml.writeStartDocument();
    xml.writeNamespace(soap12, QStringLiteral("soap12"));
    xml.writeStartElement(soap12, QStringLiteral("Envelope"));
    if (antigo(endereco)) {
        // The older service reads the state and the data version from the header.
        xml.writeStartElement(soap12, QStringLiteral("Header"));
        abre(QStringLiteral("nfeCabecMsg"), wsdl(endereco));
        xml.writeTextElement(QStringLiteral("cUF"), endereco.cUF);
        xml.writeTextElement(QStringLiteral("versaoDados"), QStringLiteral("2.00"));
        // These two ends close nfeCabecMsg and then Header, in that order.
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeStartElement(soap12, QStringLiteral("Body"));
    abre(QStringLiteral("nfeDadosMsg"), wsdl(endereco));
    abre(QStringLiteral("ConsCad"), nfe);
    xml.writeAttribute(QStringLiteral("versao"), QStringLiteral("2.00"));
    xml.writeStartElement(QStringLiteral("infCons"));
    xml.writeTextElement(QStringLiteral("xServ"), QStringLiteral("CONS-CAD"));
    xml.writeTextElement(QStringLiteral("UF"), uf.toUpper());
    // The query takes a CPF too: 11 digits, in its own element.
    xml.writeTextElement(cnpj.size() == 11 ? QStringLiteral("CPF") : QStringLiteral("CNPJ"), cnpj);
    // writeEndDocument closes every element still open (infCons, ConsCad, nfeDadosMsg, Body,
    // Envelope), which is why the body writes no explicit ends.
    xml.writeEndDocument();
    return out;
}

QByteArray tipoConsCad(const ConsCadAddress& endereco)
{
    const QString acao = wsdl(endereco) + (antigo(endereco) ? QStringLiteral("/consultaCadastro2")
                                                           : QStringLiteral("/consultaCadastro"));
    // The action sits in the Content-Type's action parameter, inside double quotes.
    return "application/soap+xml; charset=utf-8; action=\"" + acao.toUtf8() + '"';
}

}  // namespace parties::queries
