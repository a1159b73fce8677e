#pragma once

#include "ui/common/RowPicker.h"

#include <optional>

namespace purchases {

// "Formas de pagamento": the payment plans, to split a purchase's total by.
class Tfrmbuscapgto : public ui::common::RowPicker {
    Q_OBJECT
public:
    explicit Tfrmbuscapgto(store::Database& banco, QWidget* parent = nullptr);

    // The chosen plan's code; none when cancelled.
    std::optional<int> escolhe();
};

}  // namespace purchases
