#include "app/cli/Command.h"

namespace cli {

namespace {
QList<Command>& registry()
{
    static QList<Command> list;
    return list;
}
}  // namespace

Registration::Registration(const QString& name, const QString& usage, Handler run)
{
    registry().append(Command{name, usage, std::move(run)});
}

const QList<Command>& commands()
{
    return registry();
}

QString Context::takeOption(const QString& name)
{
    const qsizetype at = args.indexOf(name);
    if (at < 0 || at + 1 >= args.size())
        return {};
    const QString value = args.at(at + 1);
    args.remove(at, 2);
    return value;
}

bool Context::takeFlag(const QString& name)
{
    return args.removeAll(name) > 0;
}

}  // namespace cli
