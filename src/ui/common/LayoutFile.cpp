#include "ui/common/LayoutFile.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace ui::common {

bool writeLayout(const QString& file, quint32 kind, const QStringList& parts, const QByteArray& state)
{
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&f);
    out << kind << parts << state;
    return f.commit();
}

std::optional<QByteArray> readLayout(const QString& file, quint32 kind, const QStringList& parts)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&f);
    quint32 saved = 0;
    QStringList savedParts;
    QByteArray state;
    in >> saved >> savedParts >> state;
    if (in.status() != QDataStream::Ok || saved != kind || savedParts != parts)
        return std::nullopt;
    return state;
}

}  // namespace ui::common
