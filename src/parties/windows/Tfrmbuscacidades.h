#pragma once

#include "parties/search/CityList.h"
#include "store/lookups/Lookups.h"
#include "ui/common/RowPicker.h"

#include <optional>

class QLineEdit;

namespace parties {

// "Pesquisa na tabela de cidades": the cities by name, narrowed as the user types into
// the grid.
class Tfrmbuscacidades : public ui::common::RowPicker {
    Q_OBJECT
public:
    explicit Tfrmbuscacidades(store::Database& banco, QWidget* parent = nullptr);

    // Applied when the window opens (empty: none).
    store::sql::Condition filtro;

    // Shows the window: the chosen city, nothing when the user went back.
    std::optional<store::Cidade> escolhe();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void releia(const std::optional<QString>& id);

    search::CityList lista_;
    QLineEdit* edtbusca_;
};

}  // namespace parties
