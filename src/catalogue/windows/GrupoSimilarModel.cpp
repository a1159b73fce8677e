#include "catalogue/windows/GrupoSimilarModel.h"

#include "ui/common/KeyPagedModel.h"

namespace catalogue {

int codigoDe(const QSqlRecord& row)
{
    return row.isEmpty() ? 0 : row.value(QStringLiteral("codigo")).toInt();
}

void leGrupoSimilar(ui::common::KeyPagedModel& model, const GrupoSimilar& grupo)
{
    model.setReaders(
        [&grupo](const QSqlRecord& linha, int limite) {
            return grupo.paginaApos(linha.isEmpty() ? std::nullopt : std::optional(codigoDe(linha)), limite);
        },
        [&grupo](const QSqlRecord& linha, int limite) { return grupo.paginaAntes(codigoDe(linha), limite); });
}

}  // namespace catalogue
