#include "store/sql/Condition.h"

#include "store/sql/SqlText.h"

namespace store::sql {

QString withLiterals(const Condition& condicao)
{
    QString text;
    qsizetype next = 0;
    bool quoted = false;
    for (QChar c : condicao.sql) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (c != QLatin1Char('?') || quoted) {
            text += c;
            continue;
        }
        const QVariant& v = condicao.valores.at(next++);
        text += v.typeId() == QMetaType::QString ? literal(v.toString()) : integer(v.toLongLong());
    }
    return text;
}

}  // namespace store::sql
