#include "catalogue/search/ProductList.h"

#include "store/helpers/SearchPattern.h"
#include "catalogue/search/TextCondition.h"
#include "store/schema/SearchIndex.h"
#include "store/sql/Database.h"

#include <algorithm>


namespace catalogue {

namespace {

const QString naoApagado = QStringLiteral("apagado is not true");

// The list's order key: a product without a description stands with the empty ones, first,
// so every product has its place. The same expression as the index `produtos_ordem`.
const QString descricaoChave = QStringLiteral("coalesce(descricao,'')");

// The bound on the description alone lets the engines seek in the index rather than read
// it from the start.
Condition after(const ProductKey& k, bool inclusive)
{
    return {descricaoChave + QStringLiteral(">=? and (") + descricaoChave
                + (inclusive ? QStringLiteral(">? or codigo>=?)") : QStringLiteral(">? or codigo>?)")),
            {k.descricao, k.descricao, k.codigo}};
}

Condition before(const ProductKey& k)
{
    return {descricaoChave + QStringLiteral("<=? and (") + descricaoChave + QStringLiteral("<? or codigo<?)"),
            {k.descricao, k.descricao, k.codigo}};
}

const QString ascending = descricaoChave + QStringLiteral(", codigo");
const QString descending = descricaoChave + QStringLiteral(" desc, codigo desc");

}  // namespace

ProductKey keyOf(const QSqlRecord& row)
{
    // A null description reads as empty, as the order key has it: an empty text, not a null
    // one, which would be bound as NULL.
    const QString descricao = row.value(QStringLiteral("descricao")).toString();
    return {descricao.isNull() ? QStringLiteral("") : descricao, row.value(QStringLiteral("codigo")).toInt()};
}

ProductList::ProductList(store::Database& banco, QString colunas)
    : banco_(banco),
      colunas_(std::move(colunas)),
      comIndice_(store::searchindex::exists(banco)),
      temPalavras_(store::searchindex::hasWordTable(banco))
{
    setFiltro(baseFilter());
}

void ProductList::setFiltro(const Condition& filtro)
{
    filtro_ = filtro;
    filtroDireto_ = filtro_;
    palavras_.reset();
}

Condition ProductList::baseFilter() const
{
    if (filtroprod_.sql.isEmpty())
        return {naoApagado};
    return naoApagado + QStringLiteral(" and (") + filtroprod_ + QStringLiteral(")");
}

Condition ProductList::textFilter(const QString& padrao) const
{
    return baseFilter() + QStringLiteral(" and (") + boundTextsearch(padrao, banco_.engine(), comIndice_)
        + QStringLiteral(")");
}

std::optional<ProductKey> ProductList::search(const QString& texto)
{
    if (texto.isEmpty()) {
        setFiltro(baseFilter());
        return std::nullopt;
    }
    if (auto chave = firstBeginningWith(texto))
        return chave;
    const QString padrao = store::searchPattern(texto);
    filtro_ = textFilter(padrao);
    filtroDireto_ = baseFilter() + Condition{QStringLiteral(" and textsearch(?, produto)"), {padrao}};
    palavras_ = temPalavras_ ? WordWalk::prepare(banco_, padrao) : std::nullopt;
    return std::nullopt;
}

std::optional<ProductKey> ProductList::firstBeginningWith(const QString& texto) const
{
    if (texto.isEmpty())
        return std::nullopt;
    // The range keeps the engine on the description index; substr() decides.
    const Condition condition{QStringLiteral("descricao>=? and descricao<? and substr(descricao,1,?)=?"),
                             {texto, store::upperBound(texto), int(texto.size()), texto}};
    // Asked on the index alone first: under a word filter the engine would rather read
    // every product the words match, though usually no description begins with the text.
    if (!banco_.exists(QStringLiteral("select 1 from produtos where ") + condition))
        return std::nullopt;
    const QList<QSqlRecord> found = rows(condition, ascending, 1);
    if (found.isEmpty())
        return std::nullopt;
    return keyOf(found.first());
}

QList<QSqlRecord> ProductList::pageAfter(const std::optional<ProductKey>& chave, int limite) const
{
    if (palavras_)
        return wordPage(chave ? after(*chave, false) : Condition{QStringLiteral("1=1"), {}},
                        chave ? chave->descricao : QStringLiteral(""), false, limite);
    return rows(chave ? after(*chave, false) : Condition{QStringLiteral("1=1"), {}}, ascending, limite);
}

QList<QSqlRecord> ProductList::pageFrom(const ProductKey& chave, int limite) const
{
    if (palavras_)
        return wordPage(after(chave, true), chave.descricao, false, limite);
    return rows(after(chave, true), ascending, limite);
}

QList<QSqlRecord> ProductList::pageBefore(const ProductKey& chave, int limite) const
{
    if (palavras_)
        return wordPage(before(chave), chave.descricao, true, limite);
    return rows(before(chave), descending, limite);
}

bool ProductList::lists(int codigo) const
{
    // The row at hand answers; the engine's index would be read whole first.
    return banco_.exists(QStringLiteral("select 1 from produtos where (") + filtroDireto_
                         + store::sql::Statement{QStringLiteral(") and codigo=?"), {codigo}});
}

std::optional<ProductKey> ProductList::keyOfCode(int codigo) const
{
    const QList<QSqlRecord> found = rowsUnder(filtroDireto_, {QStringLiteral("codigo=?"), {codigo}}, QStringLiteral("codigo"), 1);
    if (found.isEmpty())
        return std::nullopt;
    return catalogue::keyOf(found.first());
}

QList<QSqlRecord> ProductList::rows(const Condition& condition, const QString& order, int limite) const
{
    return rowsUnder(filtro_, condition, order, limite);
}

QList<QSqlRecord> ProductList::rowsUnder(const Condition& filtro, const Condition& condition, const QString& order,
                                         int limite) const
{
    return banco_.rows(QStringLiteral("select ") + colunas_ + QStringLiteral(" from produtos where (") + filtro
                       + QStringLiteral(") and ") + condition + QStringLiteral(" order by ") + order
                       + store::sql::Statement{QStringLiteral(" limit ?"), {limite}});
}

QList<QSqlRecord> ProductList::wordPage(const Condition& condition, const QString& desde, bool descendo,
                                        int limite) const
{
    // With every word in the table, the table tells each product's words: on the server,
    // textsearch() costs far more a row than a look in the table's key.
    Condition filtro = filtroDireto_;
    if (palavras_->complete()) {
        const Condition prova = palavras_->proof();
        filtro = baseFilter() + QStringLiteral(" and ") + prova;
    }
    QList<QSqlRecord> out;
    QString from = desde;
    bool depois = false;
    int pedidas = 0;
    while (out.size() < limite) {
        const int falta = limite - int(out.size());
        // Descriptions the filter refuses (a word the table cannot answer) make the next
        // round ask for more at once.
        pedidas = std::min(std::max(falta, pedidas * 4), 4000);
        const QStringList descricoes = palavras_->descriptions(from, depois, descendo, pedidas);
        if (descricoes.isEmpty())
            break;
        QVariantList valores = condition.values;
        for (const QString& d : descricoes)
            valores << d;
        QStringList marks(descricoes.size(), QStringLiteral("?"));
        const Condition under{condition.sql + QStringLiteral(" and ") + descricaoChave + QStringLiteral(" in (")
                                  + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                              valores};
        out += rowsUnder(filtro, under, descendo ? descending : ascending, falta);
        // A description found may list no product (one deleted, a word only the filter
        // could refuse): read on past the last one.
        if (descricoes.size() < pedidas)
            break;
        from = descricoes.last();
        depois = true;
    }
    return out;
}

}  // namespace catalogue
