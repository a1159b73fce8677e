/*
 * A row picker over the formas table showing code and description; escolhe returns the description
 * of the picked row, or an empty string when the picker returns no row.
 */
#include "purchases/windows/Tfrmbuscaforma.h"

namespace purchases {

Tfrmbuscaforma::Tfrmbuscaforma(store::Database& banco, QWidget* parent)
    : RowPicker(banco, QStringLiteral("Formas de Pagamento"), QStringLiteral("formas"),
                {{QStringLiteral("codigo"), QStringLiteral("Código")},
                 {.field = QStringLiteral("descricao"), .title = QStringLiteral("Descrição"), .stretch = true}},
                QStringLiteral("ESC - Voltar"), parent)
{
}

QString Tfrmbuscaforma::escolhe()
{
    const QSqlRecord forma = pickRow();
    return forma.isEmpty() ? QString() : forma.value(QStringLiteral("descricao")).toString();
}

}  // namespace purchases
