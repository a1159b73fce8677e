#pragma once

#include "ui/common/RowPicker.h"

namespace purchases {

// "Formas de Pagamento": the payment forms, to fill an installment's form.
class Tfrmbuscaforma : public ui::common::RowPicker {
    Q_OBJECT
public:
    explicit Tfrmbuscaforma(store::Database& banco, QWidget* parent = nullptr);

    // The chosen form's description; empty when cancelled.
    QString escolhe();
};

}  // namespace purchases
