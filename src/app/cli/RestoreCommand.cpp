#include "app/cli/Command.h"

#include "store/backup/StoreBackup.h"
#include "store/session/Tdm.h"

#include <QFileInfo>

namespace {

// A backup put into the new store of this working folder.
int restore(cli::Context& c)
{
    if (c.args.size() != 1) {
        c.err << "restore: use restore ORIGEM\n";
        return cli::UsageError;
    }
    const QString origem = QFileInfo(c.args.first()).absoluteFilePath();
    {
        store::Tdm dm(c.workdir);
        store::restoreBackup(dm, origem);
    }
    // Opened again as the program opens it: the server's functions and indexes are mended.
    store::Tdm reopened(c.workdir);
    c.out << origem << "\n";
    return cli::Success;
}

const cli::Registration registration(QStringLiteral("restore"), QStringLiteral("restore ORIGEM"), restore);

}  // namespace
