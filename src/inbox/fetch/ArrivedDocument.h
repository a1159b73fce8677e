#pragma once

#include "store/helpers/Decimal.h"

#include <QString>

namespace inbox {

// A document of a batch as the inbox took it: the key it is about and the state the key's
// row has after it.
struct ArrivedDocument {
    QString nsu;
    QString esquema;  // resNFe, procNFe, resEvento, procEventoNFe
    QString chave;
    QString situacao;  // resumo, completa, cancelada, denegada, importada, desconhecida
    QString cnpjEmitente;
    QString nomeEmitente;
    QString emissao;  // as in the XML
    store::Decimal valor;
    QString tpEvento;  // events only
};

}  // namespace inbox
