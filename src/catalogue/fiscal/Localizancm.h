#pragma once

#include <QSqlRecord>
#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace catalogue {

// The fiscal classification (table cf) of exactly this NCM code; nothing when there is none.
std::optional<QSqlRecord> localizancm(store::Database& banco, const QString& ncm);

}  // namespace catalogue
