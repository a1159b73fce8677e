#include "app/cli/CliPrompts.h"
#include "app/cli/Command.h"
#include "inbox/events/NfeChannel.h"
#include "store/helpers/SystemInfo.h"

#include <QGuiApplication>

#include <algorithm>
#include <memory>
#include <QDir>

#include <cstdio>
#include <exception>

namespace {

// Qt's own warnings (drivers, platform plugins) are for developers: a command's standard
// error carries only what the command says, unless TALVORA_DEBUG asks for them too.
void qtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    static const bool debug = !qEnvironmentVariableIsEmpty("TALVORA_DEBUG");
    if (!debug && type != QtCriticalMsg && type != QtFatalMsg)
        return;
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

void writeUsage(QTextStream& to)
{
    to << "usage: talvora-cli [--workdir DIR] COMMAND [arguments]\n";
    for (const cli::Command& c : cli::commands())
        to << "  " << c.usage << "\n";
    to << "  --version | --help\n";
}

int printUsage(QTextStream& err)
{
    writeUsage(err);
    return cli::UsageError;
}

// Takes every "--workdir DIR" / "--workdir=DIR" out of args; false when one has no folder.
bool takeWorkdir(QStringList& args, QString& workdir)
{
    const QString option = QStringLiteral("--workdir");
    for (qsizetype i = 0; i < args.size();) {
        if (args.at(i) == option) {
            if (i + 1 >= args.size())
                return false;
            workdir = args.at(i + 1);
            args.remove(i, 2);
        } else if (args.at(i).startsWith(option + QLatin1Char('='))) {
            workdir = args.at(i).mid(option.size() + 1);
            args.removeAt(i);
        } else {
            ++i;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(qtMessages);
    // Reports draw text, which needs the font database of a GUI application; the command
    // line has no screen, so they run on the offscreen platform. Other commands stay
    // without one, their standard error clean.
    const bool drawsReports = std::any_of(argv + 1, argv + argc, [](const char* a) {
        return qstrcmp(a, "sheet") == 0 || qstrcmp(a, "report") == 0 || qstrcmp(a, "danfe") == 0
            || qstrcmp(a, "doctor") == 0 || qstrcmp(a, "--png") == 0;
    });
    if (drawsReports && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> application(drawsReports ? new QGuiApplication(argc, argv)
                                                               : new QCoreApplication(argc, argv));
    QCoreApplication::setApplicationName(QStringLiteral("talvora-cli"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args == QStringList{QStringLiteral("--version")}) {
        out << "talvora-cli " << store::versaoprograma() << "\n";
        return cli::Success;
    }
    if (args == QStringList{QStringLiteral("--help")}) {
        out << "talvora-cli: a loja importa as NF-e dos fornecedores em compras, lança no estoque e no contas a pagar "
               "e imprime etiquetas, DANFEs e relatórios, pela linha de comando.\n\n";
        writeUsage(out);
        return cli::Success;
    }
    // --workdir goes before the command or after it, as people type global options.
    QString workdir;
    if (!takeWorkdir(args, workdir) || args.isEmpty())
        return printUsage(err);
    const QString name = args.takeFirst();
    if (!takeWorkdir(args, workdir))
        return printUsage(err);

    cli::Context context{workdir.isEmpty() ? QDir::currentPath() : QDir(workdir).absolutePath(), args, out, err};
    // What reaches the SEFAZ services (an event sent after posting, the inbox) reads this
    // workstation's confnf.xml; the certificate's password is asked on the terminal.
    cli::CliPrompts terminal(err, cli::CliPrompts::Answer::Ask);
    inbox::useNfeChannel({context.workdir, &terminal});

    // A command of two words ("inbox event") goes before the one of its first word.
    QString wanted = name;
    const auto named = [](const QString& n) {
        return std::any_of(cli::commands().cbegin(), cli::commands().cend(), [&](const cli::Command& c) { return c.name == n; });
    };
    if (!context.args.isEmpty() && named(name + QLatin1Char(' ') + context.args.first()))
        wanted = name + QLatin1Char(' ') + context.args.takeFirst();

    for (const cli::Command& c : cli::commands()) {
        if (c.name != wanted)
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
