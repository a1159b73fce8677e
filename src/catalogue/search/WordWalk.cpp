#include "catalogue/search/WordWalk.h"

#include "catalogue/search/TextCondition.h"
#include "store/helpers/SearchPattern.h"
#include "store/sql/Database.h"

#include <QSqlRecord>

#include <algorithm>

namespace catalogue {

namespace {

// A beginning shared by more words than this is left to the filter: each step of the walk
// would ask every one of them.
constexpr int maxWordsPerBeginning = 24;

// The table's words that begin with `core`, in order; one more than the most kept tells
// there are too many.
QStringList wordsBeginning(store::Database& banco, const QString& core)
{
    const auto next = [](const QString& after) {
        return QStringLiteral("(select palavra from produtos_palavras where palavra>") + after
            + QStringLiteral(" and palavra<? order by palavra limit 1)");
    };
    const QString sql = QStringLiteral("with recursive v(p, n) as (select ") + next(QStringLiteral("=?"))
        + QStringLiteral(", 1 union all select ") + next(QStringLiteral("v.p"))
        + QStringLiteral(", n+1 from v where p is not null and n<=") + QString::number(maxWordsPerBeginning)
        + QStringLiteral(") select p from v where p is not null");
    const QString bound = store::upperBound(core);
    QStringList words;
    for (const QSqlRecord& r : banco.rows(sql, {core, bound, bound}))
        words << r.value(0).toString();
    return words;
}

// The nearest description at or beyond `cur` (strictly beyond with `strict`) under any of
// `words`, as an SQL expression over the walk's row; its values are appended in order.
QString seek(const QStringList& words, bool strict, bool descendo, QVariantList& values)
{
    const QString op = descendo ? (strict ? QStringLiteral("<") : QStringLiteral("<="))
                                : (strict ? QStringLiteral(">") : QStringLiteral(">="));
    const QString one = QStringLiteral("(select descricao from produtos_palavras where palavra=? and descricao") + op
        + QStringLiteral("cur order by descricao") + (descendo ? QStringLiteral(" desc") : QString())
        + QStringLiteral(" limit 1)");
    for (const QString& w : words)
        values << w;
    if (words.size() == 1)
        return one;
    QStringList arms;
    for (int i = 0; i < words.size(); ++i)
        arms << QStringLiteral("select ") + one + QStringLiteral(" as x");
    return QStringLiteral("(select ") + (descendo ? QStringLiteral("max") : QStringLiteral("min"))
        + QStringLiteral("(x) from (") + arms.join(QStringLiteral(" union all ")) + QStringLiteral(") v)");
}

}  // namespace

std::optional<WordWalk> WordWalk::prepare(store::Database& banco, const QString& padrao)
{
    QList<QStringList> listas;
    bool partial = false;
    const QList<IndexWord> words = indexWords(padrao, &partial);
    for (const IndexWord& w : words) {
        if (!w.prefix) {
            listas << QStringList{w.core};
            continue;
        }
        QStringList beginning = wordsBeginning(banco, w.core);
        if (beginning.size() <= maxWordsPerBeginning)
            listas << beginning;
        else
            partial = true;
    }
    if (listas.isEmpty())
        return std::nullopt;
    // Fewer words first: each of its steps asks fewer.
    std::stable_sort(listas.begin(), listas.end(),
                     [](const QStringList& a, const QStringList& b) { return a.size() < b.size(); });
    return WordWalk(banco, std::move(listas), !partial);
}

store::sql::Condition WordWalk::proof() const
{
    store::sql::Condition c;
    QStringList parts;
    for (const QStringList& words : listas_) {
        parts << QStringLiteral("exists (select 1 from produtos_palavras w where w.palavra in (")
                + QStringList(words.size(), QStringLiteral("?")).join(QLatin1Char(','))
                + QStringLiteral(") and w.descricao=coalesce(produtos.descricao,'') and w.codigo=produtos.codigo)");
        for (const QString& w : words)
            c.values << w;
    }
    c.sql = parts.join(QStringLiteral(" and "));
    return c;
}

QStringList WordWalk::descriptions(const QString& desde, bool depois, bool descendo, int limite) const
{
    if (limite <= 0 || listas_.first().isEmpty())  // a beginning no word has: nothing stands under it
        return {};
    // A row of the walk: `cur` the description at hand, found under `agreed` lists in a row
    // (counted from `prev`, the row before); under all of them it is a description found.
    // Then list `li` jumps to its nearest description from `cur` on, or past it once found.
    const int k = int(listas_.size());
    const QString agreed = QStringLiteral("(case when cur=prev then agreed+1 else 1 end)");
    QVariantList values{desde, desde};
    QString next = QStringLiteral("case li");
    for (int i = 0; i < k; ++i) {
        next += QStringLiteral(" when ") + QString::number(i) + QStringLiteral(" then (case when ") + agreed
            + QLatin1Char('=') + QString::number(k) + QStringLiteral(" then ");
        next += seek(listas_[i], true, descendo, values);
        next += QStringLiteral(" else ");
        next += seek(listas_[i], false, descendo, values);
        next += QStringLiteral(" end)");
    }
    next += QStringLiteral(" end");
    const QString sql =
        QStringLiteral("with recursive walk(li, prev, cur, agreed, hits, step) as (select 0, cast(? as text), "
                       "cast(? as text), ")
        + QString::number(depois ? k - 1 : -1) + QStringLiteral(", 0, 0 union all select (li+1)%")
        + QString::number(k) + QStringLiteral(", cur, ") + next + QStringLiteral(", ") + agreed
        + QStringLiteral(", hits+(case when ") + agreed + QStringLiteral("=") + QString::number(k)
        + QStringLiteral(" and step>0 then 1 else 0 end), step+1 from walk where cur is not null and hits<")
        + QString::number(limite) + QStringLiteral(") select cur from walk where step>0 and cur is not null and ")
        + agreed + QStringLiteral("=") + QString::number(k) + QStringLiteral(" order by step");
    QStringList out;
    for (const QSqlRecord& r : banco_->rows(sql, values))
        out << r.value(0).toString();
    return out;
}

}  // namespace catalogue
