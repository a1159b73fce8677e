#include "inbox/signature/VerificaAssinatura.h"

#include "inbox/signature/SignerCertificate.h"
#include "inbox/signature/XmlSecurity.h"

#include <libxml/tree.h>
#include <xmlsec/keysmngr.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmltree.h>
#include <xmlsec/crypto.h>

#include <memory>

namespace inbox {

namespace {

struct KeysManagerDeleter {
    void operator()(xmlSecKeysMngr* m) const { xmlSecKeysMngrDestroy(m); }
};
struct DSigContextDeleter {
    void operator()(xmlSecDSigCtx* c) const { xmlSecDSigCtxDestroy(c); }
};

bool named(const xmlNode* n, const char* name)
{
    return n && n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST name);
}

xmlNode* childNamed(xmlNode* parent, const char* name)
{
    for (xmlNode* n = parent ? parent->children : nullptr; n; n = n->next)
        if (named(n, name))
            return n;
    return nullptr;
}

xmlNode* findElement(xmlNode* node, const char* name)
{
    for (xmlNode* n = node; n; n = n->next) {
        if (named(n, name))
            return n;
        if (xmlNode* found = findElement(n->children, name))
            return found;
    }
    return nullptr;
}

// The invoice's signature sits in NFe beside infNFe; other documents (events) are signed
// the same way beside their info element, and have one signature of their own.
xmlNode* signatureToCheck(xmlDoc* doc)
{
    xmlNode* root = xmlDocGetRootElement(doc);
    if (xmlNode* nfe = named(root, "NFe") ? root : findElement(root, "NFe"))
        return childNamed(nfe, "Signature");
    return findElement(root, "Signature");
}

QString referenceUri(xmlNode* signature)
{
    xmlNode* reference = childNamed(childNamed(signature, "SignedInfo"), "Reference");
    xmlChar* uri = reference ? xmlGetProp(reference, BAD_CAST "URI") : nullptr;
    const QString text = uri ? QString::fromUtf8(reinterpret_cast<const char*>(uri)) : QString();
    xmlFree(uri);
    return text;
}

// The element the signature must cover: its parent's info element (infNFe, infEvento).
QString expectedReference(xmlNode* signature)
{
    for (xmlNode* n = signature->parent ? signature->parent->children : nullptr; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && xmlStrncmp(n->name, BAD_CAST "inf", 3) == 0) {
            xmlChar* id = xmlGetProp(n, BAD_CAST "Id");
            const QString text = id ? QStringLiteral("#") + QString::fromUtf8(reinterpret_cast<const char*>(id)) : QString();
            xmlFree(id);
            return text;
        }
    }
    return {};
}

QByteArray certificateDer(xmlNode* signature)
{
    xmlNode* x509 = childNamed(childNamed(childNamed(signature, "KeyInfo"), "X509Data"), "X509Certificate");
    xmlChar* text = x509 ? xmlNodeGetContent(x509) : nullptr;
    const QByteArray base64 = text ? QByteArray(reinterpret_cast<const char*>(text)) : QByteArray();
    xmlFree(text);
    return QByteArray::fromBase64(base64.simplified().replace(' ', ""));
}

SignatureCheck naoConfere(SignatureCheck v, const QString& motivo)
{
    v.estado = Assinatura::NaoConfere;
    v.motivo = motivo;
    return v;
}

}  // namespace

SignatureCheck verifySignature(const QByteArray& xml)
{
    SignatureCheck v;
    XmlDocument doc = parseXml(xml);
    if (!doc)
        return naoConfere(v, QStringLiteral("o arquivo não é um XML válido"));
    xmlNode* signature = signatureToCheck(doc.get());
    if (!signature)
        return v;
    const SignerCertificate signer = readSignerCertificate(certificateDer(signature));
    v.cnpj = signer.cnpj;
    v.titular = signer.titular;
    v.validoDe = signer.validoDe;
    v.validoAte = signer.validoAte;

    const QString uri = referenceUri(signature);
    if (uri.isEmpty() || uri != expectedReference(signature))
        return naoConfere(v, QStringLiteral("a assinatura não se refere ao conteúdo do documento (%1)").arg(uri));

    registerIds(doc.get());
    takeXmlSecurityErrors();
    std::unique_ptr<xmlSecKeysMngr, KeysManagerDeleter> keys(xmlSecKeysMngrCreate());
    if (!keys || xmlSecCryptoAppDefaultKeysMngrInit(keys.get()) < 0)
        return naoConfere(v, QStringLiteral("falha ao preparar a verificação"));
    std::unique_ptr<xmlSecDSigCtx, DSigContextDeleter> context(xmlSecDSigCtxCreate(keys.get()));
    if (!context)
        return naoConfere(v, QStringLiteral("falha ao preparar a verificação"));
    // The key is the certificate's the document carries; only references inside the
    // document are followed, never a file or an address.
    context->keyInfoReadCtx.flags |= XMLSEC_KEYINFO_FLAGS_X509DATA_DONT_VERIFY_CERTS;
    context->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
    if (xmlSecDSigCtxVerify(context.get(), signature) < 0) {
        const QStringList errors = takeXmlSecurityErrors();
        return naoConfere(v, errors.isEmpty() ? QStringLiteral("assinatura ilegível") : errors.join(QStringLiteral("; ")));
    }
    if (context->status != xmlSecDSigStatusSucceeded)
        return naoConfere(v, QStringLiteral("o conteúdo foi alterado depois de assinado"));
    v.estado = Assinatura::Confere;
    return v;
}

QString signatureName(Assinatura estado)
{
    switch (estado) {
    case Assinatura::Confere:
        return QStringLiteral("confere");
    case Assinatura::NaoConfere:
        return QStringLiteral("nao-confere");
    case Assinatura::Ausente:
        break;
    }
    return QStringLiteral("ausente");
}

}  // namespace inbox
