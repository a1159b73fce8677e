#pragma once

class QObject;

namespace store {
class Database;
}
namespace ui::common {
class PagedQueryModel;
}

// The three grids of the main window over the lists of purchases/lists, with their
// columns (titles and widths) as designed.
namespace purchases::grids {

ui::common::PagedQueryModel* compras(store::Database& banco, QObject* parent);
// `editado`: with the last column, whether the user changed the item (open purchases only).
ui::common::PagedQueryModel* itens(store::Database& banco, QObject* parent, bool editado = true);
ui::common::PagedQueryModel* parcelas(store::Database& banco, QObject* parent);

// The item grid on purchase `numero`; empty when there is none. Throws StoreError.
void showItems(ui::common::PagedQueryModel& itens, int numero);

}  // namespace purchases::grids
