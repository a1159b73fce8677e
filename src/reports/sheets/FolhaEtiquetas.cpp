#include "reports/sheets/FolhaEtiquetas.h"

#include "reports/sheets/LabelSheets.h"
#include "reports/sheets/Modetq.h"
#include "reports/sheets/SheetBounds.h"
#include "store/sql/Database.h"
#include "store/sql/StoreError.h"

namespace reports {

QString fantasiaLoja(store::Database& banco)
{
    return banco.scalar(QStringLiteral("SELECT fantasia FROM sistema ORDER BY codigo")).toString();
}

qint64 etiquetasPedidas(const QList<PedidoFolha>& pedidos)
{
    qint64 total = 0;
    for (const PedidoFolha& p : pedidos)
        total += std::max(0, p.quantidade);
    return total;
}

FolhaEtiquetas folhaEtiquetas(store::Database& banco, int codigo, const QList<PedidoFolha>& pedidos, int inicio)
{
    for (const Modetq& m : modelosEtiqueta(banco)) {
        if (m.codigo != codigo)
            continue;
        Report report = ajustaetq(m, fantasiaLoja(banco), inicio);
        confereFolhas(report, etiquetasPedidas(pedidos));
        const QList<int> ausentes = produtosAusentes(banco, pedidos);
        if (!ausentes.isEmpty()) {
            QStringList codigos;
            for (int c : ausentes)
                codigos << QString::number(c);
            throw store::StoreError(QStringLiteral("Produto não encontrado: %1").arg(codigos.join(QStringLiteral(", "))));
        }
        const QList<Etiqueta> etiquetas = etiquetasDosProdutos(banco, pedidos);
        if (etiquetas.isEmpty())
            throw store::StoreError(QStringLiteral("Nenhuma etiqueta a imprimir: só saem produtos com código de barras "
                                                   "EAN válido (8 ou 13 dígitos)."));
        return {std::move(report), linhasEtiquetas(etiquetas)};
    }
    throw store::StoreError(QStringLiteral("Nenhum modelo de etiqueta selecionado!"));
}

}  // namespace reports
