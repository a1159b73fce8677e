#pragma once

namespace store {

class Database;

// Numbers handed out from the `sistema` row. Each call increments and reads in one
// transaction, so no two workstations receive the same number; a number stays consumed
// even when the operation that asked for it is abandoned. An empty counter starts at 0.
int proximocliente(Database& banco);
// Never a number a purchase already holds: numbers written by hand or by an older program
// (which numbered express purchases from the movement counter) are passed over.
int proximacompra(Database& banco);
int proximoproduto(Database& banco);
int proximocr(Database& banco);
// `count` consecutive payables numbers in one transaction; returns the first.
int proximoscr(Database& banco, int count);
double proximomovimento(Database& banco);
// A party registered under a code typed by hand: the party counter moves past it, so
// that proximocliente never hands that code out again. Inside the caller's transaction.
void reservacliente(Database& banco, int codigo);

}  // namespace store
