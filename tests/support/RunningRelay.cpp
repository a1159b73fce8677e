#include "support/RunningRelay.h"

#include "store/services/ServiceSettings.h"
#include "support/TestStore.h"

#include <QRegularExpression>
#include <QSettings>

#include <sys/resource.h>

namespace testsupport {

RunningRelay::RunningRelay(const QString& data, int descriptors)
{
    if (descriptors > 0)
        process.setChildProcessModifier([descriptors] {
            const rlimit r{rlim_t(descriptors), rlim_t(descriptors)};
            setrlimit(RLIMIT_NOFILE, &r);
        });
    process.start(QStringLiteral(TALVORA_RELAY), {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--bind"),
                                                  QStringLiteral("127.0.0.1"), QStringLiteral("--data"), data});
    // "talvora-relay: servindo DIR em 127.0.0.1:PORT", after the lines of the folders it made.
    while (port == 0 && (process.canReadLine() || process.waitForReadyRead(5000))) {
        if (!process.canReadLine())
            continue;
        const QString line = QString::fromUtf8(process.readLine()).trimmed();
        startLines << line;
        const auto m = QRegularExpression(QStringLiteral(" em 127\\.0\\.0\\.1:(\\d+)$")).match(line);
        if (m.hasMatch())
            port = quint16(m.captured(1).toUInt());
    }
}

RunningRelay::~RunningRelay()
{
    process.terminate();
    process.waitForFinished(5000);
}

store::files::FileAccess RunningRelay::access(const QString& data) const
{
    return store::files::FileAccess{data, true, store::relay::RelayAddress{QStringLiteral("127.0.0.1"), port}};
}

void useRelay(TestStore& store, quint16 port)
{
    store.dm().dblocal().exec(QStringLiteral("update path set hostserver='127.0.0.1'"));
    store.dm().reloadPath();
    QSettings ini(store::services::servicesFile(store.workdir()), QSettings::IniFormat);
    ini.setValue(QStringLiteral("servicos/porta_relay"), port);
}

}  // namespace testsupport
