#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <stdexcept>

namespace inbox {

class DistributionAnswerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One docZip of a batch, unpacked: its NSU, the schema it names ("resNFe_v1.01.xsd", …)
// and the document.
struct ReceivedDocument {
    QString nsu;
    QString schema;
    QByteArray xml;
};

// retDistDFeInt: the distribution service's answer to one query.
struct DistributionAnswer {
    int cStat = 0;
    QString xMotivo;
    QDateTime dhResp;
    QString ultNSU;
    QString maxNSU;
    QList<ReceivedDocument> documentos;

    bool nadaNovo() const { return cStat == 137; }
    bool consumoIndevido() const { return cStat == 656; }
};

// Reads the answer, inside its SOAP envelope or bare; each docZip is unpacked. Throws
// DistributionAnswerError, in the program's words, for an answer that is not one, or a
// document that does not unpack: a batch is taken whole or not at all.
DistributionAnswer readDistributionAnswer(const QByteArray& answer);

// The NSU as the service writes it: 15 digits, zeros on the left.
QString nsuText(qint64 nsu);

}  // namespace inbox
