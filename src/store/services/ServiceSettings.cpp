#include "store/services/ServiceSettings.h"

#include <QDir>
#include <QSettings>

namespace store::services {

ServiceSettings ServiceSettings::padrao()
{
    ServiceSettings s;
    s.site = QStringLiteral("www.talvora.com.br");
    s.upload = QStringLiteral("upload.talvora.com.br");
    s.webservice = QStringLiteral("ws.talvora.com.br");
    s.textochave = QStringLiteral("TLVRA");
    return s;
}

QString servicesFile(const QString& workingFolder)
{
    return QDir(workingFolder).filePath(QStringLiteral("servicos.ini"));
}

bool servicesOff(const QString& workingFolder)
{
    QSettings ini(servicesFile(workingFolder), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("servicos"));
    for (const char* key : {"site", "upload", "webservice", "chave"})
        ini.setValue(QLatin1String(key), QString());
    if (!ini.contains(QStringLiteral("porta_relay")))
        ini.setValue(QStringLiteral("porta_relay"), ServiceSettings::padrao().portaRelay);
    ini.endGroup();
    ini.sync();
    return ini.status() == QSettings::NoError;
}

ServiceSettings ServiceSettings::read(const QString& workingFolder)
{
    ServiceSettings s = padrao();
    const QString file = servicesFile(workingFolder);
    if (!QFile::exists(file))
        return s;
    QSettings ini(file, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("servicos"));
    const auto text = [&ini](const char* key, QString& value) {
        if (ini.contains(QLatin1String(key)))
            value = ini.value(QLatin1String(key)).toString().trimmed();
    };
    text("site", s.site);
    text("upload", s.upload);
    text("webservice", s.webservice);
    text("chave", s.textochave);
    bool ok = false;
    const uint port = ini.value(QStringLiteral("porta_relay")).toUInt(&ok);
    if (ok && port > 0 && port < 65536)
        s.portaRelay = quint16(port);
    return s;
}

}  // namespace store::services
