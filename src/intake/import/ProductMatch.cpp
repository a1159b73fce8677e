#include "intake/import/ProductMatch.h"

#include "store/Prompts.h"
#include "store/sql/Database.h"
#include "store/sql/SqlText.h"

#include <QSqlQuery>

namespace intake {

namespace {

struct Row {
    MatchedProduct product;
    bool apagado = false;
    QString barra;
    QString refs[5];
};

// One query brings every candidate; the order of the look-ups is applied here.
QList<Row> candidates(store::Database& banco, const NfeItem& item, bool byBarcode)
{
    const QString code = store::sql::literal(item.cProd);
    QString where = QStringLiteral("ref=%1 or ref1=%1 or ref2=%1 or ref3=%1 or ref4=%1").arg(code);
    if (byBarcode)
        where = QStringLiteral("barra=%1 or ").arg(store::sql::literal(item.cEAN)) + where;
    QSqlQuery q = banco.exec(QStringLiteral("select codigo,custo,venda,apagado,ncm,cest,barra,ref,ref1,ref2,ref3,ref4 "
                                            "from produtos where %1 order by codigo")
                                 .arg(where));
    QList<Row> rows;
    while (q.next()) {
        Row r;
        r.product.codigo = q.value(0).toInt();
        r.product.custo = q.value(1).toDouble();
        r.product.venda = q.value(2).toDouble();
        r.apagado = q.value(3).toBool();
        r.product.semNcm = q.value(4).toString().isEmpty();
        r.product.semCest = q.value(5).toString().isEmpty();
        r.barra = q.value(6).toString();
        for (int i = 0; i < 5; ++i)
            r.refs[i] = q.value(7 + i).toString();
        rows.append(r);
    }
    return rows;
}

std::optional<MatchedProduct> reactivated(store::Database& banco, store::Prompts& prompts, const Row& row)
{
    if (!prompts.ask(perguntaReativar))
        return std::nullopt;
    banco.exec(QStringLiteral("update produtos set apagado=false where codigo=%1").arg(row.product.codigo));
    return row.product;
}

std::optional<MatchedProduct> evaluate(store::Database& banco, store::Prompts& prompts, const QList<Row>& rows)
{
    if (rows.isEmpty())
        return std::nullopt;
    for (const Row& r : rows)
        if (!r.apagado)
            return r.product;
    return reactivated(banco, prompts, rows.first());
}

}  // namespace

bool hasBarcode(const QString& cEAN)
{
    return !cEAN.isEmpty() && cEAN != QLatin1String("SEM GTIN");
}

std::optional<MatchedProduct> matchProduct(store::Database& banco, store::Prompts& prompts, const NfeItem& item)
{
    const bool byBarcode = hasBarcode(item.cEAN);
    const QList<Row> rows = candidates(banco, item, byBarcode);
    if (rows.isEmpty())
        return std::nullopt;
    if (byBarcode) {
        QList<Row> sameBarcode;
        for (const Row& r : rows)
            if (r.barra == item.cEAN)
                sameBarcode << r;
        if (auto found = evaluate(banco, prompts, sameBarcode))
            return found;
    }
    if (item.cProd.isEmpty())
        return std::nullopt;
    for (int i = 0; i < 5; ++i) {
        QList<Row> sameCode;
        for (const Row& r : rows)
            if (r.refs[i] == item.cProd)
                sameCode << r;
        if (!sameCode.isEmpty())
            return evaluate(banco, prompts, sameCode);
    }
    return std::nullopt;
}

}  // namespace intake
