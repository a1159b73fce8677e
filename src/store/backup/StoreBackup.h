#pragma once

#include <QString>

namespace store {

class Tdm;

// A copy of a store to keep elsewhere: the shared database (SQLite's online backup, or the
// server's pg_dump in its custom format) and the data folder (kept invoices, notes, logs),
// with "talvora-backup.ini" written last to say the copy is whole.
// DESTINO/talvora-backup.ini, DESTINO/banco.db or DESTINO/banco.dump, DESTINO/dados/…
//
// Made while the store is in use: the database is copied first, then the files, so every
// purchase in the copy finds its kept invoice (that is written before the purchase).
// Refuses (StoreError) a destination that is not new or empty, or inside the data folder,
// and a data folder this machine cannot reach; a failed copy leaves the destination empty.
void makeBackup(Tdm& dm, const QString& destino);

// Puts a copy made by makeBackup back into this workstation's store, which must hold no
// purchase, product or party yet (a store just made by `init`, on the same engine).
// The data folder's files first, then the database in one step; when the database cannot
// be restored the files copied are taken away again. Throws StoreError.
void restoreBackup(Tdm& dm, const QString& origem);

inline const QString arquivoManifesto = QStringLiteral("talvora-backup.ini");

}  // namespace store
