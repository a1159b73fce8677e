#pragma once

namespace store {

class Database;

// Creates every table of the shared database, plus textsearch() on a server, unless the
// database already holds the suite's tables (an existing store is never altered).
// Returns true when it created them.
bool createSharedSchema(Database& banco);
// On a server: gives textsearch() and the search index's functions of an older store
// their schema-qualified form, so that index maintenance and restores find them.
void mendServerFunctions(Database& banco);
// Gives a store made before it the index of unique access keys, unless two of its purchases
// already share a key (then it stays as it is and keeps working). True when the index is
// there afterwards; any failure is ignored.
bool addUniqueKeyIndex(Database& banco);
// Gives the label elements of a store made before it the column that keeps their stored
// order (`etiq1.item`), numbered as the rows are held now. Failures are ignored.
void addLabelElementOrder(Database& banco);
// Gives the label-sheet models of a store made before them their printer offsets
// (`modetq.deslocamento_horizontal`, `deslocamento_vertical`). Failures are ignored.
void addSheetOffsets(Database& banco);
// Gives a store made before it the table of wrong sign-ins. Failures are ignored: the
// sign-in then counts them in the program's memory.
void addSignInFailures(Database& banco);
// Adds to a store made before them the indexes newer stores are made with: the unique
// access keys (as above), the label elements' order and the product list's order, and the
// table of wrong sign-ins.
// Failures are ignored.
void addNewerIndexes(Database& banco);
// The workstation's own tables.
bool createLocalSchema(Database& dblocal);

}  // namespace store
