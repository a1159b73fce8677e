#pragma once

#include <QByteArray>
#include <QString>

namespace store {
class Database;
}

namespace inbox {

// The document as the clerk reads it: the inbox's row and the events sent, and, when the
// full invoice is at hand (`xmlCompleto`), its issuer, number, items and total.
QString describeDocument(store::Database& banco, const QString& chave, const QByteArray& xmlCompleto);

}  // namespace inbox
