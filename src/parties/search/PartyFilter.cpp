#include "parties/search/PartyFilter.h"

#include <QStringList>

namespace parties::search {

namespace {

// Every column the "Expressão" clause looks through, in this order.
const QStringList colunasExpressao{
    QStringLiteral("nome"),     QStringLiteral("fantasia"), QStringLiteral("contato"), QStringLiteral("pagina"),
    QStringLiteral("profissao"), QStringLiteral("endereco"), QStringLiteral("bairro"),  QStringLiteral("cidade"),
    QStringLiteral("fone"),     QStringLiteral("email"),    QStringLiteral("cnpj"),    QStringLiteral("ie"),
    QStringLiteral("im"),       QStringLiteral("obs"),      QStringLiteral("referencia"), QStringLiteral("pai"),
    QStringLiteral("mae"),      QStringLiteral("conjuge"),  QStringLiteral("naturalidade")};

QString expressao()
{
    QStringList partes;
    for (const QString& c : colunasExpressao)
        partes << QStringLiteral("coalesce(") + c + QStringLiteral(",'')");
    return partes.join(QStringLiteral("||"));
}

class Clausulas {
public:
    // " and <column> like ?" with the text between `antes` and `depois`, when filled. Letter
    // case does not count: the server engine's like would tell "contato" typed in lower
    // case from the capitals the registration stores.
    void like(const QString& coluna, const QString& texto, const char* antes, const char* depois)
    {
        if (texto.isEmpty())
            return;
        c.append(QStringLiteral(" and upper(") + coluna + QStringLiteral(") like ?"),
                 {QLatin1String(antes) + texto.toUpper() + QLatin1String(depois)});
    }
    void escolha(const char* coluna, Escolha e)
    {
        if (e != Escolha::Todos)
            c.sql += QStringLiteral(" and ") + QLatin1String(coluna)
                + (e == Escolha::Sim ? QStringLiteral("=true") : QStringLiteral("=false"));
    }
    store::sql::Condition c{QStringLiteral("codigo>0 "), {}};
};

}  // namespace

store::sql::Condition partyFilterCondition(const PartyFilter& f)
{
    Clausulas k;
    k.like(QStringLiteral("fantasia"), f.fantasia, "", "%");
    k.like(QStringLiteral("nome"), f.nome, "", "%");
    k.like(QStringLiteral("contato"), f.contato, "%", "%");
    k.like(QStringLiteral("bairro"), f.bairro, "", "%");
    k.like(QStringLiteral("cidade"), f.cidade, "", "%");
    k.like(QStringLiteral("uf"), f.uf, "", "%");
    k.like(QStringLiteral("email"), f.email, "%", "%");
    k.like(QStringLiteral("profissao"), f.profissao, "", "%");
    k.like(QStringLiteral("fone"), f.fone, "%", "%");
    k.like(QStringLiteral("obs"), f.obs, "%", "%");
    k.like(expressao(), f.expressao, "%", "%");
    k.escolha("cliente", f.clientes);
    k.escolha("fornecedor", f.fornecedores);
    return k.c;
}

}  // namespace parties::search
