#include "store/files/KeptFiles.h"

#include <QFile>
#include <QSaveFile>

namespace store {

bool gravaarquivo(const QString& text, const QString& file)
{
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(text.toUtf8());
    return f.commit();
}

QString learquivo(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

namespace kept {

namespace {
QString stamp(const QDateTime& at)
{
    return at.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss"));
}
}  // namespace

QString deletePurchaseLog(int numero, const QDateTime& at)
{
    return QStringLiteral("logs/compra-apagar-%1-%2.txt").arg(numero).arg(stamp(at));
}

QString reversePurchaseLog(int numero, const QDateTime& at)
{
    return QStringLiteral("logs/compra-estornada-%1-%2.txt").arg(numero).arg(stamp(at));
}

QString obsCliente(int codigo) { return QStringLiteral("documentos/obscli_%1.txt").arg(codigo); }
QString obsProduto(int codigo) { return QStringLiteral("documentos/obsprod_%1.txt").arg(codigo); }
QString obsCompra(int numero) { return QStringLiteral("compras/compra_obs_%1.txt").arg(numero); }
QString purchaseXml(const QString& chave) { return QStringLiteral("xml/compras/%1.xml").arg(chave); }

QString deletePurchaseLine(const QString& chave, int numero, const QString& nomequemfez, const QString& computador)
{
    return QStringLiteral("Compra chave de acesso %1 com o numero %2 foi apagada operação efetuada pelo usuario %3 "
                          "a partir do computador= %4")
        .arg(chave, QString::number(numero), nomequemfez, computador);
}

QString reversePurchaseLine(const QString& chave, int numero, const QString& nomequemfez, const QString& computador)
{
    return QStringLiteral("Compra %1 com o numero %2 foi estornada operação efetuada pelo usuario %3 "
                          "a partir do computador= %4")
        .arg(chave, QString::number(numero), nomequemfez, computador);
}

}  // namespace kept

}  // namespace store
