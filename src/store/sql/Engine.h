#pragma once

namespace store {

// The two database engines the shared data can live on.
enum class Engine { SQLite, PostgreSQL };

}  // namespace store
