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
// `count` consecutive payables numbers in one transaction; returns the first.
int proximoscr(Database& banco, int count);
double proximomovimento(Database& banco);

}  // namespace store
