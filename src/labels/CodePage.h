#pragma once

#include <QByteArray>
#include <QString>

namespace labels {

// The bytes of a text in a label model's code page (`ETQ_PaginaDeCodigo`: 0 none, 1 437,
// 2 850, 3 852, 4 860, 5 1250, 6 1252). "None" and the script stream use Windows-1252, the
// ANSI page of a Brazilian workstation. A character the page lacks becomes "?".
QByteArray inCodePage(const QString& text, int paginaDeCodigo);
// The printer's number for that page (437, 850, ...), 0 for none.
int pageNo(int paginaDeCodigo);

}  // namespace labels
