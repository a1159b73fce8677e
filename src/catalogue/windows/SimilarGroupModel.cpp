#include "catalogue/windows/SimilarGroupModel.h"

#include "ui/common/KeyPagedModel.h"

namespace catalogue {

int codigoDe(const QSqlRecord& row)
{
    return row.isEmpty() ? 0 : row.value(QStringLiteral("codigo")).toInt();
}

void readSimilarGroup(ui::common::KeyPagedModel& model, const SimilarGroup& grupo)
{
    model.setReaders(
        [&grupo](const QSqlRecord& linha, int limite) {
            return grupo.pageAfter(linha.isEmpty() ? std::nullopt : std::optional(codigoDe(linha)), limite);
        },
        [&grupo](const QSqlRecord& linha, int limite) { return grupo.pageBefore(codigoDe(linha), limite); });
}

}  // namespace catalogue
