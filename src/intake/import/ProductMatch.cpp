#include "intake/import/ProductMatch.h"

#include "store/Prompts.h"
#include "store/sql/Database.h"
#include "store/sql/Flag.h"

namespace intake {

namespace {

struct Row {
    MatchedProduct product;
    bool apagado = false;
    QString barra;
    QString refs[5];
};

// One query brings every candidate; the order of the look-ups is applied here. An item
// without barcode binds null there, which matches nothing.
QList<Row> candidates(store::PreparedQuery& query, const NfeItem& item, bool byBarcode)
{
    const QVariant none(QMetaType(QMetaType::QString));
    const QVariant code = item.cProd.isEmpty() ? none : QVariant(item.cProd);
    QList<Row> rows;
    for (const QSqlRecord& found : query.rows({byBarcode ? QVariant(item.cEAN) : none, code, code, code, code, code})) {
        Row r;
        r.product.codigo = found.value(0).toInt();
        r.product.custo = found.value(1).toDouble();
        r.product.venda = found.value(2).toDouble();
        r.apagado = store::asBool(found.value(3));
        r.product.semNcm = found.value(4).toString().isEmpty();
        r.product.semCest = found.value(5).toString().isEmpty();
        r.barra = found.value(6).toString();
        for (int i = 0; i < 5; ++i)
            r.refs[i] = found.value(7 + i).toString();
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

ProductMatcher::ProductMatcher(store::Database& banco, store::Prompts& prompts)
    : banco_(banco),
      prompts_(prompts),
      candidates_(banco.prepare(QStringLiteral("select codigo,custo,venda,apagado,ncm,cest,barra,ref,ref1,ref2,ref3,ref4 "
                                               "from produtos where barra=? or ref=? or ref1=? or ref2=? or ref3=? "
                                               "or ref4=? order by codigo")))
{
}

std::optional<MatchedProduct> ProductMatcher::find(const NfeItem& item)
{
    auto& banco = banco_;
    auto& prompts = prompts_;
    const bool byBarcode = hasBarcode(item.cEAN);
    const QList<Row> rows = candidates(candidates_, item, byBarcode);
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
