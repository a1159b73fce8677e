#include "reports/sheets/Etiqueta.h"

#include "store/helpers/Formatting.h"
#include "store/helpers/Gtin.h"
#include "store/sql/Condition.h"
#include "store/sql/Database.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace reports {

namespace {

bool barraImprimivel(const QString& barra)
{
    return (barra.size() == 13 || barra.size() == 8) && store::validagtin(barra);
}

QString numeroGeral(double value)
{
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The labels of the products the condition picks, in code order, by their code.
QList<QPair<int, Etiqueta>> lerEtiquetas(store::Database& banco, const store::sql::Condition& condicao, bool soGtin,
                                         QString (*preco)(double))
{
    QList<QPair<int, Etiqueta>> result;
    QSqlQuery q = banco.exec(QStringLiteral("SELECT codigo, barra, descricao, venda, ref FROM produtos WHERE ") + condicao
                             + QStringLiteral(" ORDER BY codigo"));
    while (banco.next(q)) {
        const QString barra = q.value(1).toString().trimmed();
        if (!soGtin || barraImprimivel(barra))
            result.append({q.value(0).toInt(),
                           {barra, q.value(2).toString(), preco(q.value(3).toDouble()), q.value(4).toString()}});
    }
    return result;
}

QString moeda(double value)
{
    return store::formatavalor(value).trimmed();
}

const QString cadastro = QStringLiteral("apagado is not true");

}  // namespace

namespace {

// "codigo IN (?,?,…)" over the products asked for, with their codes to bind.
store::sql::Condition codigosPedidos(const QList<SheetRequest>& pedidos)
{
    QStringList marks;
    QVariantList codigos;
    for (const SheetRequest& p : pedidos) {
        marks.append(QStringLiteral("?"));
        codigos.append(p.produto);
    }
    return {QStringLiteral("codigo IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'), codigos};
}

}  // namespace

QList<Etiqueta> productsLabels(store::Database& banco, const QList<SheetRequest>& pedidos)
{
    if (pedidos.isEmpty())
        return {};
    const store::sql::Condition pedidosDe = codigosPedidos(pedidos);
    QHash<int, Etiqueta> porCodigo;
    for (const auto& [codigo, etiqueta] : lerEtiquetas(banco, pedidosDe, true, numeroGeral))
        porCodigo.insert(codigo, etiqueta);
    QList<Etiqueta> result;
    for (const SheetRequest& p : pedidos) {
        const auto it = porCodigo.constFind(p.produto);
        for (int i = 0; it != porCodigo.constEnd() && i < p.quantidade; ++i)
            result.append(*it);
    }
    return result;
}

QList<int> missingProducts(store::Database& banco, const QList<SheetRequest>& pedidos)
{
    if (pedidos.isEmpty())
        return {};
    const store::sql::Condition pedidosDe = codigosPedidos(pedidos);
    QSet<int> existentes;
    QSqlQuery q = banco.exec(QStringLiteral("SELECT codigo FROM produtos WHERE ") + pedidosDe);
    while (banco.next(q))
        existentes.insert(q.value(0).toInt());
    QList<int> ausentes;
    for (const SheetRequest& p : pedidos)
        if (!existentes.contains(p.produto) && !ausentes.contains(p.produto))
            ausentes.append(p.produto);
    return ausentes;
}

QList<Etiqueta> catalogueLabels(store::Database& banco)
{
    QList<Etiqueta> result;
    for (const auto& pair : lerEtiquetas(banco, {cadastro}, true, numeroGeral))
        result.append(pair.second);
    return result;
}

QList<Etiqueta> catalogueThermalLabels(store::Database& banco)
{
    QList<Etiqueta> result;
    for (const auto& pair : lerEtiquetas(banco, {cadastro}, false, moeda))
        result.append(pair.second);
    return result;
}

Rows labelRows(const QList<Etiqueta>& etiquetas)
{
    QList<QStringList> rows;
    rows.reserve(etiquetas.size());
    for (const Etiqueta& e : etiquetas)
        rows.append({e.barra, e.descricao, e.preco, e.ref});
    return Rows::of(std::move(rows));
}

}  // namespace reports
