#pragma once

#include <QByteArray>
#include <QString>

namespace store {
class Tdm;
}

namespace reports::danfe {

// The NF-e kept for a purchase, "xml/compras" + `compra.Arquivo_XML` in the data folder.
struct XmlCompra {
    bool compra = false;  // the purchase exists
    QByteArray conteudo;  // the kept copy's bytes; empty when it is missing
};

XmlCompra xmlCompra(store::Tdm& dm, int numero);

// Writes the purchase's kept copy, byte for byte, as the whole of `destino`: the XML is a
// signed legal document and stays as the authority sent it. The refusal's message, or empty.
QString salvaxml(store::Tdm& dm, int numero, const QString& destino);

inline const QString semCompraParaSalvar =
    QStringLiteral("Não foi selecionado nenhuma compra para salvar o arquivo XML da NFe !");
inline const QString semXmlParaSalvar = QStringLiteral("Sem documento XML da NFe para salvar !");

}  // namespace reports::danfe
