#pragma once

#include <QByteArray>
#include <QString>

namespace store {
class Tdm;
}

namespace reports::danfe {

// The NF-e kept for a purchase, "xml/compras" + `compra.Arquivo_XML` in the data folder.
struct PurchaseXml {
    bool compra = false;  // the purchase exists
    QByteArray conteudo;  // the kept copy's bytes; empty when it is missing
};

PurchaseXml purchaseXml(store::Tdm& dm, int numero);

// Writes the purchase's kept copy, byte for byte, as the whole of `destino`: the XML is a
// signed legal document and stays as the authority sent it. The refusal's message, or empty.
QString salvaxml(store::Tdm& dm, int numero, const QString& destino);

// The name the save dialog suggests: the invoice's access key with ".xml"; empty when the
// purchase has no key.
QString suggestedName(store::Tdm& dm, int numero);

// A chosen name without the ".xml" extension gets it, so the file opens as what it is.
QString withXmlExtension(const QString& arquivo);

inline const QString semCompraParaSalvar =
    QStringLiteral("Não foi selecionado nenhuma compra para salvar o arquivo XML da NFe !");
inline const QString semXmlParaSalvar = QStringLiteral("Sem documento XML da NFe para salvar !");

}  // namespace reports::danfe
