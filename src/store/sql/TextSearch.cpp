#include "store/sql/TextSearch.h"

#include <QRegularExpression>

namespace store {

QString foldForSearch(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out += c.toLower();
    return out;
}

QStringList searchWords(const QString& folded)
{
    static const QRegularExpression separators(QStringLiteral("[^a-z0-9]+"));
    return folded.split(separators, Qt::SkipEmptyParts);
}

namespace {

struct PatternWord {
    QString core;
    bool prefix = false;  // "word*": a word beginning with core
    bool suffix = false;  // "%word": a word ending with core
};

QList<PatternWord> patternWords(const QString& pattern)
{
    static const QRegularExpression separators(QStringLiteral("[^a-z0-9*%]+"));
    QList<PatternWord> words;
    for (const QString& raw : foldForSearch(pattern).split(separators, Qt::SkipEmptyParts)) {
        PatternWord w;
        w.suffix = raw.startsWith(QLatin1Char('%'));
        w.prefix = raw.endsWith(QLatin1Char('*')) || raw.endsWith(QLatin1Char('%'));
        for (QChar c : raw)
            if (c != QLatin1Char('*') && c != QLatin1Char('%'))
                w.core += c;
        if (!w.core.isEmpty())
            words << w;
    }
    return words;
}

bool matches(const PatternWord& p, const QString& word)
{
    if (p.prefix && p.suffix)
        return word.contains(p.core);
    if (p.prefix)
        return word.startsWith(p.core);
    if (p.suffix)
        return word.endsWith(p.core);
    return word == p.core;
}

}  // namespace

bool textsearch(const QString& pattern, const QString& text)
{
    const QList<PatternWord> wanted = patternWords(pattern);
    if (wanted.isEmpty())
        return true;
    const QStringList words = searchWords(foldForSearch(text));
    for (const PatternWord& p : wanted) {
        if (!std::any_of(words.cbegin(), words.cend(), [&](const QString& w) { return matches(p, w); }))
            return false;
    }
    return true;
}

QStringList textsearchServerFunctions(const QString& schema)
{
    const QString fold = schema + QStringLiteral(".talvora_fold");
    // translate() before lower(): lower() leaves accented capitals alone under the C locale.
    const QString accented = QStringLiteral("ÁÀÂÃÄÅáàâãäåÉÈÊËéèêëÍÌÎÏíìîïÓÒÔÕÖóòôõöÚÙÛÜúùûüÇçÑñÝýÿ");
    const QString plain = QStringLiteral("aaaaaaaaaaaaeeeeeeeeiiiiiiiioooooooooouuuuuuuuccnnyyy");
    return {
        QStringLiteral("create or replace function %1(t text) returns text language sql immutable "
                       "as $$ select lower(translate(coalesce(t,''), '%2', '%3')) $$")
            .arg(fold, accented, plain),
        QStringLiteral(
            "create or replace function %1.textsearch(pattern text, t text) returns boolean "
            "language plpgsql immutable as $$\n"
            "declare\n"
            "  words text[] := regexp_split_to_array(%2(t), '[^a-z0-9]+');\n"
            "  p text; core text; pre boolean; suf boolean; found boolean;\n"
            "begin\n"
            "  foreach p in array regexp_split_to_array(%2(pattern), '[^a-z0-9*%]+') loop\n"
            "    core := replace(replace(p, '*', ''), '%', '');\n"
            "    continue when core = '';\n"
            "    suf := left(p, 1) = '%';\n"
            "    pre := right(p, 1) in ('*', '%');\n"
            "    select exists(select 1 from unnest(words) w where w <> '' and case\n"
            "      when pre and suf then strpos(w, core) > 0\n"
            "      when pre then left(w, length(core)) = core\n"
            "      when suf then right(w, length(core)) = core\n"
            "      else w = core end) into found;\n"
            "    if not found then return false; end if;\n"
            "  end loop;\n"
            "  return true;\n"
            "end $$")
            .arg(schema, fold),
    };
}

}  // namespace store
