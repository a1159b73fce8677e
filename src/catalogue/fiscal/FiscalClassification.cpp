#include "catalogue/fiscal/FiscalClassification.h"

#include "store/schema/Schema.h"
#include "store/sql/Database.h"
#include "store/sql/Transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace catalogue {

namespace {

QStringList quoted(const QStringList& names)
{
    QStringList out;
    for (const QString& n : names)
        out << store::schema::quotedName(n);
    return out;
}

QVariantList valores(const FiscalClassification& c)
{
    QVariantList out{c.descricao, c.cf};
    for (const QString& coluna : rateColumns())
        out << c.aliquotas.value(coluna, 0.0);
    return out;
}

}  // namespace

const QStringList& estados()
{
    static const QStringList ufs{QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
                                 QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
                                 QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
                                 QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"),
                                 QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
                                 QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
                                 QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")};
    return ufs;
}

QStringList stateColumns(const QString& uf)
{
    return {uf, QStringLiteral("I") + uf, QStringLiteral("IV") + uf, QStringLiteral("R") + uf};
}

QStringList rateColumns()
{
    QStringList out;
    for (const QString& uf : estados())
        out << stateColumns(uf);
    return out;
}

std::optional<FiscalClassification> readClassification(store::Database& banco, int codigo)
{
    const QStringList aliquotas = rateColumns();
    QSqlQuery q = banco.exec(QStringLiteral("select codigo,cf,descricao,") + quoted(aliquotas).join(QLatin1Char(','))
                                 + QStringLiteral(" from cf where codigo=?"),
                             {codigo});
    if (!banco.next(q))
        return std::nullopt;
    FiscalClassification c;
    c.codigo = q.value(0).toInt();
    c.cf = q.value(1).toString();
    c.descricao = q.value(2).toString();
    for (int i = 0; i < aliquotas.size(); ++i)
        c.aliquotas.insert(aliquotas[i], q.value(3 + i).toDouble());
    return c;
}

int writeClassification(store::Database& banco, const FiscalClassification& c)
{
    const QStringList colunas = QStringList{QStringLiteral("descricao"), QStringLiteral("cf")} + rateColumns();
    const QStringList nomes = quoted(colunas);
    store::Transaction transaction(banco);
    int codigo = 0;
    if (c.codigo && banco.exists(QStringLiteral("select 1 from cf where codigo=?"), {*c.codigo})) {
        codigo = *c.codigo;
        banco.exec(QStringLiteral("update cf set ") + nomes.join(QStringLiteral("=?,")) + QStringLiteral("=? where codigo=?"),
                   valores(c) << codigo);
    } else {
        const QString marcas = QStringLiteral("?") + QStringLiteral(",?").repeated(int(colunas.size()));
        // The next number, as the table itself would give it, so the new row is known.
        codigo = c.codigo ? *c.codigo : banco.scalar(QStringLiteral("select coalesce(max(codigo),0)+1 from cf")).toInt();
        banco.exec(QStringLiteral("insert into cf (codigo,") + nomes.join(QLatin1Char(',')) + QStringLiteral(") values (")
                       + marcas + QStringLiteral(")"),
                   QVariantList{codigo} + valores(c));
    }
    transaction.commit();
    return codigo;
}

}  // namespace catalogue
