#include "reports/sheets/LabelSheet.h"

#include "reports/sheets/LabelSheets.h"
#include "reports/sheets/Modetq.h"
#include "reports/sheets/SheetBounds.h"
#include "store/sql/Database.h"
#include "store/sql/StoreError.h"

namespace reports {

QString storeTradeName(store::Database& banco)
{
    return banco.scalar(QStringLiteral("SELECT fantasia FROM sistema ORDER BY codigo")).toString();
}

qint64 requestedLabels(const QList<SheetRequest>& pedidos)
{
    qint64 total = 0;
    for (const SheetRequest& p : pedidos)
        total += std::max(0, p.quantidade);
    return total;
}

LabelSheet labelSheet(store::Database& banco, int codigo, const QList<SheetRequest>& pedidos, int inicio)
{
    for (const Modetq& m : labelModels(banco)) {
        if (m.codigo != codigo)
            continue;
        Report report = ajustaetq(m, storeTradeName(banco), inicio);
        checkSheetCount(report, requestedLabels(pedidos));
        const QList<int> ausentes = missingProducts(banco, pedidos);
        if (!ausentes.isEmpty()) {
            QStringList codigos;
            for (int c : ausentes)
                codigos << QString::number(c);
            throw store::StoreError(QStringLiteral("Produto não encontrado: %1").arg(codigos.join(QStringLiteral(", "))));
        }
        const QList<Etiqueta> etiquetas = productsLabels(banco, pedidos);
        if (etiquetas.isEmpty())
            throw store::StoreError(QStringLiteral("Nenhuma etiqueta a imprimir: só saem produtos com código de barras "
                                                   "EAN válido (8 ou 13 dígitos)."));
        return {std::move(report), labelRows(etiquetas)};
    }
    throw store::StoreError(QStringLiteral("Nenhum modelo de etiqueta selecionado!"));
}

}  // namespace reports
