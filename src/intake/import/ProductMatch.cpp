#include "intake/import/ProductMatch.h"

#include "store/Prompts.h"
#include "store/sql/Database.h"
#include "store/sql/Flag.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace intake {

namespace {

constexpr const char* codeColumns[] = {"ref", "ref1", "ref2", "ref3", "ref4"};

// The values travel as one JSON array, so the statement stays the same small text
// whatever the invoice's size.
QString selectIn(store::Engine engine, const char* column)
{
    const QString values = engine == store::Engine::SQLite
        ? QStringLiteral("select value from json_each(?)")
        : QStringLiteral("select json_array_elements_text(cast(? as json))");
    return QStringLiteral("select ") + QLatin1String(column) + QStringLiteral(",codigo,custo,venda,apagado,ncm,cest from produtos where ")
        + QLatin1String(column) + QStringLiteral(" in (") + values + QStringLiteral(") order by codigo");
}

ProductCandidate candidate(const QSqlQuery& found)
{
    ProductCandidate c;
    c.product.codigo = found.value(1).toInt();
    c.product.custo = store::Decimal::fromSql(found.value(2));
    c.product.venda = store::Decimal::fromSql(found.value(3));
    c.apagado = store::asBool(found.value(4));
    c.product.semNcm = found.value(5).toString().isEmpty();
    c.product.semCest = found.value(6).toString().isEmpty();
    return c;
}

// Every product whose `column` holds one of the values, grouped by value in code order.
QHash<QString, QList<ProductCandidate>> lookUp(store::Database& banco, const char* column, const QSet<QString>& values)
{
    QHash<QString, QList<ProductCandidate>> found;
    if (values.isEmpty())
        return found;
    const QJsonArray array = QJsonArray::fromStringList(QStringList(values.begin(), values.end()));
    const QString json = QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
    store::PreparedQuery query = banco.prepare(selectIn(banco.engine(), column));
    query.each({json}, [&found](const QSqlQuery& row) { found[row.value(0).toString()].append(candidate(row)); });
    return found;
}

}  // namespace

bool hasBarcode(const QString& cEAN)
{
    return !cEAN.isEmpty() && cEAN != QLatin1String("SEM GTIN");
}

ProductMatcher::ProductMatcher(store::Database& banco, store::Prompts& prompts, const QList<NfeItem>& items)
    : banco_(banco), prompts_(prompts)
{
    QSet<QString> barcodes;
    for (const NfeItem& item : items)
        if (hasBarcode(item.cEAN))
            barcodes.insert(item.cEAN);
    byBarcode_ = lookUp(banco, "barra", barcodes);
    // A code is looked up only where the barcode may not settle the item, and in each column
    // only while no earlier column holds it: the look-ups stay as few as the items need.
    QSet<QString> codes;
    for (const NfeItem& item : items)
        if (!item.cProd.isEmpty() && !settledByBarcode(item))
            codes.insert(item.cProd);
    for (std::size_t i = 0; i < byCode_.size() && !codes.isEmpty(); ++i) {
        byCode_[i] = lookUp(banco, codeColumns[i], codes);
        for (auto found = byCode_[i].cbegin(); found != byCode_[i].cend(); ++found)
            codes.remove(found.key());
    }
}

// A product of the barcode that is not deleted is taken without a question.
bool ProductMatcher::settledByBarcode(const NfeItem& item) const
{
    if (!hasBarcode(item.cEAN))
        return false;
    const QList<ProductCandidate> rows = byBarcode_.value(item.cEAN);
    return std::any_of(rows.cbegin(), rows.cend(), [](const ProductCandidate& c) { return !c.apagado; });
}

std::optional<MatchedProduct> ProductMatcher::find(const NfeItem& item)
{
    if (hasBarcode(item.cEAN))
        if (auto found = evaluate(byBarcode_.value(item.cEAN)))
            return found;
    if (item.cProd.isEmpty())
        return std::nullopt;
    // The first of ref, ref1 … ref4 holding the code decides, even when its products are
    // deleted and the user declines to reactivate them.
    for (const Candidates& byColumn : byCode_) {
        const auto rows = byColumn.constFind(item.cProd);
        if (rows != byColumn.cend())
            return evaluate(*rows);
    }
    return std::nullopt;
}

std::optional<MatchedProduct> ProductMatcher::evaluate(const QList<ProductCandidate>& rows)
{
    if (rows.isEmpty())
        return std::nullopt;
    for (const ProductCandidate& r : rows)
        if (!r.apagado || reactivated_.contains(r.product.codigo))
            return r.product;
    if (!prompts_.ask(perguntaReativar))
        return std::nullopt;
    const int codigo = rows.first().product.codigo;
    banco_.exec(QStringLiteral("update produtos set apagado=false where codigo=?"), {codigo});
    reactivated_.insert(codigo);
    return rows.first().product;
}

}  // namespace intake
