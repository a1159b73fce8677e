/*
 * A row picker over the desdobra table listing each plan's code, description, installment count,
 * period and first installment; escolhe returns the picked plan's code.
 */
#include "purchases/windows/Tfrmbuscapgto.h"

namespace purchases {

Tfrmbuscapgto::Tfrmbuscapgto(store::Database& banco, QWidget* parent)
    : RowPicker(banco, QStringLiteral("Formas de pagamento"), QStringLiteral("desdobra"),
                {{QStringLiteral("codigo"), QStringLiteral("Código")},
                 {.field = QStringLiteral("descricao"), .title = QStringLiteral("Descrição"), .stretch = true},
                 {QStringLiteral("parcelas"), QStringLiteral("Qtde")},
                 {QStringLiteral("periodo"), QStringLiteral("Período")},
                 {QStringLiteral("partida"), QStringLiteral("Primeira")}},
                QStringLiteral("ESC - Cancelar"), parent)
{
}

std::optional<int> Tfrmbuscapgto::escolhe()
{
    const QSqlRecord plano = pickRow();
    // A cancelled pick gives an empty record; a null codigo is also reported as no choice rather
    // than as code 0.
    if (plano.isEmpty() || plano.value(QStringLiteral("codigo")).isNull())
        return std::nullopt;
    return plano.value(QStringLiteral("codigo")).toInt();
}

}  // namespace purchases
