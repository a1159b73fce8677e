#include "inbox/signature/AssinaXml.h"

#include "inbox/signature/XmlSecurity.h"

#include <libxml/tree.h>
#include <libxml/valid.h>
#include <xmlsec/crypto.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>

#include <memory>

namespace inbox {

namespace {

struct DSigContextDeleter {
    void operator()(xmlSecDSigCtx* c) const { xmlSecDSigCtxDestroy(c); }
};

void fail(const char* what)
{
    throw SignatureError(what);
}

xmlNode* signatureTemplate(xmlDoc* doc, const QByteArray& reference)
{
    xmlNode* signature = xmlSecTmplSignatureCreate(doc, xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
    if (!signature)
        fail("Não foi possível preparar a assinatura do documento.");
    xmlNode* ref = xmlSecTmplSignatureAddReference(signature, xmlSecTransformSha1Id, nullptr,
                                                   BAD_CAST reference.constData(), nullptr);
    xmlNode* keyInfo = xmlSecTmplSignatureEnsureKeyInfo(signature, nullptr);
    xmlNode* x509 = keyInfo ? xmlSecTmplKeyInfoAddX509Data(keyInfo) : nullptr;
    if (!ref || !xmlSecTmplReferenceAddTransform(ref, xmlSecTransformEnvelopedId)
        || !xmlSecTmplReferenceAddTransform(ref, xmlSecTransformInclC14NId) || !x509
        || !xmlSecTmplX509DataAddCertificate(x509)) {
        xmlFreeNode(signature);
        fail("Não foi possível preparar a assinatura do documento.");
    }
    return signature;
}

}  // namespace

QByteArray signXml(const QByteArray& xml, const QString& id, const QByteArray& pkcs12, const QString& senha)
{
    XmlDocument doc = parseXml(xml);
    if (!doc)
        fail("O documento a assinar não é um XML válido.");
    registerIds(doc.get());
    const QByteArray idText = id.toUtf8();
    xmlAttr* idAttribute = xmlGetID(doc.get(), BAD_CAST idText.constData());
    if (!idAttribute || !idAttribute->parent)
        fail("O documento a assinar não tem o elemento indicado.");

    xmlNode* signature = signatureTemplate(doc.get(), QByteArray("#") + idText);
    xmlAddNextSibling(idAttribute->parent, signature);

    takeXmlSecurityErrors();
    std::unique_ptr<xmlSecDSigCtx, DSigContextDeleter> context(xmlSecDSigCtxCreate(nullptr));
    if (!context)
        fail("Não foi possível preparar a assinatura do documento.");
    const QByteArray password = senha.toUtf8();
    context->signKey = xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte*>(pkcs12.constData()),
                                                    static_cast<xmlSecSize>(pkcs12.size()), xmlSecKeyDataFormatPkcs12,
                                                    password.constData(), nullptr, nullptr);
    if (!context->signKey)
        fail("Senha incorreta ou certificado digital inválido.");
    if (xmlSecDSigCtxSign(context.get(), signature) < 0)
        fail("Não foi possível assinar o documento com o certificado digital.");

    xmlChar* out = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc.get(), &out, &size, "UTF-8");
    const QByteArray signedXml(reinterpret_cast<const char*>(out), size);
    xmlFree(out);
    return signedXml;
}

}  // namespace inbox
