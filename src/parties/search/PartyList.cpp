#include "parties/search/PartyList.h"

#include "parties/search/ListPosition.h"
#include "store/helpers/SearchPattern.h"
#include "store/sql/Database.h"

#include <QStringList>

namespace parties::search {

namespace {

// The column the order stands on; null sorts as empty.
QString chaveOrdem(Ordem ordem)
{
    switch (ordem) {
    case Ordem::Nome:
        return QStringLiteral("coalesce(nome,'')");
    case Ordem::Cnpj:
        return QStringLiteral("coalesce(cnpj,'')");
    case Ordem::Codigo:
        break;
    }
    return {};
}

const QStringList colunasBusca{QStringLiteral("nome"),    QStringLiteral("fantasia"),   QStringLiteral("cidade"),
                               QStringLiteral("bairro"),  QStringLiteral("contato"),    QStringLiteral("referencia"),
                               QStringLiteral("endereco")};

}  // namespace

QString PartyList::orderBy() const
{
    const QString chave = chaveOrdem(ordem_);
    return chave.isEmpty() ? QStringLiteral("codigo") : chave + QStringLiteral(",codigo");
}

store::sql::Condition PartyList::where() const
{
    return filtro_.sql.isEmpty() ? store::sql::Condition{QStringLiteral("1=1"), {}} : filtro_;
}

store::sql::Condition PartyList::textFilter(const QString& texto)
{
    const QString padrao = QLatin1Char('%') + store::searchPattern(texto) + QLatin1Char('%');
    QStringList testes;
    store::sql::Condition c;
    for (const QString& coluna : colunasBusca) {
        testes << QStringLiteral("(textsearch(?, %1))").arg(coluna);
        c.values << padrao;
    }
    c.sql = testes.join(QStringLiteral(" or "));
    return c;
}

store::sql::Condition PartyList::filterStart(const QString& texto)
{
    // The range keeps the engine on the name index; substr() decides.
    return {QStringLiteral("nome>=? and nome<? and substr(nome,1,?)=?"),
            {texto, store::upperBound(texto), int(texto.size()), texto}};
}

QList<QSqlRecord> PartyList::rows(const QString& colunas) const
{
    return banco_.rows(QStringLiteral("select ") + colunas + QStringLiteral(" from cliente where (") + where()
                       + QStringLiteral(") order by ") + orderBy());
}

std::optional<int> PartyList::busca(const QString& texto)
{
    if (texto.isEmpty()) {
        desfiltra();
        return std::nullopt;
    }
    if (const auto codigo = firstStartingWith(texto)) {
        desfiltra();
        return codigo;
    }
    filtro_ = textFilter(texto);
    return std::nullopt;
}

std::optional<int> PartyList::firstStartingWith(const QString& texto) const
{
    if (texto.isEmpty())
        return std::nullopt;
    const store::sql::Condition comeco = filterStart(texto);
    const QVariant codigo = banco_.scalar(QStringLiteral("select codigo from cliente where ") + comeco
                                          + QStringLiteral(" order by nome,codigo limit 1"));
    return codigo.isValid() && !codigo.isNull() ? std::optional<int>(codigo.toInt()) : std::nullopt;
}

int PartyList::linha(int codigo) const
{
    // In code order every row has the same empty key.
    const QString chave = chaveOrdem(ordem_);
    return rowOf(banco_, QStringLiteral("cliente"), filtro_, chave.isEmpty() ? QStringLiteral("''") : chave,
                 QStringLiteral("codigo"), codigo);
}

}  // namespace parties::search
