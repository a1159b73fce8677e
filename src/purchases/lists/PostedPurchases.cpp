#include "purchases/lists/PostedPurchases.h"

#include "store/sql/Flag.h"
#include "store/sql/Database.h"

namespace purchases::lists {

namespace {

using store::sql::Condition;

// The list's order, as the index on `data` keeps it; a purchase without a date stands first.
const QString chave = QStringLiteral("coalesce(compra.data,'1900-01-01')");

const QString colunas = QStringLiteral(
    "compra.numero,compra.emissao,compra.data,compra.documento,compra.ICMS_VlNF,compra.codigo,"
    "cliente.nome as nome,cliente.fantasia as fantasia,compra.despesas_acessorias_compra,compra.valor_adicional,"
    "compra.chave,compra.tipo,compra.lctofinanceiro,"
    "exists (select 1 from caixanfe x where x.chave=compra.chave and x.situacao='cancelada') as nota_cancelada,"
    "(select max(m.nome_terminal) from compra3 m where m.numero=compra.numero and m.nome_terminal=?) "
    "as nome_computador");

const QString marcadaAqui =
    QStringLiteral("exists (select 1 from compra3 m where m.numero=compra.numero and m.nome_terminal=?)");

QVariant valorChave(const QSqlRecord& linha)
{
    const QVariant data = linha.value(QStringLiteral("data"));
    return data.isNull() ? QVariant(QDate(1900, 1, 1)) : data;
}

Condition depois(const QSqlRecord& linha, bool inclusive = false)
{
    const QVariant k = valorChave(linha);
    return {QStringLiteral("(") + chave + QStringLiteral(">? or (") + chave
                + (inclusive ? QStringLiteral("=? and compra.numero>=?))") : QStringLiteral("=? and compra.numero>?))")),
            {k, k, linha.value(QStringLiteral("numero"))}};
}

Condition antes(const QSqlRecord& linha)
{
    const QVariant k = valorChave(linha);
    return {QStringLiteral("(") + chave + QStringLiteral("<? or (") + chave + QStringLiteral("=? and compra.numero<?))"),
            {k, k, linha.value(QStringLiteral("numero"))}};
}

store::Decimal decimal(const QSqlRecord& r, const char* field)
{
    return store::Decimal::fromSql(r.value(QLatin1String(field)));
}

QList<QSqlRecord> lista(store::Database& banco, const QString& terminal, const Condition& condicao, bool descending,
                        std::optional<int> limite = std::nullopt)
{
    const QString ordem = descending ? chave + QStringLiteral(" desc,compra.numero desc") : purchasesOrder();
    QString sql = QStringLiteral("select ") + colunas +
                  QStringLiteral(" from compra left join cliente on cliente.codigo=compra.codigo where ") +
                  condicao.sql + QStringLiteral(" order by ") + ordem;
    QVariantList params = QVariantList{terminal} + condicao.values;
    if (limite) {
        sql += QStringLiteral(" limit ?");
        params << *limite;
    }
    return banco.rows(sql, params);
}

}  // namespace

Condition purchasesCondition(const PurchasesFilter& f)
{
    Condition c{QStringLiteral("compra.status='B' and compra.emissao>=? and compra.emissao<=?"), {f.de, f.ate}};
    if (f.fornecedor) {
        c.sql += QStringLiteral(" and compra.codigo=?");
        c.values << *f.fornecedor;
    }
    if (f.tipo != PurchaseKind::Tudo)
        c.sql += f.tipo == PurchaseKind::Normal ? QStringLiteral(" and compra.tipo=0") : QStringLiteral(" and compra.tipo=1");
    if (f.financeiro == Financeiro::Lancada)
        c.sql += QStringLiteral(" and compra.lctofinanceiro=true");
    else if (f.financeiro == Financeiro::Pendentes)
        c.sql += QStringLiteral(" and compra.lctofinanceiro is not true");
    return c;
}

QString purchasesOrder()
{
    return chave + QStringLiteral(",compra.numero");
}

PostedPurchaseList::PostedPurchaseList(store::Database& banco, PurchasesFilter filtro, QString terminal)
    : banco_(banco), filtro_(std::move(filtro)), terminal_(std::move(terminal))
{
}

QList<QSqlRecord> PostedPurchaseList::pageAfter(const QSqlRecord& linha, int limite) const
{
    return rows(linha.isEmpty() ? Condition{QStringLiteral("1=1"), {}} : depois(linha), false, limite);
}

QList<QSqlRecord> PostedPurchaseList::pageBefore(const QSqlRecord& linha, int limite) const
{
    return rows(linha.isEmpty() ? Condition{QStringLiteral("1=1"), {}} : antes(linha), true, limite);
}

QList<QSqlRecord> PostedPurchaseList::pageFrom(const QSqlRecord& linha, int limite) const
{
    return linha.isEmpty() ? pageAfter(linha, limite) : rows(depois(linha, true), false, limite);
}

QList<QSqlRecord> PostedPurchaseList::all() const
{
    return rows({QStringLiteral("1=1"), {}}, false, std::nullopt);
}

QList<QSqlRecord> PostedPurchaseList::rows(const Condition& extra, bool descending, std::optional<int> limite) const
{
    const Condition filtro = purchasesCondition(filtro_);
    return lista(banco_, terminal_, {filtro.sql + QStringLiteral(" and ") + extra.sql, filtro.values + extra.values},
                 descending, limite);
}

PurchaseSums PostedPurchaseList::somas() const
{
    const Condition filtro = purchasesCondition(filtro_);
    const QList<QSqlRecord> r = banco_.rows(
        QStringLiteral("select sum(ICMS_VlProd) ICMS_VlProd,sum(ICMS_VST) ICMS_VST,sum(ICMS_VlIPI) ICMS_VlIPI,"
                       "sum(ICMS_VlFrete) ICMS_VlFrete,sum(ICMS_VlSeguro) ICMS_VlSeguro,"
                       "sum(ICMS_VlDesconto) ICMS_VlDesconto,sum(ICMS_VlNF) ICMS_VlNF,sum(ICMS_Valor) ICMS_Valor "
                       "from compra where ") +
            filtro.sql,
        filtro.values);
    const QSqlRecord s = r.value(0);
    return {decimal(s, "ICMS_VlProd"),  decimal(s, "ICMS_VST"),        decimal(s, "ICMS_VlFrete"),
            decimal(s, "ICMS_VlSeguro"), decimal(s, "ICMS_VlIPI"),     decimal(s, "ICMS_VlDesconto"),
            decimal(s, "ICMS_VlNF"),     decimal(s, "ICMS_Valor")};
}

store::Decimal PostedPurchaseList::sumMarked() const
{
    const Condition filtro = purchasesCondition(filtro_);
    return store::Decimal::fromSql(
        banco_.scalar(QStringLiteral("select sum(ICMS_VlNF) from compra where ") + filtro.sql +
                          QStringLiteral(" and ") + marcadaAqui,
                      filtro.values + QVariantList{terminal_}));
}

QList<QSqlRecord> PostedPurchaseList::marcadas() const
{
    return rows({marcadaAqui, {terminal_}}, false, std::nullopt);
}

QList<QSqlRecord> postedPurchases(store::Database& banco, const QList<int>& numeros, const QString& terminal)
{
    if (numeros.isEmpty())
        return {};
    QStringList marcas;
    QVariantList valores;
    for (int n : numeros) {
        marcas << QStringLiteral("?");
        valores << n;
    }
    return lista(banco, terminal,
                 {QStringLiteral("compra.status='B' and compra.numero in (") + marcas.join(QLatin1Char(',')) +
                      QLatin1Char(')'),
                  valores},
                 false);
}

QSqlRecord postedPurchase(store::Database& banco, int numero)
{
    return banco
        .rows(QStringLiteral("select compra.*,cliente.nome as nome from compra left join cliente on "
                             "cliente.codigo=compra.codigo where compra.numero=? and compra.status='B'"),
              {numero})
        .value(0);
}

bool expressa(const QSqlRecord& compra)
{
    const QVariant tipo = compra.value(QStringLiteral("tipo"));
    return !tipo.isNull() && tipo.toInt() == 1;
}

bool faturada(const QSqlRecord& compra)
{
    return store::asBool(compra.value(QStringLiteral("lctofinanceiro")));
}

bool marcada(const QSqlRecord& compra)
{
    return !compra.value(QStringLiteral("nome_computador")).toString().isEmpty();
}

bool invoiceCancelled(const QSqlRecord& compra)
{
    return store::asBool(compra.value(QStringLiteral("nota_cancelada")));
}

}  // namespace purchases::lists
