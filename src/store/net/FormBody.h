#pragma once

#include <QByteArray>
#include <QString>

namespace store::net {

// The body of a request text posted as a one-line form: blanks trimmed off both ends,
// every character outside ASCII turned into "?", and, when the text holds "=", what
// follows the first "=" percent-encoded as a parameter value (what precedes it is sent
// as it is).
QByteArray encodeForm(const QString& texto);

// The request text back from such a body: the part after the first "=" percent-decoded.
QString decodeForm(const QByteArray& corpo);

}  // namespace store::net
