#include "store/services/ServiceKeys.h"

#include "store/services/ServiceSettings.h"

#include <QRegularExpression>
#include <QSettings>

namespace store::services {

namespace {
const QStringList hostKeys{QStringLiteral("site"), QStringLiteral("upload"), QStringLiteral("webservice")};
}  // namespace

QList<QPair<QString, QString>> serviceKeys(const QString& workingFolder)
{
    const ServiceSettings s = ServiceSettings::read(workingFolder);
    return {{QStringLiteral("site"), s.site},
            {QStringLiteral("upload"), s.upload},
            {QStringLiteral("webservice"), s.webservice},
            {QStringLiteral("chave"), s.textochave},
            {QStringLiteral("porta_relay"), QString::number(s.portaRelay)}};
}

QString servicoValueProblem(const QString& chave, const QString& value)
{
    if (hostKeys.contains(chave)) {
        static const QRegularExpression host(QStringLiteral("^[A-Za-z0-9.:/_-]*$"));
        return host.match(value).hasMatch() ? QString()
                                            : QStringLiteral("servicos.%1 aceita um endereço sem espaços").arg(chave);
    }
    if (chave == QLatin1String("chave")) {
        static const QRegularExpression letters(QStringLiteral("^([A-Za-z]{5})?$"));
        return letters.match(value).hasMatch() ? QString() : QStringLiteral("servicos.chave aceita cinco letras");
    }
    if (chave == QLatin1String("porta_relay")) {
        bool ok = false;
        const int port = value.toInt(&ok);
        return ok && port > 0 && port < 65536 ? QString()
                                              : QStringLiteral("servicos.porta_relay aceita uma porta de 1 a 65535");
    }
    return QStringLiteral("configuração desconhecida: servicos.%1").arg(chave);
}

bool writeServices(const QString& workingFolder, const QList<QPair<QString, QString>>& values)
{
    QSettings ini(servicesFile(workingFolder), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("servicos"));
    for (const auto& [chave, value] : values)
        ini.setValue(chave, value);
    ini.endGroup();
    ini.sync();
    return ini.status() == QSettings::NoError;
}

}  // namespace store::services
