#include "reports/sheets/FolhaEtiquetas.h"

#include "reports/sheets/LabelSheets.h"
#include "reports/sheets/Modetq.h"
#include "store/sql/Database.h"
#include "store/sql/StoreError.h"

namespace reports {

QString fantasiaLoja(store::Database& banco)
{
    return banco.scalar(QStringLiteral("SELECT fantasia FROM sistema ORDER BY codigo")).toString();
}

FolhaEtiquetas folhaEtiquetas(store::Database& banco, int codigo, const QList<PedidoFolha>& pedidos, int inicio)
{
    for (const Modetq& m : modelosEtiqueta(banco)) {
        if (m.codigo != codigo)
            continue;
        return {ajustaetq(m, fantasiaLoja(banco), inicio), linhasEtiquetas(etiquetasDosProdutos(banco, pedidos))};
    }
    throw store::StoreError(QStringLiteral("Nenhum modelo de etiqueta selecionado!"));
}

}  // namespace reports
