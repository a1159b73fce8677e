#include "app/cli/Command.h"

#include <QCoreApplication>
#include <QDir>

#include <exception>

namespace {

int printUsage(QTextStream& err)
{
    err << "usage: talvora-cli COMMAND [--workdir DIR] [arguments]\n";
    for (const cli::Command& c : cli::commands())
        err << "  " << c.usage << "\n";
    return cli::UsageError;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("talvora-cli"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return printUsage(err);
    const QString name = args.takeFirst();

    cli::Context context{QDir::currentPath(), args, out, err};
    const QString workdir = context.takeOption(QStringLiteral("--workdir"));
    if (!workdir.isEmpty())
        context.workdir = QDir(workdir).absolutePath();

    for (const cli::Command& c : cli::commands()) {
        if (c.name != name)
            continue;
        try {
            return c.run(context);
        } catch (const std::exception& e) {
            err << QString::fromUtf8(e.what()) << "\n";
            return cli::Refused;
        }
    }
    return printUsage(err);
}
