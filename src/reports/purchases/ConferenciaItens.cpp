#include "reports/purchases/ConferenciaItens.h"

#include "store/display/DisplayRules.h"
#include "store/sql/Database.h"
#include "store/sql/StoreError.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace reports {

namespace {

// The first of the columns that is not empty.
QString firstOf(const QSqlRecord& r, std::initializer_list<const char*> columns)
{
    for (const char* c : columns) {
        const QString v = r.value(QLatin1String(c)).toString().trimmed();
        if (!v.isEmpty())
            return v;
    }
    return {};
}

}  // namespace

ReceivingSlip conferencia(store::Database& banco, int numero)
{
    const auto found = banco.rows(QStringLiteral("SELECT c.numero, c.documento, c.data, c.codigo, f.nome FROM compra c "
                                                 "LEFT JOIN cliente f ON f.codigo = c.codigo WHERE c.numero = ?"),
                                  {numero});
    if (found.isEmpty())
        throw store::StoreError(QStringLiteral("Não há documento de compra p/imprimir !"));
    const QSqlRecord& c = found.first();
    ReceivingSlip slip;
    slip.numero = numero;
    slip.documento = c.value(QStringLiteral("documento")).toString();
    slip.data = c.value(QStringLiteral("data")).toDate();
    slip.fornecedor = (c.value(QStringLiteral("codigo")).toString() + QStringLiteral("  ")
                       + c.value(QStringLiteral("nome")).toString())
                          .trimmed();
    QSqlQuery q = banco.exec(
        QStringLiteral("SELECT i.item, i.ref, i.refnfe, i.descricao, i.descricaonfe, i.qtde, i.un, i.unnfe, i.barra, "
                       "i.barranfe, p.barra AS p_barra, p.un AS p_un FROM compra1 i "
                       "LEFT JOIN produtos p ON p.codigo = i.codigo WHERE i.numero = ? ORDER BY i.item"),
        {numero});
    while (banco.next(q)) {
        const QSqlRecord r = q.record();
        slip.itens.append({r.value(QStringLiteral("item")).toInt(), firstOf(r, {"ref", "refnfe"}),
                           firstOf(r, {"descricao", "descricaonfe"}), firstOf(r, {"un", "p_un", "unnfe"}),
                           store::display::quantity(r.value(QStringLiteral("qtde"))).trimmed(),
                           firstOf(r, {"p_barra", "barra", "barranfe"})});
    }
    return slip;
}

}  // namespace reports
