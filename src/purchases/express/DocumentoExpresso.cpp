#include "purchases/express/DocumentoExpresso.h"

#include "store/sql/Database.h"

#include <QSqlRecord>

namespace purchases::express {

DocumentoExpresso documentoExpresso(store::Database& banco, int fornecedor, const QString& documento)
{
    if (documento.size() > larguraDocumento)
        return {0, {}, msgDocumentoLongo};
    const QList<QSqlRecord> rows = banco.rows(
        QStringLiteral("select numero,tipo,status,lctofinanceiro,emissao from compra where codigo=? and documento=? "
                       "order by numero"),
        {fornecedor, documento});
    // Items go into an open express purchase only; anything else of that document is refused.
    for (const QSqlRecord& r : rows)
        if (r.value(QStringLiteral("tipo")).toInt() == 1 && r.value(QStringLiteral("status")).toString() == QLatin1String("O")
            && !r.value(QStringLiteral("lctofinanceiro")).toBool())
            return {r.value(QStringLiteral("numero")).toInt(), r.value(QStringLiteral("emissao")).toDate(), {}};
    for (const QSqlRecord& r : rows) {
        if (r.value(QStringLiteral("tipo")).isNull() || r.value(QStringLiteral("tipo")).toInt() != 1)
            return {0, {}, msgOutraCompra};
        if (r.value(QStringLiteral("lctofinanceiro")).toBool())
            return {0, {}, msgDocumentoFechado};
    }
    return {0, {}, rows.isEmpty() ? QString() : msgCompraBaixada};
}

}  // namespace purchases::express
