#include "support/InvoiceText.h"

#include <QFile>
#include <QRegularExpression>

namespace testsupport {

QString nfeFixture(const QString& name)
{
    return QStringLiteral(TALVORA_FIXTURES "/nfe/") + name;
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList elements(const QByteArray& xml, const QString& name)
{
    QStringList found;
    const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(name));
    for (auto it = re.globalMatch(QString::fromUtf8(xml)); it.hasNext();)
        found << it.next().captured(1);
    return found;
}

QString ownKey(const QByteArray& xml)
{
    const QRegularExpression re(QStringLiteral("<infNFe[^>]*Id=\"NFe([0-9A-Z]*)\""));
    return re.match(QString::fromUtf8(xml)).captured(1);
}

QString grouped(const QString& key)
{
    QStringList groups;
    for (int i = 0; i < key.size(); i += 4)
        groups << key.mid(i, 4);
    return groups.join(QLatin1Char(' '));
}

}  // namespace testsupport
