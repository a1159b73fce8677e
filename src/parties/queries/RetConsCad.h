#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace parties::queries {

// One taxpayer of the answer: its leaf fields by tag (IE, IEAtual, xNome, xFant, and the
// address's xLgr, nro, xCpl, xBairro, xMun, CEP …).
struct InfCad {
    QMap<QString, QString> campos;
    QString campo(const char* tag) const { return campos.value(QLatin1String(tag)); }
};

struct RetConsCad {
    int cStat = 0;
    QString xMotivo;
    QList<InfCad> cadastros;
};

// Reads the SOAP answer. Throws QueryError with the fault's text for a SOAP fault, and
// for an answer that is not XML or holds no retConsCad.
RetConsCad readRetConsCad(const QByteArray& resposta);

}  // namespace parties::queries
