#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace store {
class Database;
}

namespace catalogue {

struct CestCandidate {
    QString cest;
    QString ncm;
    QString conteudo;
};

// Picks one of several CESTs for an NCM (the CEST search window); nothing when cancelled.
using CestChooser = std::function<std::optional<QString>(const QList<CestCandidate>&)>;

// The CEST of an NCM: the rows of `cest` whose NCM text has the code as a word, trying the
// whole code and then one digit shorter down to four. One row gives its CEST, several are
// handed to `choose`, none gives empty text.
QString buscacest(store::Database& banco, const QString& ncm, const CestChooser& choose);

}  // namespace catalogue
