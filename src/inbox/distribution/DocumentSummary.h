#pragma once

#include "inbox/distribution/DistributionAnswer.h"
#include "store/helpers/Decimal.h"

#include <QDateTime>
#include <QString>

namespace inbox {

// What a received document is.
enum class DocumentKind { Resumo, Completa, ResumoEvento, Evento, Outro };

// What the inbox keeps of a received document: the invoice it is about and, for an
// invoice, who issued it, when, for how much and its state as the service knows it.
struct DocumentSummary {
    DocumentKind tipo = DocumentKind::Outro;
    QString chave;
    QString cnpjEmitente;  // or CPF
    QString nomeEmitente;
    QDateTime emissao;
    store::Decimal valor;
    // resNFe's cSitNFe: 1 authorised, 2 denied, 3 cancelled; a full invoice's protocol: 100,
    // 150 authorised, 110, 301, 302 denied; 0 unknown.
    int situacao = 0;
    QString tpEvento;  // events only: "110111" cancellation, "210210" …
    int cStatEvento = 0;  // events with their answer (procEventoNFe): 135, 136, 155
};

// Reads a document of a batch by its schema; a document it does not know is Outro.
DocumentSummary summariseDocument(const ReceivedDocument& documento);

}  // namespace inbox
