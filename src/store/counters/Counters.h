#pragma once

namespace store {

class Database;

// Numbers handed out from the `sistema` row. Each call increments and reads in one
// transaction, so no two workstations receive the same number; a number stays consumed
// even when the operation that asked for it is abandoned. An empty counter starts at 0.
int proximocliente(Database& banco);
int proximacompra(Database& banco);
int proximoproduto(Database& banco);
int proximocr(Database& banco);
double proximomovimento(Database& banco);

}  // namespace store
