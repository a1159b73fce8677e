#include "catalogue/search/ListaProdutos.h"

#include "catalogue/search/CondicaoTexto.h"
#include "catalogue/search/PadraoBusca.h"
#include "store/schema/SearchIndex.h"
#include "store/sql/Database.h"
#include "store/sql/SqlText.h"

#include <QSqlQuery>

namespace catalogue {

namespace {

const QString naoApagado = QStringLiteral("apagado is not true");

// The smallest text above every text that begins with `texto`, in code-point order.
QString limiteSuperior(const QString& texto)
{
    QString next = texto;
    next[next.size() - 1] = QChar(char16_t(next.back().unicode() + 1));
    return next;
}

QString after(const Chave& k, bool inclusive)
{
    const QString d = store::sql::literal(k.descricao);
    return QStringLiteral("(descricao>%1 or (descricao=%1 and codigo%2%3))")
        .arg(d, inclusive ? QStringLiteral(">=") : QStringLiteral(">"))
        .arg(k.codigo);
}

QString before(const Chave& k)
{
    return QStringLiteral("(descricao<%1 or (descricao=%1 and codigo<%2))")
        .arg(store::sql::literal(k.descricao))
        .arg(k.codigo);
}

const QString ascending = QStringLiteral("descricao, codigo");
const QString descending = QStringLiteral("descricao desc, codigo desc");

}  // namespace

Chave chaveDe(const QSqlRecord& row)
{
    return {row.value(QStringLiteral("descricao")).toString(), row.value(QStringLiteral("codigo")).toInt()};
}

ListaProdutos::ListaProdutos(store::Database& banco, QString colunas)
    : banco_(banco), colunas_(std::move(colunas)), comIndice_(store::searchindex::exists(banco))
{
    filtro_ = filtroBase();
}

QString ListaProdutos::filtroBase() const
{
    return filtroprod_.isEmpty() ? naoApagado : naoApagado + QStringLiteral(" and (") + filtroprod_ + QLatin1Char(')');
}

QString ListaProdutos::filtroTexto(const QString& padrao) const
{
    return filtroBase() + QStringLiteral(" and (") + condicaoTextsearch(padrao, banco_.engine(), comIndice_)
        + QLatin1Char(')');
}

std::optional<Chave> ListaProdutos::busca(const QString& texto)
{
    if (texto.isEmpty()) {
        filtro_ = filtroBase();
        return std::nullopt;
    }
    if (auto chave = primeiroQueComeca(texto))
        return chave;
    filtro_ = filtroTexto(padraoBusca(texto));
    return std::nullopt;
}

std::optional<Chave> ListaProdutos::primeiroQueComeca(const QString& texto) const
{
    if (texto.isEmpty())
        return std::nullopt;
    // The range keeps the engine on the description index; substr() decides.
    const QString condition = QStringLiteral("descricao>=%1 and descricao<%2 and substr(descricao,1,%3)=%1")
                                  .arg(store::sql::literal(texto), store::sql::literal(limiteSuperior(texto)))
                                  .arg(texto.size());
    // Asked on the index alone first: under a word filter the engine would rather read
    // every product the words match, though usually no description begins with the text.
    if (!banco_.exists(QStringLiteral("select 1 from produtos where %1").arg(condition)))
        return std::nullopt;
    const QList<QSqlRecord> found = rows(condition, ascending, 1);
    if (found.isEmpty())
        return std::nullopt;
    return chaveDe(found.first());
}

QList<QSqlRecord> ListaProdutos::paginaApos(const std::optional<Chave>& chave, int limite) const
{
    return rows(chave ? after(*chave, false) : QStringLiteral("descricao is not null"), ascending, limite);
}

QList<QSqlRecord> ListaProdutos::paginaDesde(const Chave& chave, int limite) const
{
    return rows(after(chave, true), ascending, limite);
}

QList<QSqlRecord> ListaProdutos::paginaAntes(const Chave& chave, int limite) const
{
    return rows(before(chave), descending, limite);
}

bool ListaProdutos::contem(int codigo) const
{
    return banco_.exists(QStringLiteral("select 1 from produtos where (%1) and codigo=%2").arg(filtro_).arg(codigo));
}

QList<QSqlRecord> ListaProdutos::rows(const QString& condition, const QString& order, int limite) const
{
    QSqlQuery q = banco_.exec(QStringLiteral("select %1 from produtos where (%2) and %3 order by %4 limit %5")
                                  .arg(colunas_, filtro_, condition, order)
                                  .arg(limite));
    QList<QSqlRecord> out;
    while (q.next())
        out << q.record();
    return out;
}

}  // namespace catalogue
