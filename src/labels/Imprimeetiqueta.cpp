#include "labels/Imprimeetiqueta.h"

#include "labels/CodePage.h"
#include "labels/ComponentSequence.h"
#include "labels/RawPrint.h"
#include "labels/ScriptStream.h"

#include "store/sql/Database.h"
#include "store/sql/StoreError.h"

#include <QDir>
#include <QTemporaryFile>

namespace labels {

const QString msgQuantidadeInvalida = QStringLiteral("Quantidade de etiquetas inválida: informe de 1 a 9999");

namespace {

QSqlRecord firstRow(store::Database& banco, const QString& sql, const QVariantList& params = {})
{
    const auto rows = banco.rows(sql, params);
    return rows.isEmpty() ? QSqlRecord() : rows.first();
}

FontesDados fontesDe(store::Database& banco, const PedidoEtiqueta& pedido)
{
    FontesDados f;
    f.produtos = firstRow(banco, QStringLiteral("select * from produtos where codigo=?"), {pedido.produto});
    if (f.produtos.isEmpty())
        throw store::StoreError(QStringLiteral("Produto não encontrado: %1").arg(pedido.produto));
    if (pedido.cliente)
        f.cliente = firstRow(banco, QStringLiteral("select * from cliente where codigo=?"), {*pedido.cliente});
    f.sistema = firstRow(banco, QStringLiteral("select * from sistema"));
    return f;
}

}  // namespace

void checaCopias(int copias)
{
    if (copias < 1 || copias > maximoCopias)
        throw store::StoreError(msgQuantidadeInvalida);
}

QByteArray bytesEtiqueta(store::Database& banco, const PedidoEtiqueta& pedido)
{
    checaCopias(pedido.copias);
    const ModeloEtiqueta modelo = lerModelo(banco, pedido.modelo);
    const FontesDados fontes = fontesDe(banco, pedido);
    const QList<ElementoEtiqueta> elementos = lerElementos(banco, pedido.modelo);
    if (modelo.porScript)
        return emPaginaDeCodigo(scriptEtiqueta(modelo, elementos, fontes, pedido.copias), 0);
    return componenteEtiqueta(modelo, elementos, fontes, pedido.copias);
}

void imprimeetiqueta(store::Database& banco, const PedidoEtiqueta& pedido, const QString& fila)
{
    const QByteArray bytes = bytesEtiqueta(banco, pedido);
    QTemporaryFile spool(QDir::tempPath() + QStringLiteral("/etq-XXXXXX.txt"));
    if (!spool.open() || spool.write(bytes) != bytes.size() || !spool.flush())
        throw store::StoreError(QStringLiteral("Não foi possível gravar o arquivo da etiqueta: %1")
                                    .arg(spool.errorString()));
    imprimeraw(spool.fileName(), fila);
}

}  // namespace labels
