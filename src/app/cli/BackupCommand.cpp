#include "app/cli/Command.h"

#include "store/backup/StoreBackup.h"
#include "store/session/Tdm.h"

#include <QFileInfo>

namespace {

// A copy of the running store into a new or empty folder.
int backup(cli::Context& c)
{
    if (c.args.size() != 1) {
        c.err << "backup: use backup DESTINO\n";
        return cli::UsageError;
    }
    const QString destino = QFileInfo(c.args.first()).absoluteFilePath();
    store::Tdm dm(c.workdir);
    store::makeBackup(dm, destino);
    c.out << destino << "\n";
    return cli::Success;
}

const cli::Registration registration(QStringLiteral("backup"), QStringLiteral("backup DESTINO"), backup);

}  // namespace
