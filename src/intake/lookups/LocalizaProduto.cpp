#include "intake/lookups/LocalizaProduto.h"

#include "catalogue/search/TextCondition.h"
#include "store/helpers/Text.h"
#include "store/schema/SearchIndex.h"
#include "store/sql/Database.h"
#include "store/sql/Statement.h"

#include <QSqlQuery>

namespace intake {

namespace {

const QString naoApagado = QStringLiteral("apagado is not true");

int firstCode(store::Database& banco, const QString& column, const QString& value)
{
    const QVariant v = banco.scalar(
        QStringLiteral("select codigo from produtos where ") + naoApagado + QStringLiteral(" and ") + column
            + QStringLiteral("=? order by codigo limit 1"),
        {value});
    return v.isValid() ? v.toInt() : 0;
}

// One row: that product; more: the search window chooses among them.
FoundProduct byFilter(store::Database& banco, const store::sql::Condition& filtroprod)
{
    QSqlQuery q = banco.exec(QStringLiteral("select codigo from produtos where ") + naoApagado + QStringLiteral(" and (")
                             + filtroprod + QStringLiteral(") order by descricao limit 2"));
    QList<int> codes;
    while (banco.next(q))
        codes << q.value(0).toInt();
    if (codes.isEmpty())
        return {};
    if (codes.size() == 1)
        return {FoundProduct::Kind::Product, codes.first(), {}, {}};
    return {FoundProduct::Kind::Several, 0, filtroprod, {}};
}

FoundProduct similarGroup(store::Database& banco, const QString& grupo)
{
    if (banco.exists(QStringLiteral("select 1 from produtos where \"similar\"=? and ") + naoApagado, {grupo}))
        return {FoundProduct::Kind::Similar, 0, {}, grupo};
    return {};
}

FoundProduct byCode(store::Database& banco, const QString& texto)
{
    int codigo = firstCode(banco, QStringLiteral("barra"), texto);
    if (!codigo)
        codigo = firstCode(banco, QStringLiteral("ref"), texto);
    return codigo ? FoundProduct{FoundProduct::Kind::Product, codigo, {}, {}} : FoundProduct{};
}

}  // namespace

QString typedSimilarGroup(const QString& texto)
{
    if (!texto.startsWith(QLatin1Char('.')))
        return {};
    return store::zeros(texto.mid(1).trimmed().toLongLong(), 6);
}

FoundProduct localizaproduto(store::Database& banco, const QString& texto, bool perguntaSimilar, bool pesquisa)
{
    FoundProduct found = byCode(banco, texto);
    if (found.kind == FoundProduct::Kind::NotFound && pesquisa)
        found = pesquisaproduto(banco, texto);
    if (found.kind != FoundProduct::Kind::NotFound || !perguntaSimilar)
        return found;
    const QString grupo = texto.startsWith(QLatin1Char('.')) ? typedSimilarGroup(texto) : texto;
    return similarGroup(banco, grupo);
}

FoundProduct pesquisaproduto(store::Database& banco, const QString& texto)
{
    QStringList fields;
    for (const char* f : {"ref", "ref1", "ref2", "ref3", "ref4", "descricao", "marca", "linha", "aplicacao"})
        fields << QStringLiteral("coalesce(") + QLatin1String(f) + QStringLiteral(",'')");
    // upper() on both sides: the engines disagree on the letter case of like.
    return byFilter(banco, {QStringLiteral("upper(") + fields.join(QStringLiteral("||")) + QStringLiteral(") like upper(?)"),
                            {store::sql::textValue(QLatin1Char('%') + texto + QLatin1Char('%'))}});
}

FoundProduct buscaprodutotexto(store::Database& banco, const QString& texto)
{
    if (texto.startsWith(QLatin1Char('.')))
        return similarGroup(banco, typedSimilarGroup(texto));
    if (FoundProduct found = byCode(banco, texto); found.kind != FoundProduct::Kind::NotFound)
        return found;
    const QString padrao = QLatin1Char('%') + texto + QLatin1Char('%');
    return byFilter(banco, catalogue::boundTextsearch(padrao, banco.engine(), store::searchindex::exists(banco)));
}

}  // namespace intake
