#pragma once

#include "ui/common/RowPicker.h"

#include <optional>

namespace ui::common {
class PagedQueryModel;
}

namespace purchases {

// "Pesquisa compras": the open express purchases, narrowed to a supplier and a document
// when given, with the items of the highlighted one below.
class Tfrmbuscacompras : public ui::common::RowPicker {
    Q_OBJECT
public:
    Tfrmbuscacompras(store::Database& banco, int fornecedor, const QString& documento, QWidget* parent = nullptr);

    // The chosen purchase's number; nothing when cancelled.
    std::optional<int> escolhe();

private:
    void showItems(int row);

    ui::common::PagedQueryModel* itens_;
};

}  // namespace purchases
