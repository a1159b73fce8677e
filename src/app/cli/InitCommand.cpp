/*
 * Implements init, which creates or joins a store for the working folder. Every option is removed
 * first, and any argument left over is refused. A --server value is parsed into server settings
 * whose password comes from TALVORA_PW, and --user is required with it. createWorkingFolder calls
 * the finish callback, which switches the services off and fills in the demonstration data only
 * when the shared store was created rather than joined. On success the working folder is printed.
 */
#include "app/cli/Command.h"

#include "app/demo/DemoStore.h"
#include "store/services/ServiceSettings.h"
#include "store/setup/NewStore.h"

#include <QProcessEnvironment>
#include <QRegularExpression>

#include <stdexcept>

namespace {

// HOST[:PORT]/DBNAME
std::optional<store::ServerSettings> parseServer(const QString& text, const QString& user)
{
    // Host has no colon or slash, the port is optional digits, and the rest after the slash is the
    // database. Example: "db.local:5433/loja" gives host db.local, port 5433, database loja;
    // "db.local/loja" gives port 5432.
    static const QRegularExpression shape(QStringLiteral("^([^:/]+)(?::(\\d+))?/(.+)$"));
    const auto m = shape.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    store::ServerSettings s;
    s.host = m.captured(1);
    s.port = m.captured(2).isEmpty() ? 5432 : m.captured(2).toInt();
    s.database = m.captured(3);
    s.user = user;
    // If TALVORA_PW is not set, the password is an empty string.
    s.password = QProcessEnvironment::systemEnvironment().value(QStringLiteral("TALVORA_PW"));
    return s;
}

int init(cli::Context& c)
{
    store::NewStoreOptions options;
    const bool demo = c.takeFlag(QStringLiteral("--demo"));
    options.dataFolder = c.takeOption(QStringLiteral("--data"));
    const QString server = c.takeOption(QStringLiteral("--server"));
    const QString user = c.takeOption(QStringLiteral("--user"));
    if (!c.args.isEmpty()) {
        c.err << "init: argumento desconhecido: " << c.args.join(QLatin1Char(' ')) << "\n";
        return cli::UsageError;
    }
    if (!server.isEmpty()) {
        options.server = parseServer(server, user);
        // parseServer runs even when --user is missing. A bad shape and a missing user both lead
        // to the same message.
        if (!options.server || user.isEmpty()) {
            c.err << "init: use --server HOST[:PORT]/BANCO --user USUARIO\n";
            return cli::UsageError;
        }
    }
    // Runs inside createWorkingFolder. A throw here comes out of that call, so success is not
    // printed.
    const auto finish = [&](store::SharedStore shared) {
        // The maker's services stay off until someone configures them.
        if (!store::services::servicesOff(c.workdir))
            throw std::runtime_error("Não foi possível gravar servicos.ini");
        if (demo && shared == store::SharedStore::Created)
            demo::fillDemoStore(c.workdir);
    };
    // Joined means the database already held a store. The station uses it as it is, and --demo
    // adds nothing.
    if (store::createWorkingFolder(c.workdir, options, finish) == store::SharedStore::Joined) {
        c.err << "init: o banco " << (server.isEmpty() ? QStringLiteral("banco.db") : server) << " já tem uma loja: esta estação passa a usá-la";
        c.err << (demo ? " (sem acrescentar a demonstração)\n" : "\n");
    }
    c.out << c.workdir << "\n";
    return cli::Success;
}

const cli::Registration registration(QStringLiteral("init"),
                                     QStringLiteral("init [--demo] [--data DIR] [--server HOST[:PORT]/BANCO --user U]"),
                                     init);

}  // namespace
