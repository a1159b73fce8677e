#include "reports/danfe/PurchaseXml.h"

#include "store/files/DataPaths.h"
#include "store/services/ServiceAccess.h"
#include "store/session/Tdm.h"
#include "store/sql/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace reports::danfe {

namespace {

const QString pastaXml = QStringLiteral("xml/compras");

QByteArray copiaGuardada(const store::Tdm& dm, const QString& arquivo)
{
    if (!store::files::validFileName(arquivo))
        return {};
    if (dm.isRemote()) {
        // The relay carries text; the invoice went to it as UTF-8.
        const auto acesso = store::services::fileAccess(dm, store::services::ServiceSettings::read(dm.workingFolder()));
        return store::files::lertexto(acesso, QDir(acesso.pastadados).filePath(pastaXml), arquivo).toUtf8();
    }
    QFile file(QDir(dm.xmlFolder()).filePath(arquivo));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

PurchaseXml purchaseXml(store::Tdm& dm, int numero)
{
    PurchaseXml xml;
    if (numero <= 0)
        return xml;
    const auto rows = dm.banco().rows(QStringLiteral("select Arquivo_XML from compra where numero=?"), {numero});
    if (rows.isEmpty())
        return xml;
    xml.compra = true;
    xml.conteudo = copiaGuardada(dm, rows.first().value(0).toString().trimmed());
    return xml;
}

QString suggestedName(store::Tdm& dm, int numero)
{
    if (numero <= 0)
        return {};
    const auto rows = dm.banco().rows(QStringLiteral("select chave from compra where numero=?"), {numero});
    const QString chave = rows.isEmpty() ? QString() : rows.first().value(0).toString().trimmed();
    // Only a key that is a plain file name; anything else the user types himself.
    return store::files::validFileName(chave + QStringLiteral(".xml")) && !chave.isEmpty()
               ? chave + QStringLiteral(".xml")
               : QString();
}

QString withXmlExtension(const QString& arquivo)
{
    if (arquivo.isEmpty() || QFileInfo(arquivo).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0)
        return arquivo;
    return arquivo + QStringLiteral(".xml");
}

QString salvaxml(store::Tdm& dm, int numero, const QString& destino)
{
    const PurchaseXml xml = purchaseXml(dm, numero);
    if (!xml.compra)
        return semCompraParaSalvar;
    if (xml.conteudo.isEmpty())
        return semXmlParaSalvar;
    QSaveFile file(destino);
    if (!file.open(QIODevice::WriteOnly) || file.write(xml.conteudo) != xml.conteudo.size() || !file.commit())
        return QStringLiteral("Não foi possível gravar %1: %2").arg(destino, file.errorString());
    return {};
}

}  // namespace reports::danfe
