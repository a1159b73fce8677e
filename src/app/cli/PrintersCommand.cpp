/*
 * Implements printers, which prints each name returned by labels::impressoras on its own line; any
 * argument is a usage error.
 */
#include "app/cli/Command.h"

#include "labels/RawPrint.h"

namespace {

// The print queues, one a line.
int printers(cli::Context& c)
{
    if (!c.args.isEmpty()) {
        c.err << "printers: use printers\n";
        return cli::UsageError;
    }
    for (const QString& name : labels::impressoras())
        c.out << name << "\n";
    return cli::Success;
}

const cli::Registration registration(QStringLiteral("printers"), QStringLiteral("printers"), printers);

}  // namespace
