/*
 * Turns purchase items, rows of compra1, into catalogue products. cadastraproduto reads the item's
 * row, takes the next product code and writes a script file holding an insert into produtos built
 * from that row and an update that links the item to the new code, which executascript then runs.
 * registerItemsWithoutProduct applies it to each unlinked item of a purchase, and
 * registerItemsWhenAutomatic does so only when the import settings ask for it.
 */
#include "intake/registration/CadastraProduto.h"

#include "intake/import/ImportSettings.h"

#include "store/counters/Counters.h"
#include "store/helpers/Decimal.h"
#include "store/helpers/Formatting.h"
#include "store/helpers/Gtin.h"
#include "store/helpers/InternalCodes.h"
#include "store/helpers/Text.h"
#include "store/scripts/Scripts.h"
#include "store/session/Workspace.h"
#include "store/sql/Database.h"
#include "store/sql/Assignments.h"
#include "store/sql/StoreError.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace intake {

namespace {

// Money fields are read as they show: two decimals.
store::Decimal shown(const QSqlRecord& r, const char* field)
{
    // Only the cost and sale price are rounded this way; the retained ST values below are stored
    // as read.
    return store::Decimal::fromSql(r.value(QLatin1String(field))).rounded(2);
}

QString barraDoProduto(const QString& barranfe, int codigo)
{
    // The invoice barcode is kept only when it is a valid GTIN; otherwise the product gets the
    // internal code made from its own code.
    if (store::validagtin(barranfe))
        return barranfe;
    return store::internalProductCode(codigo);
}

store::sql::Statement produtoStatement(const QSqlRecord& item, int codigo)
{
    using store::tiraacentos;
    const QString un = item.value(QStringLiteral("unnfe")).toString();
    // Minimum, average, origin, validity, commission and discount start at zero, the scale and
    // deleted flags are off, and an empty invoice unit becomes "UN".
    return store::sql::Insert(QStringLiteral("produtos"))
        .integer(QStringLiteral("codigo"), codigo)
        .text(QStringLiteral("barra"), barraDoProduto(item.value(QStringLiteral("barranfe")).toString(), codigo))
        .text(QStringLiteral("similar"), store::zeros(codigo, 9))
        .text(QStringLiteral("ref"), tiraacentos(item.value(QStringLiteral("refnfe")).toString()))
        .text(QStringLiteral("descricao"), tiraacentos(item.value(QStringLiteral("descricaonfe")).toString()))
        .text(QStringLiteral("un"), un.isEmpty() ? QStringLiteral("UN") : un)
        .number(QStringLiteral("custo"), shown(item, "custoreal"))
        .number(QStringLiteral("venda"), shown(item, "venda"))
        .integer(QStringLiteral("minimo"), 0)
        .integer(QStringLiteral("medio"), 0)
        .integer(QStringLiteral("origem"), 0)
        .text(QStringLiteral("ncm"), item.value(QStringLiteral("ncmnfe")).toString())
        .text(QStringLiteral("CEST"), item.value(QStringLiteral("CEST")).toString())
        .flag(QStringLiteral("balanca"), false)
        .integer(QStringLiteral("validade"), 0)
        .integer(QStringLiteral("comissao"), 0)
        .integer(QStringLiteral("desconto"), 0)
        .number(QStringLiteral("vBCSTRet"), store::Decimal::fromSql(item.value(QStringLiteral("vBCSTRet"))))
        .number(QStringLiteral("vICMSSTRet"), store::Decimal::fromSql(item.value(QStringLiteral("vICMSSTRet"))))
        .number(QStringLiteral("pST"), store::Decimal::fromSql(item.value(QStringLiteral("pST"))))
        .text(QStringLiteral("produto"),
              tiraacentos(longDescription(item.value(QStringLiteral("barranfe")).toString(),
                                         item.value(QStringLiteral("refnfe")).toString(),
                                         item.value(QStringLiteral("descricaonfe")).toString())))
        .flag(QStringLiteral("apagado"), false)
        .statement();
}

}  // namespace

QString longDescription(const QString& barranfe, const QString& refnfe, const QString& descricaonfe)
{
    // Each part is followed by a space, the last one included, before searchText handles the whole
    // text.
    return store::searchText(barranfe + QLatin1Char(' ') + refnfe + QLatin1Char(' ') + descricaonfe + QLatin1Char(' '));
}

int cadastraproduto(const store::Workspace& ws, int numero, int item)
{
    store::Database& banco = ws.banco;
    QSqlQuery q = banco.exec(QStringLiteral("select * from compra1 where numero=? and item=?"), {numero, item});
    // A missing item throws before any product code is taken or any script is written.
    if (!banco.next(q))
        throw store::StoreError(QStringLiteral("Item %1 da compra %2 não encontrado").arg(item).arg(numero));
    const QSqlRecord row = q.record();
    // The query is finished before the script runs against the same connection.
    q.finish();

    const int codigo = store::proximoproduto(banco);
    // The script file is named after the new product code and lives in the workspace's temporary
    // folder.
    store::ScriptFile script(ws.tempFolder, store::productScript(codigo));
    script.add(produtoStatement(row, codigo));
    script.add({QStringLiteral("update compra1 set codigo=? where numero=? and item=?;"), {codigo, numero, item}});
    store::executascript(banco, script);
    return codigo;
}

int registerItemsWithoutProduct(const store::Workspace& ws, int numero)
{
    // Item numbers are collected and the query finished before any registration, so no result set
    // stays open while each registration writes to compra1.
    QList<int> items;
    QSqlQuery q =
        ws.banco.exec(QStringLiteral("select item from compra1 where numero=? and codigo is null order by item"),
                      {numero});
    while (ws.banco.next(q))
        items << q.value(0).toInt();
    q.finish();
    // A throw stops the loop; items before it have already had their own scripts run and keep
    // their products.
    for (int item : items)
        cadastraproduto(ws, numero, item);
    // The count is of the unlinked items found; when a registration throws, no count is returned.
    return int(items.size());
}

void registerItemsWhenAutomatic(const store::Workspace& ws, int numero)
{
    // The setting is read from the database on each call.
    if (ImportSettings::read(ws.banco).cadastrarAutomatico)
        registerItemsWithoutProduct(ws, numero);
}

}  // namespace intake
