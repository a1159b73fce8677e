#include "labels/Imprimeetiqueta.h"

#include "labels/CodePage.h"
#include "labels/ComponentSequence.h"
#include "labels/RawPrint.h"
#include "labels/ScriptStream.h"
#include "labels/layout/ModelLayout.h"

#include "store/sql/Database.h"
#include "store/sql/StoreError.h"

#include <QDir>
#include <QTemporaryFile>

#include <limits>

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

}  // namespace

void printBytes(const QByteArray& bytes, const QString& fila)
{
    QTemporaryFile spool(QDir::tempPath() + QStringLiteral("/etq-XXXXXX.txt"));
    if (!spool.open() || spool.write(bytes) != bytes.size() || !spool.flush())
        throw store::StoreError(QStringLiteral("Não foi possível gravar o arquivo da etiqueta: %1")
                                    .arg(spool.errorString()));
    imprimeraw(spool.fileName(), fila);
}

void checkCopies(int copias)
{
    if (copias < 1 || copias > maximoCopias)
        throw store::StoreError(msgQuantidadeInvalida);
}

Etiqueta::Etiqueta(store::Database& banco, int modelo, std::optional<int> cliente)
    : modelo_(readModel(banco, modelo)), elementos_(readElements(banco, modelo))
{
    if (cliente)
        fontes_.cliente = firstRow(banco, QStringLiteral("select * from cliente where codigo=?"), {*cliente});
    fontes_.sistema = firstRow(banco, QStringLiteral("select * from sistema"));
}

QByteArray Etiqueta::bytes(const QSqlRecord& produto, int copias) const
{
    checkCopies(copias);
    DataSources fontes = fontes_;
    fontes.produtos = produto;
    if (modelo_.porScript)
        return inCodePage(labelScript(modelo_, elementos_, fontes, copias), 0);
    return labelComponent(modelo_, elementos_, fontes, copias);
}

LabelLayout Etiqueta::layout(const QSqlRecord& produto, std::optional<int> dpi) const
{
    DataSources fontes = fontes_;
    fontes.produtos = produto;
    LabelModel modelo = modelo_;
    if (dpi)
        modelo.dpi = *dpi;
    return labelLayout(modelo, elementos_, fontes);
}

LabelLayout requestLayout(store::Database& banco, const LabelRequest& pedido, std::optional<int> dpi)
{
    const Etiqueta etiqueta(banco, pedido.modelo, pedido.cliente);
    return etiqueta.layout(productRow(banco, pedido.produto), dpi);
}

QByteArray labelBytes(store::Database& banco, const LabelRequest& pedido)
{
    checkCopies(pedido.copias);
    const Etiqueta etiqueta(banco, pedido.modelo, pedido.cliente);
    return etiqueta.bytes(productRow(banco, pedido.produto), pedido.copias);
}

void imprimeetiqueta(store::Database& banco, const LabelRequest& pedido, const QString& fila)
{
    printBytes(labelBytes(banco, pedido), fila);
}

int printWholeCatalogue(store::Database& banco, int modelo, const QString& fila,
                        const std::function<bool(int feitas, int total)>& continua)
{
    const Etiqueta etiqueta(banco, modelo);
    const QString ativos = QStringLiteral("(apagado is null or apagado=?)");
    const int total = banco.scalar(QStringLiteral("select count(*) from produtos where ") + ativos, {false}).toInt();
    // A page of products at a time: a large catalogue is never held whole.
    constexpr int pagina = 500;
    int feitas = 0;
    int ultimo = std::numeric_limits<int>::min();
    for (;;) {
        const auto produtos = banco.rows(QStringLiteral("select * from produtos where ") + ativos
                                             + QStringLiteral(" and codigo>? order by codigo limit ?"),
                                         {false, ultimo, pagina});
        for (const QSqlRecord& produto : produtos) {
            try {
                printBytes(etiqueta.bytes(produto, 1), fila);
            } catch (const PrinterNotFound&) {
                throw;
            } catch (const store::StoreError& e) {
                throw store::StoreError(e.message()
                                        + QStringLiteral(" (%1 de %2 etiquetas impressas)").arg(feitas).arg(total));
            }
            if (!continua(++feitas, total))
                return feitas;
            ultimo = produto.value(QStringLiteral("codigo")).toInt();
        }
        if (produtos.size() < pagina)
            return feitas;
    }
}

}  // namespace labels
