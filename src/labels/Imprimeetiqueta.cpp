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

QSqlRecord productRow(store::Database& banco, int produto)
{
    QSqlRecord row = firstRow(banco, QStringLiteral("select * from produtos where codigo=?"), {produto});
    if (row.isEmpty())
        throw store::StoreError(QStringLiteral("Produto não encontrado: %1").arg(produto));
    return row;
}

// The bytes, sent as one raw job through a private spool file removed afterwards.
void send(const QByteArray& bytes, const QString& fila)
{
    QTemporaryFile spool(QDir::tempPath() + QStringLiteral("/etq-XXXXXX.txt"));
    if (!spool.open() || spool.write(bytes) != bytes.size() || !spool.flush())
        throw store::StoreError(QStringLiteral("Não foi possível gravar o arquivo da etiqueta: %1")
                                    .arg(spool.errorString()));
    imprimeraw(spool.fileName(), fila);
}

}  // namespace

void checaCopias(int copias)
{
    if (copias < 1 || copias > maximoCopias)
        throw store::StoreError(msgQuantidadeInvalida);
}

Etiqueta::Etiqueta(store::Database& banco, int modelo, std::optional<int> cliente)
    : modelo_(lerModelo(banco, modelo)), elementos_(lerElementos(banco, modelo))
{
    if (cliente)
        fontes_.cliente = firstRow(banco, QStringLiteral("select * from cliente where codigo=?"), {*cliente});
    fontes_.sistema = firstRow(banco, QStringLiteral("select * from sistema"));
}

QByteArray Etiqueta::bytes(const QSqlRecord& produto, int copias) const
{
    checaCopias(copias);
    FontesDados fontes = fontes_;
    fontes.produtos = produto;
    if (modelo_.porScript)
        return emPaginaDeCodigo(scriptEtiqueta(modelo_, elementos_, fontes, copias), 0);
    return componenteEtiqueta(modelo_, elementos_, fontes, copias);
}

QByteArray bytesEtiqueta(store::Database& banco, const PedidoEtiqueta& pedido)
{
    checaCopias(pedido.copias);
    const Etiqueta etiqueta(banco, pedido.modelo, pedido.cliente);
    return etiqueta.bytes(productRow(banco, pedido.produto), pedido.copias);
}

void imprimeetiqueta(store::Database& banco, const PedidoEtiqueta& pedido, const QString& fila)
{
    send(bytesEtiqueta(banco, pedido), fila);
}

int imprimeTodoCadastro(store::Database& banco, int modelo, const QString& fila,
                        const std::function<bool(int feitas, int total)>& continua)
{
    const Etiqueta etiqueta(banco, modelo);
    const auto produtos = banco.rows(
        QStringLiteral("select * from produtos where apagado is null or apagado=? order by codigo"), {false});
    int feitas = 0;
    for (const QSqlRecord& produto : produtos) {
        send(etiqueta.bytes(produto, 1), fila);
        if (!continua(++feitas, int(produtos.size())))
            break;
    }
    return feitas;
}

}  // namespace labels
