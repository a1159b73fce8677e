#include "intake/import/ProductMatch.h"

#include "store/Prompts.h"
#include "store/sql/Database.h"
#include "store/sql/Flag.h"

namespace intake {

namespace {

struct Row {
    MatchedProduct product;
    bool apagado = false;
    QString refs[5];
};

const QString selectColumns =
    QStringLiteral("select codigo,custo,venda,apagado,ncm,cest,ref,ref1,ref2,ref3,ref4 from produtos ");

QList<Row> candidates(store::PreparedQuery& query, const QVariantList& values)
{
    QList<Row> rows;
    for (const QSqlRecord& found : query.rows(values)) {
        Row r;
        r.product.codigo = found.value(0).toInt();
        r.product.custo = found.value(1).toDouble();
        r.product.venda = found.value(2).toDouble();
        r.apagado = store::asBool(found.value(3));
        r.product.semNcm = found.value(4).toString().isEmpty();
        r.product.semCest = found.value(5).toString().isEmpty();
        for (int i = 0; i < 5; ++i)
            r.refs[i] = found.value(6 + i).toString();
        rows.append(r);
    }
    return rows;
}

std::optional<MatchedProduct> reactivated(store::Database& banco, store::Prompts& prompts, const Row& row)
{
    if (!prompts.ask(perguntaReativar))
        return std::nullopt;
    banco.exec(QStringLiteral("update produtos set apagado=false where codigo=?"), {row.product.codigo});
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

// Two look-ups rather than one over six columns: most items are found by barcode, and the
// barcode's index alone answers that.
ProductMatcher::ProductMatcher(store::Database& banco, store::Prompts& prompts)
    : banco_(banco),
      prompts_(prompts),
      byBarcode_(banco.prepare(selectColumns + QStringLiteral("where barra=? order by codigo"))),
      byCode_(banco.prepare(selectColumns
                            + QStringLiteral("where ref=? or ref1=? or ref2=? or ref3=? or ref4=? order by codigo")))
{
}

std::optional<MatchedProduct> ProductMatcher::find(const NfeItem& item)
{
    if (hasBarcode(item.cEAN))
        if (auto found = evaluate(banco_, prompts_, candidates(byBarcode_, {item.cEAN})))
            return found;
    if (item.cProd.isEmpty())
        return std::nullopt;
    const QVariant code(item.cProd);
    const QList<Row> rows = candidates(byCode_, {code, code, code, code, code});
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
