#include "purchases/lists/InvoiceSignature.h"

#include "store/sql/Database.h"

namespace purchases::lists {

std::optional<inbox::Assinatura> invoiceSignature(store::Database& banco, int numero)
{
    const QVariant v = banco.scalar(QStringLiteral("select assinatura from compraassinatura where numero=?"), {numero});
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    const QString nome = v.toString().trimmed();
    for (const inbox::Assinatura estado :
         {inbox::Assinatura::Confere, inbox::Assinatura::NaoConfere, inbox::Assinatura::Ausente})
        if (nome == inbox::signatureName(estado))
            return estado;
    return std::nullopt;
}

QString invoiceSignatureText(std::optional<inbox::Assinatura> estado)
{
    if (!estado)
        return {};
    switch (*estado) {
    case inbox::Assinatura::Confere:
        return QStringLiteral("Assinatura digital da nota: confere");
    case inbox::Assinatura::NaoConfere:
        return QStringLiteral("Assinatura digital da nota: NÃO CONFERE (o arquivo foi alterado depois de assinado)");
    case inbox::Assinatura::Ausente:
        break;
    }
    return QStringLiteral("Assinatura digital da nota: ausente (a nota não foi assinada pelo emitente)");
}

}  // namespace purchases::lists
