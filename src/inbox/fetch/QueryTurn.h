#pragma once

#include <QString>

#include <functional>

namespace store {
class Database;
}

namespace inbox {

// The right to query the distribution service for a CNPJ base, held by one workstation at a
// time in `caixanfensu` (estacao, ocupada_ate): taken by an update that must change exactly
// one row (each stored batch renews it the same way, see keepBatch), given back when the
// holder goes out of scope. A holder that died
// keeps it only until `ocupada_ate`, or not at all when it was a process of this computer
// that no longer runs.
class QueryTurn {
public:
    // How long a turn lasts without a batch stored: longer than any one exchange.
    static constexpr qint64 duracaoMs = 5 * 60 * 1000;

    QueryTurn(store::Database& banco, const QString& cnpjBase, const QString& estacao,
                  std::function<qint64()> agora);
    ~QueryTurn();
    QueryTurn(const QueryTurn&) = delete;
    QueryTurn& operator=(const QueryTurn&) = delete;

    // Takes the turn; false when another holds it (`dono()` says who).
    bool toma();
    const QString& dono() const { return dono_; }

    // This computer and process, as `estacao` is written.
    static QString thisWorkstation();

private:
    bool ownerDied(const QString& dono) const;

    store::Database& banco_;
    QString base_;
    QString estacao_;
    std::function<qint64()> agora_;
    QString dono_;
    bool temVez_ = false;
};

}  // namespace inbox
