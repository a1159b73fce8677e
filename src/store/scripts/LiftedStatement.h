#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

namespace store {

// A script statement with its literal values taken out as parameters: statements that
// differ only in their values share one text, which the engine then compiles once.
struct LiftedStatement {
    QString sql;          // the statement with a ? where each literal stood
    QVariantList values;  // the literals, in order: texts, whole numbers, decimals
};

// Nothing when the statement holds something this reading does not know for sure (the
// statement then runs as it stands).
std::optional<LiftedStatement> liftLiterals(const QString& statement);

}  // namespace store
