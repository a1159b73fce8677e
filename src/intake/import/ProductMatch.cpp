#include "intake/import/ProductMatch.h"

#include "store/Prompts.h"
#include "store/sql/Database.h"
#include "store/sql/StoreError.h"

#include <QSqlError>

#include <QSqlQuery>

namespace intake {

namespace {

struct Row {
    MatchedProduct product;
    bool apagado = false;
    QString refs[5];
};

const QString selectColumns = QStringLiteral("select codigo,custo,venda,apagado,ncm,cest,ref,ref1,ref2,ref3,ref4 from produtos ");

QList<Row> candidates(QSqlQuery& q, const QString& value, int placeholders)
{
    for (int i = 0; i < placeholders; ++i)
        q.bindValue(i, value);
    if (!q.exec())
        throw store::StoreError(q.lastError().text());
    QList<Row> rows;
    while (q.next()) {
        Row r;
        r.product.codigo = q.value(0).toInt();
        r.product.custo = q.value(1).toDouble();
        r.product.venda = q.value(2).toDouble();
        r.apagado = q.value(3).toBool();
        r.product.semNcm = q.value(4).toString().isEmpty();
        r.product.semCest = q.value(5).toString().isEmpty();
        for (int i = 0; i < 5; ++i)
            r.refs[i] = q.value(6 + i).toString();
        rows.append(r);
    }
    q.finish();
    return rows;
}

void prepare(QSqlQuery& q, const QString& condition)
{
    q.setForwardOnly(true);
    if (!q.prepare(selectColumns + condition + QStringLiteral(" order by codigo")))
        throw store::StoreError(q.lastError().text());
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

ProductMatcher::ProductMatcher(store::Database& banco, store::Prompts& prompts)
    : banco_(banco), prompts_(prompts), byBarcode_(banco.connection()), byCode_(banco.connection())
{
    // Two look-ups rather than one over six columns: most items are found by barcode, and
    // the barcode's index alone answers that.
    prepare(byBarcode_, QStringLiteral("where barra=?"));
    prepare(byCode_, QStringLiteral("where ref=? or ref1=? or ref2=? or ref3=? or ref4=?"));
}

std::optional<MatchedProduct> ProductMatcher::find(const NfeItem& item)
{
    if (hasBarcode(item.cEAN))
        if (auto found = evaluate(banco_, prompts_, candidates(byBarcode_, item.cEAN, 1)))
            return found;
    if (item.cProd.isEmpty())
        return std::nullopt;
    const QList<Row> rows = candidates(byCode_, item.cProd, 5);
    for (int i = 0; i < 5; ++i) {
        QList<Row> sameCode;
        for (const Row& r : rows)
            if (r.refs[i] == item.cProd)
                sameCode << r;
        if (!sameCode.isEmpty())
            return evaluate(banco_, prompts_, sameCode);
    }
    return std::nullopt;
}

}  // namespace intake
