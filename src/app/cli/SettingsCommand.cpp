/*
 * Implements settings, which shows or changes local settings in three sections: path and configs
 * in dblocal.db, and servicos in servicos.ini. take parses each KEY=VALUE argument into its
 * section's list and collects problems; any problem refuses the whole call before anything is
 * written. apply writes servicos.ini first and then the database, restoring the file if the
 * database change throws. Afterwards all settings are printed when there were no arguments;
 * otherwise only the changed keys are printed.
 */
#include "app/cli/Command.h"

#include "store/local/LocalSettings.h"
#include "store/local/PathSettings.h"
#include "store/schema/SchemaVersion.h"
#include "store/services/ServiceKeys.h"
#include "store/services/ServiceSettings.h"
#include "store/session/Tdm.h"
#include "store/sql/Database.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace {

using store::SettingList;

// The changes asked for, by the file they go into.
struct Changes {
    // (key, value) pairs. For path the key is the column name reported by pathValueProblem, not
    // the name typed.
    SettingList path;
    SettingList configs;
    SettingList servicos;
    // Any entry here stops the call before anything is written.
    QStringList problems;
};

void print(QTextStream& out, const QString& section, const SettingList& list)
{
    for (const auto& [key, value] : list)
        out << section << '.' << key << '=' << value << '\n';
}

void take(Changes& changes, const QString& argument)
{
    // Example: "configs.foo.bar= 1" gives section configs, name "foo.bar" and value "1" after
    // trimming. With no '=', equals is -1, and the problem is recorded.
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    const QString key = argument.left(equals);
    const QString section = key.section(QLatin1Char('.'), 0, 0);
    const QString name = key.section(QLatin1Char('.'), 1);
    const QString value = argument.mid(equals + 1).trimmed();
    QString problem;
    if (equals < 0) {
        problem = QStringLiteral("use CHAVE=VALOR: %1").arg(argument);
    } else if (section == QLatin1String("path")) {
        QString column;
        problem = store::pathValueProblem(name, value, column);
        // The pair is appended even when a problem was found; problems stop the call before apply
        // runs.
        changes.path.append({column, value});
    } else if (section == QLatin1String("configs")) {
        // The suite writes its program keys in capitals.
        problem = store::configsValueProblem(name, value);
        // The value is stored in lowercase.
        changes.configs.append({name.toUpper(), value.toLower()});
    } else if (section == QLatin1String("servicos")) {
        problem = store::services::servicoValueProblem(name, value);
        changes.servicos.append({name, value});
    } else {
        problem = QStringLiteral("configuração desconhecida: %1").arg(key);
    }
    if (!problem.isEmpty())
        changes.problems << problem;
}

// servicos.ini first, put back when the local database refuses: all or nothing.
void apply(const QString& workdir, store::Database& dblocal, const Changes& changes)
{
    QFile ini(store::services::servicesFile(workdir));
    const bool existed = ini.exists();
    // The old contents are kept for restoring. When the file did not exist, restoring means
    // deleting it.
    const QByteArray before = existed && ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
    ini.close();
    // When no servicos key changed, the file is not written and only the database change runs.
    if (!changes.servicos.isEmpty() && !store::services::writeServices(workdir, changes.servicos))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar %1").arg(ini.fileName()).toStdString());
    try {
        store::changeLocalSettings(dblocal, changes.path, changes.configs);
    } catch (...) {
        if (!existed)
            QFile::remove(ini.fileName());
        else if (ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
            ini.write(before);
        // Rethrown once the file is restored, so the caller sees the database's own error.
        throw;
    }
}

SettingList only(const SettingList& all, const SettingList& changed)
{
    // Keeps the order of all and compares keys ignoring case, so an uppercase configs name
    // matches. A changed key missing from all prints nothing.
    SettingList list;
    for (const auto& setting : all)
        for (const auto& c : changed)
            if (c.first.compare(setting.first, Qt::CaseInsensitive) == 0) {
                list.append(setting);
                break;
            }
    return list;
}

int settings(cli::Context& c)
{
    if (!store::isWorkingFolder(c.workdir)) {
        c.err << "settings: " << c.workdir << " não é uma pasta de trabalho\n";
        return cli::Refused;
    }
    // The local database is upgraded before any setting is read or written.
    auto dblocal = store::Database::openSqlite(QDir(c.workdir).filePath(QStringLiteral("dblocal.db")), true);
    store::upgradeLocal(*dblocal);
    Changes changes;
    for (const QString& argument : c.args)
        take(changes, argument);
    if (!changes.problems.isEmpty()) {
        for (const QString& p : changes.problems)
            c.err << "settings: " << p << '\n';
        return cli::Refused;
    }
    // With no arguments nothing is written, and every setting is listed below.
    if (!c.args.isEmpty())
        apply(c.workdir, *dblocal, changes);
    const bool all = c.args.isEmpty();
    const SettingList path = store::pathSettings(*dblocal);
    const SettingList configs = store::configsSettings(*dblocal);
    const SettingList servicos = store::services::serviceKeys(c.workdir);
    print(c.out, QStringLiteral("path"), all ? path : only(path, changes.path));
    print(c.out, QStringLiteral("configs"), all ? configs : only(configs, changes.configs));
    print(c.out, QStringLiteral("servicos"), all ? servicos : only(servicos, changes.servicos));
    return cli::Success;
}

const cli::Registration registration(QStringLiteral("settings"), QStringLiteral("settings [CHAVE=VALOR ...]"),
                                     settings);

}  // namespace
