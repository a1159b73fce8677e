#include "catalogue/search/Condition.h"

#include "store/sql/SqlText.h"

namespace catalogue {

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
        text += v.typeId() == QMetaType::QString ? store::sql::literal(v.toString()) : store::sql::integer(v.toLongLong());
    }
    return text;
}

}  // namespace catalogue
