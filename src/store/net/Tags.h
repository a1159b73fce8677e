#pragma once

#include <QString>

namespace store::net {

// Every character up to the space counts as a blank, at both ends.
QString trimBlanks(const QString& s);

// The text of the first element `tag` in `texto`: between the first "<tag>" and the first
// "</tag>"; empty when either is missing or the closing one comes first. Case-sensitive,
// entities left as they are.
QString lertag(const QString& tag, const QString& texto);

// "&", "<" and ">" as entities, so a value placed between tags cannot end its element
// early or open another.
QString escapeXml(const QString& value);

// <name>value</name>, the value escaped.
QString xmlElement(const char* name, const QString& value);

// Reads the predefined entities and numeric character references back; anything else that
// starts with "&" stays as it is.
QString unescapeXml(const QString& text);

// What every request that could not be sent, or whose answer could not be read, stands for.
QString falha();

// The answer's `status` is "OK".
bool answerOk(const QString& resposta);

}  // namespace store::net
