#include "inbox/signature/XmlSecurity.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/xmlsec.h>

#include <QMutex>
#include <QMutexLocker>

#include <mutex>

namespace inbox {

namespace {

QMutex errorsLock;
QStringList& errors()
{
    static QStringList list;
    return list;
}

void keepXmlSecError(const char*, int, const char*, const char* errorObject, const char* errorSubject, int reason,
                     const char* msg)
{
    const QString text = QStringLiteral("%1 %2 %3 (%4)")
                             .arg(QString::fromUtf8(errorObject ? errorObject : ""),
                                  QString::fromUtf8(errorSubject ? errorSubject : ""),
                                  QString::fromUtf8(msg ? msg : ""))
                             .arg(reason)
                             .simplified();
    QMutexLocker lock(&errorsLock);
    if (errors().size() < 20)
        errors() << text;
}

void ignoreXmlError(void*, const char*, ...) {}

}  // namespace

void initXmlSecurity()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetGenericErrorFunc(nullptr, ignoreXmlError);
        xmlSecErrorsSetCallback(keepXmlSecError);
        if (xmlSecInit() < 0 || xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0)
            keepXmlSecError(nullptr, 0, nullptr, "xmlsec", "init", 0, "initialisation failed");
    });
}

QStringList takeXmlSecurityErrors()
{
    QMutexLocker lock(&errorsLock);
    QStringList out;
    out.swap(errors());
    return out;
}

void XmlDocDeleter::operator()(xmlDoc* doc) const
{
    xmlFreeDoc(doc);
}

XmlDocument parseXml(const QByteArray& xml)
{
    initXmlSecurity();
    return XmlDocument(xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

namespace {

void registerIdsBelow(xmlDoc* doc, xmlNode* node)
{
    for (xmlNode* n = node; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        for (xmlAttr* a = n->properties; a; a = a->next) {
            if (xmlStrEqual(a->name, BAD_CAST "Id")) {
                xmlChar* value = xmlNodeListGetString(doc, a->children, 1);
                if (value && !xmlGetID(doc, value))
                    xmlAddID(nullptr, doc, value, a);
                xmlFree(value);
            }
        }
        registerIdsBelow(doc, n->children);
    }
}

}  // namespace

void registerIds(xmlDoc* doc)
{
    registerIdsBelow(doc, xmlDocGetRootElement(doc));
}

}  // namespace inbox
