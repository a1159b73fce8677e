#pragma once

#include "support/HttpTestServer.h"

#include <QBuffer>
#include <QImage>

// What the loopback servers of the CNPJ query tests answer.
namespace testsupport {

// A retConsCad in its SOAP envelope; `infCad` empty for an answer without entries.
inline QByteArray retConsCad(int cStat, const QByteArray& xMotivo, const QByteArray& infCad = {})
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<soap:Body><nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/CadConsultaCadastro4\">"
           "<retConsCad versao=\"2.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infCons><verAplic>SP_NFE</verAplic>"
           "<cStat>" + QByteArray::number(cStat) + "</cStat><xMotivo>" + xMotivo + "</xMotivo><UF>SP</UF>"
           "<CNPJ>11222333000181</CNPJ><dhCons>2026-12-14T10:00:00-03:00</dhCons><cUF>35</cUF>" + infCad
           + "</infCons></retConsCad></nfeResultMsg></soap:Body></soap:Envelope>";
}

inline QByteArray umCadastro()
{
    return retConsCad(111, "Consulta cadastro com uma ocorrência",
                      "<infCad><IE>110042490114</IE><CNPJ>11222333000181</CNPJ><UF>SP</UF><cSit>1</cSit>"
                      "<xNome>ACME COMERCIO DE PECAS LTDA</xNome><xFant>ACME PECAS</xFant><ender><xLgr>RUA DAS FLORES</xLgr>"
                      "<nro>120</nro><xCpl>SALA 2</xCpl><xBairro>CENTRO</xBairro><cMun>3550308</cMun>"
                      "<xMun>SAO PAULO</xMun><CEP>01001000</CEP></ender></infCad>");
}

inline QByteArray semCadastro()
{
    return retConsCad(259, "Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF");
}

inline QByteArray falhaSoap()
{
    return "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
           "<soap:Fault><soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code><soap:Reason>"
           "<soap:Text xml:lang=\"pt\">Servidor em manutenção</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>";
}

// The federal CNPJ provider: GET /captcha opens a session (a cookie) with a picture whose
// text is `texto`; POST /consulta answers the company only in that session and for that
// text, else an error of its own.
inline void serveCnpjProvider(HttpTestServer& server, const QByteArray& texto)
{
    server.respond([texto](const HttpTestServer::Request& r) {
        if (r.method == "GET" && r.target.endsWith("/captcha")) {
            QImage figura(120, 40, QImage::Format_RGB32);
            figura.fill(Qt::yellow);
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            figura.save(&buffer, "PNG");
            return HttpTestServer::response(200, "image/png", png, "Set-Cookie: sessao=S42; Path=/\r\n");
        }
        const bool naSessao = r.headers.value("cookie").contains("sessao=S42");
        if (!naSessao || !r.body.contains("captcha=" + texto))
            return HttpTestServer::response(400, "application/json", "{\"erro\":\"Os caracteres da imagem não conferem\"}");
        if (!r.body.contains("cnpj=11222333000181"))
            return HttpTestServer::response(404, "application/json", "{\"erro\":\"CNPJ não encontrado\"}");
        return HttpTestServer::response(
            200, "application/json; charset=utf-8",
            QStringLiteral("{\"tipo\":\"MATRIZ\",\"razao_social\":\"ACME  COMÉRCIO DE PEÇAS LTDA\",\"porte\":\"ME\","
                           "\"abertura\":\"2001-03-15\",\"fantasia\":\"ACME\",\"endereco\":\"R DAS FLORES\",\"numero\":\"120\","
                           "\"complemento\":\"SALA 2\",\"bairro\":\"CENTRO\",\"cidade\":\"SAO PAULO\",\"uf\":\"SP\","
                           "\"cep\":\"01.001-000\",\"situacao\":\"ATIVA\",\"cnae_principal\":\"45.30-7-03 Comércio de peças\","
                           "\"cnae_secundarios\":[\"47.44-0-01 Ferragens\",\"33.14-7-10 Manutenção\"],"
                           "\"email\":\"Compras@Acme.com.br\",\"telefone\":\"(11) 3333-4444\"}")
                .toUtf8());
    });
}

}  // namespace testsupport
