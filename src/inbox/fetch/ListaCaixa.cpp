#include "inbox/fetch/ListaCaixa.h"

#include "store/sql/Database.h"

namespace inbox {

const QStringList& inboxStatuses()
{
    static const QStringList situacoes{QStringLiteral("resumo"),    QStringLiteral("completa"),
                                       QStringLiteral("cancelada"), QStringLiteral("denegada"),
                                       QStringLiteral("importada"), QStringLiteral("desconhecida")};
    return situacoes;
}

store::sql::Condition filterCondition(const InboxFilter& filtro)
{
    QStringList condicoes;
    QVariantList valores;
    if (!filtro.situacao.isEmpty()) {
        condicoes << QStringLiteral("situacao=?");
        valores << filtro.situacao;
    }
    // `emissao` is the XML's text ("2026-01-15T10:00:00-03:00"): its date is its first ten
    // characters, compared as text so the index serves.
    if (filtro.de.isValid()) {
        condicoes << QStringLiteral("emissao>=?");
        valores << filtro.de.toString(Qt::ISODate);
    }
    if (filtro.ate.isValid()) {
        condicoes << QStringLiteral("emissao<?");
        valores << filtro.ate.addDays(1).toString(Qt::ISODate);
    }
    return {condicoes.join(QStringLiteral(" and ")), valores};
}

QList<InboxRow> inboxList(store::Database& banco, const InboxFilter& filtro)
{
    const store::sql::Condition condicao = filterCondition(filtro);
    store::sql::Statement sql{
        QStringLiteral("select chave, nsu, situacao, cnpjemit, nomeemit, emissao, valor, compra from caixanfe")};
    if (!condicao.sql.isEmpty())
        sql += QStringLiteral(" where ") + condicao;
    sql += QStringLiteral(" order by coalesce(emissao, ''), chave");
    QList<InboxRow> linhas;
    QSqlQuery q = banco.exec(sql);
    while (banco.next(q))
        linhas << InboxRow{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                             q.value(4).toString(), q.value(5).toString(), store::Decimal::fromSql(q.value(6)),
                             q.value(7).toInt()};
    return linhas;
}

}  // namespace inbox
