#pragma once

#include <QString>
#include <QStringList>

#include <memory>

typedef struct _xmlDoc xmlDoc;

namespace inbox {

// libxml2 and libxmlsec1 set up once for the process, their messages kept off standard
// error: what went wrong is told in the program's words by the caller.
void initXmlSecurity();

// Errors libxmlsec1 reported since the last call, for the IT person; cleared by reading.
QStringList takeXmlSecurityErrors();

struct XmlDocDeleter {
    void operator()(xmlDoc* doc) const;
};
using XmlDocument = std::unique_ptr<xmlDoc, XmlDocDeleter>;

// Parses without network access and without expanding entities; null when not XML.
XmlDocument parseXml(const QByteArray& xml);

// Declares every attribute named Id as an XML ID, so a signature's "#..." reference finds it.
void registerIds(xmlDoc* doc);

}  // namespace inbox
