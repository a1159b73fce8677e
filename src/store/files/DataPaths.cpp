#include "store/files/DataPaths.h"

#include <QDir>
#include <QStringList>

namespace store::files {

namespace {

struct Path {
    QString root;  // "", "/", "//" or a drive such as "c:/"
    QStringList parts;
};

bool hasDrive(const QString& s)
{
    return s.size() >= 2 && s.at(1) == QLatin1Char(':') && s.at(0).isLetter() && s.at(0).unicode() < 0x80;
}

// Nothing when the path climbs above its root.
std::optional<Path> parse(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    Path p;
    if (hasDrive(text)) {
        p.root = text.left(2).toLower() + QLatin1Char('/');
        text = text.mid(2);
    } else if (text.startsWith(QLatin1String("//"))) {
        p.root = QStringLiteral("//");
    } else if (text.startsWith(QLatin1Char('/'))) {
        p.root = QStringLiteral("/");
    }
    for (const QString& part : text.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (!p.parts.isEmpty() && p.parts.last() != QLatin1String(".."))
                p.parts.removeLast();
            else if (p.root.isEmpty())
                p.parts << part;
            else
                return std::nullopt;
            continue;
        }
        p.parts << part;
    }
    return p;
}

Qt::CaseSensitivity sensitivity(const Path& p)
{
#ifdef Q_OS_WIN
    Q_UNUSED(p);
    return Qt::CaseInsensitive;
#else
    // A drive or a share is a Windows name, whichever machine reads it.
    return p.root.size() > 1 ? Qt::CaseInsensitive : Qt::CaseSensitive;
#endif
}

bool plainPart(const QString& part)
{
    return part != QLatin1String("..") && !part.contains(QLatin1Char(':')) && !part.contains(QChar(0));
}

}  // namespace

bool isAbsolutePath(const QString& caminho)
{
    return hasDrive(caminho) || caminho.startsWith(QLatin1Char('/')) || caminho.startsWith(QLatin1Char('\\'));
}

std::optional<QString> subfolder(const QString& pastadados, const QString& pasta)
{
    const auto base = parse(pastadados);
    const auto inner = parse(pasta);
    if (!base || !inner || base->root.compare(inner->root, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    if (inner->parts.size() < base->parts.size())
        return std::nullopt;
    const Qt::CaseSensitivity cs = sensitivity(*base);
    for (qsizetype i = 0; i < base->parts.size(); ++i)
        if (base->parts.at(i).compare(inner->parts.at(i), cs) != 0)
            return std::nullopt;
    const QStringList rest = inner->parts.mid(base->parts.size());
    for (const QString& part : rest)
        if (!plainPart(part))
            return std::nullopt;
    return rest.join(QLatin1Char('/'));
}

bool validFileName(const QString& arquivo)
{
    if (arquivo.isEmpty() || arquivo == QLatin1String(".") || arquivo == QLatin1String(".."))
        return false;
    for (QChar c : arquivo)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    return true;
}

std::optional<QString> insideFolder(const QString& pasta, const QString& nome)
{
    if (isAbsolutePath(nome))
        return std::nullopt;
    const auto sub = subfolder(QString(), nome);
    if (!sub || sub->isEmpty())
        return std::nullopt;
    for (const QString& part : sub->split(QLatin1Char('/')))
        if (!validFileName(part))
            return std::nullopt;
    return pasta.isEmpty() ? *sub : QDir(pasta).filePath(*sub);
}

}  // namespace store::files
