#pragma once

#include <QString>
#include <QStringList>

// The full-text condition textsearch(pattern, text), the same on both engines.
// Every word of the pattern must match some word of the text, letter case and accents
// ignored; "*" or "%" at a word's end means "begins with", "%" at its start "ends with",
// at both ends "contains".
namespace store {

bool textsearch(const QString& pattern, const QString& text);

// Lower case, accents removed: what both sides are compared as.
QString foldForSearch(const QString& text);
QStringList searchWords(const QString& foldedText);

// Statements that define textsearch() on the database server, in `schema` (a quoted
// name). Each function names the others with their schema: index maintenance and a
// restore by pg_dump run with an empty search path.
QStringList textsearchServerFunctions(const QString& schema);

}  // namespace store
