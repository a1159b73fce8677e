/*
 * Links a purchase item in compra1 to a product in produtos and breaks that link. associa reads
 * both rows, sets the item's product, edited flag and CEST, and, when the import settings ask for
 * it, the kept-margin flag with a margin and price from priceFromSale. In the same transaction it
 * stores the invoice's item code in the first free ref field of the product. desassocia clears the
 * item's product, and invoiceLine reads what the product search shows of the item.
 */
#include "purchases/association/Associa.h"

#include "intake/import/ImportSettings.h"
#include "store/helpers/Margin.h"
#include "store/sql/Database.h"
#include "store/sql/Assignments.h"
#include "store/sql/StoreError.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace purchases {

namespace {

// Throws StoreError with the given message when no row comes back, so associa stops before writing
// anything.
QSqlRecord one(store::Database& banco, const store::sql::Statement& sql, const QString& missing)
{
    QSqlQuery q = banco.exec(sql);
    if (!banco.next(q))
        throw store::StoreError(missing);
    return q.record();
}

store::sql::Statement itemCondition(int numero, int item)
{
    return {QStringLiteral("numero=? and item=?"), {numero, item}};
}

QString text(const QSqlRecord& r, const char* field)
{
    return r.value(QLatin1String(field)).toString();
}

}  // namespace

PriceFromSale priceFromSale(const store::Decimal& custoCadastro, const store::Decimal& precoCadastro,
                              const store::Decimal& custoDoItem)
{
    // Example: registered cost 10 and price 15 with an item cost of 12 give the product's margin
    // and a price of 12 marked up by the same ratio, 18; a zero registered cost gives margin 0 and
    // price 12.
    if (custoCadastro.isZero())
        return {0, custoDoItem};
    return {store::marginOver({.custo = custoCadastro, .venda = precoCadastro}),
            custoDoItem.timesRatio(precoCadastro, custoCadastro)};
}

QString fieldForSupplierCode(const QString& ref4, const QString& ref3, const QString& ref2)
{
    // ref4 is filled first, then ref3, then ref2.
    if (ref4.isEmpty())
        return QStringLiteral("ref4");
    if (ref3.isEmpty())
        return QStringLiteral("ref3");
    if (ref2.isEmpty())
        return QStringLiteral("ref2");
    return {};
}

void associa(store::Database& banco, int numero, int item, int codigo)
{
    const QSqlRecord linha = one(banco, QStringLiteral("select * from compra1 where ") + itemCondition(numero, item),
                                 QStringLiteral("Item %1 da compra %2 não encontrado").arg(item).arg(numero));
    const QSqlRecord produto =
        one(banco, {QStringLiteral("select codigo,custo,venda,CEST,ref2,ref3,ref4 from produtos where codigo=?"), {codigo}},
            QStringLiteral("Produto %1 não encontrado").arg(codigo));

    // The product's CEST only fills an item that has none; otherwise posting takes it from the tables.
    const bool cestDoProduto = !text(produto, "CEST").isEmpty() && text(linha, "CEST").isEmpty();
    store::sql::Update update(QStringLiteral("compra1"));
    update.integer(QStringLiteral("codigo"), codigo)
        .flag(QStringLiteral("editado"), true)
        .text(QStringLiteral("CEST"), cestDoProduto ? text(produto, "CEST") : QString());
    // The settings are read again on every association.
    if (intake::ImportSettings::read(banco).atualizarPrecoPelaVenda) {
        const auto valor = [](const QSqlRecord& r, const char* field) {
            return store::Decimal::fromSql(r.value(QLatin1String(field)));
        };
        const PriceFromSale p =
            priceFromSale(valor(produto, "custo"), valor(produto, "venda"), valor(linha, "custo"));
        // Kept margin is switched on and average cost off together with the computed margin and
        // price.
        update.flag(QStringLiteral("Usar_Margem_do_Cadastro"), true)
            .flag(QStringLiteral("calcular_custo_medio"), false)
            .number(QStringLiteral("margem"), p.margem.toDouble())
            .number(QStringLiteral("venda"), p.venda.toDouble());
    } else {
        // Without the setting only the kept-margin flag is cleared; the item's margem and venda
        // stay as they are.
        update.flag(QStringLiteral("Usar_Margem_do_Cadastro"), false);
    }
    update.where(itemCondition(numero, item));

    const QString refnfe = text(linha, "refnfe");
    const QString campo = fieldForSupplierCode(text(produto, "ref4"), text(produto, "ref3"), text(produto, "ref2"));
    banco.transaction([&] {
        banco.exec(update.statement());
        // The code is not compared with the existing ref fields, so associating the same product
        // again writes it into the next free one.
        if (!campo.isEmpty() && !refnfe.isEmpty())
            banco.exec(store::sql::Update(QStringLiteral("produtos"))
                           .text(campo, refnfe)
                           .where(QStringLiteral("codigo=?"), {codigo})
                           .statement());
    });
}

void desassocia(store::Database& banco, int numero, int item)
{
    const store::sql::Statement where = itemCondition(numero, item);
    // An item without product returns at once, before any transaction is opened.
    if (!banco.exists(QStringLiteral("select 1 from compra1 where codigo is not null and ") + where))
        return;
    banco.transaction(
        [&] { banco.exec(store::sql::Update(QStringLiteral("compra1")).null(QStringLiteral("codigo")).where(where).statement()); });
}

std::optional<InvoiceLine> invoiceLine(store::Database& banco, int numero, int item)
{
    QSqlQuery q = banco.exec(
        QStringLiteral("select refnfe,barranfe,descricaonfe,unnfe,custoreal from compra1 where numero=? and item=?"),
        {numero, item});
    if (!banco.next(q))
        return std::nullopt;
    // Columns are read by position, in the order of the select above.
    return InvoiceLine{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                      q.value(4).toDouble()};
}

}  // namespace purchases
