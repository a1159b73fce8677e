#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>

#include <optional>

namespace store {
class Database;
}

namespace catalogue {

// The products of one similar group (deleted ones too), in code order, read a page at a
// time by key. A product without a similar code has no group: no rows.
class SimilarGroup {
public:
    SimilarGroup(store::Database& banco, QString colunas) : banco_(banco), colunas_(std::move(colunas)) {}

    void setSimilar(const QString& similar) { similar_ = similar; }
    const QString& similar() const { return similar_; }

    // Up to `limite` rows after the code (from the start without one), or before it,
    // nearest first.
    QList<QSqlRecord> pageAfter(std::optional<int> codigo, int limite) const;
    QList<QSqlRecord> pageBefore(int codigo, int limite) const;

private:
    QList<QSqlRecord> rows(const QString& condition, const QVariantList& valores, const QString& order,
                           int limite) const;

    store::Database& banco_;
    QString colunas_;
    QString similar_;
};

}  // namespace catalogue
