#pragma once

#include <QList>

class QObject;

namespace store {
class Database;
}
namespace ui::common {
class PagedQueryModel;
}

// The three grids of the main window: open purchases, the current purchase's items and
// its installments, with their columns (titles and widths) as designed.
namespace purchases::grids {

ui::common::PagedQueryModel* compras(store::Database& banco, QObject* parent);
ui::common::PagedQueryModel* itens(store::Database& banco, QObject* parent);
ui::common::PagedQueryModel* parcelas(store::Database& banco, QObject* parent);

// Conditions for the details of purchase `numero`.
QString itensDa(int numero);
QString parcelasDa(int numero);

}  // namespace purchases::grids
