#pragma once

#include "inbox/events/EnviaEvento.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>

namespace inbox {

// The event's code (tpEvento) and its description as the layout writes it (descEvento).
QString eventCode(EventKind tipo);
QString eventDescription(EventKind tipo);
// Its name as the store's people read it.
QString eventName(EventKind tipo);

// One recipient event, before it is signed: `envEvento` v1.00 for the national
// environment (cOrgao 91). `tpAmb` 1 production, 2 test; `cnpj` the store's, bare.
struct EventRequest {
    int tpAmb = 1;
    QString cnpj;
    QString chave;
    EventKind tipo = EventKind::Ciencia;
    QString justificativa;  // only Operação não Realizada carries one
    QDateTime dhEvento;
    int nSeqEvento = 1;

    // "ID" + tpEvento + chNFe + nSeqEvento in two digits: the infEvento to sign.
    QString id() const;
    QByteArray envEvento(qint64 idLote) const;
};

// The signed envEvento in the SOAP 1.2 envelope of nfeRecepcaoEvento (NFeRecepcaoEvento4).
QByteArray eventReceptionEnvelope(const QByteArray& envEventoAssinado);
QByteArray tipoRecepcaoEvento();
// The national endpoint in production or test; `substituto` (URLRecepcaoEvento) takes its place when set.
QUrl eventReceptionAddress(bool producao, const QString& substituto = {});

}  // namespace inbox
