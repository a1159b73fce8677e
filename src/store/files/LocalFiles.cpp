#include "store/files/LocalFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace store::files {

QString crlfLines(const QString& texto)
{
    QString out;
    out.reserve(texto.size() + texto.size() / 16 + 2);
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            out += QLatin1String("\r\n");
            if (c == QLatin1Char('\r') && i + 1 < n && texto.at(i + 1) == QLatin1Char('\n'))
                ++i;
            ++i;
            continue;
        }
        out += c;
        ++i;
    }
    if (!out.isEmpty() && !out.endsWith(QLatin1String("\r\n")))
        out += QLatin1String("\r\n");
    return out;
}

QString readLocalText(const QString& arquivo)
{
    QFile f(arquivo);
    if (!QFileInfo(arquivo).isFile() || !f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    // A byte-order mark says how the file was written; otherwise the system's encoding.
    const auto marked = QStringConverter::encodingForData(bytes);
    QStringDecoder decode(marked.value_or(QStringConverter::System));
    return crlfLines(decode(bytes));
}

bool writeLocalText(const QString& arquivo, const QString& texto)
{
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QStringEncoder encode(QStringConverter::System);
    f.write(encode(texto));
    return f.commit();
}

}  // namespace store::files
