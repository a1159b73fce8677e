/*
 * Parses the SOAP answer of the registry query in one streaming pass, keeping a stack of open
 * element names as the path. The path decides where each text run goes: into fault text, into the
 * infCons status and reason, or into the current infCad entry's fields by leaf tag. Faults, parse
 * errors and a missing retConsCad become QueryError only after the pass, in that order, so a
 * fault's text is reported even when the XML after it is broken.
 */
#include "parties/queries/RetConsCad.h"

#include "parties/queries/QueryError.h"

#include <QStringList>
#include <QXmlStreamReader>

namespace parties::queries {

namespace {

// What a SOAP 1.2 (Reason/Text) or 1.1 (faultstring) fault says.
bool textoDeFalha(const QStringList& caminho)
{
    // Only local names are kept in the path, so a Fault under any namespace prefix counts, at any
    // depth.
    if (!caminho.contains(QLatin1String("Fault")))
        return false;
    // value() returns an empty string when the path has a single element, so a lone Text never
    // reads out of range.
    return caminho.last() == QLatin1String("faultstring")
        || (caminho.last() == QLatin1String("Text") && caminho.value(caminho.size() - 2) == QLatin1String("Reason"));
}

}  // namespace

RetConsCad readRetConsCad(const QByteArray& resposta)
{
    RetConsCad r;
    QXmlStreamReader xml(resposta);
    QStringList caminho;
    bool achouRet = false;
    bool falha = false;
    QString textoFalha;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            // Local name only: soap:Fault and Fault end up as the same path entry.
            caminho << xml.name().toString();
            const QString& nome = caminho.last();
            if (nome == QLatin1String("retConsCad"))
                achouRet = true;
            else if (nome == QLatin1String("Fault"))
                falha = true;
            else if (nome == QLatin1String("infCad") && caminho.contains(QLatin1String("retConsCad")))
                r.cadastros.append(InfCad{});
            break;
        }
        case QXmlStreamReader::EndElement:
            caminho.removeLast();
            break;
        case QXmlStreamReader::Characters: {
            if (caminho.isEmpty() || xml.isWhitespace())
                break;
            const QString& nome = caminho.last();
            // Empty for a one-element path, through QStringList::value.
            const QString pai = caminho.value(caminho.size() - 2);
            if (textoDeFalha(caminho))
                textoFalha += xml.text();
            else if (pai == QLatin1String("infCons") && nome == QLatin1String("cStat"))
                r.cStat = xml.text().toInt();
            else if (pai == QLatin1String("infCons") && nome == QLatin1String("xMotivo"))
                r.xMotivo += xml.text();
            else if (caminho.contains(QLatin1String("infCad")) && !r.cadastros.isEmpty())
                r.cadastros.last().campos[nome] += xml.text();
            break;
        }
        default:
            break;
        }
    }
    // Checked before the parse error, so a fault's own text wins over a complaint about malformed
    // XML.
    if (falha)
        throw QueryError(textoFalha.trimmed().isEmpty() ? QStringLiteral("A SEFAZ recusou a consulta (SOAP Fault).")
                                                       : textoFalha.trimmed());
    if (xml.hasError())
        throw QueryError(QStringLiteral("Resposta inválida da SEFAZ: %1").arg(xml.errorString()));
    // An answer that parsed as XML but never opened retConsCad.
    if (!achouRet)
        throw QueryError(QStringLiteral("Resposta inválida da SEFAZ: sem retConsCad."));
    return r;
}

}  // namespace parties::queries
