#include "purchases/common/GuardedScript.h"

#include "store/sql/Database.h"
#include "store/sql/StoreError.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace purchases {

QStringList lescript(const QString& tempFolder, const QString& scriptName)
{
    QFile f(QDir(tempFolder).filePath(scriptName));
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly))
        throw store::StoreError(QStringLiteral("Não foi possível ler o script %1: %2").arg(f.fileName(), f.errorString()));
    const QString text = QString::fromUtf8(f.readAll());
    f.close();
    f.remove();
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void executaguardado(store::Database& banco, const QString& guarda, const QStringList& statements)
{
    banco.transaction([&] {
        // Row locks make a second workstation wait here and then find nothing to change.
        if (banco.exec(guarda).numRowsAffected() != 1)
            throw EstadoMudou();
        for (const QString& s : statements)
            if (!s.trimmed().isEmpty())
                banco.exec(s);
    });
}

}  // namespace purchases
