#pragma once

#include "catalogue/windows/FiscalSearch.h"

namespace store {
class Tdm;
}

namespace catalogue {

// "Pesquisa em cadastro de grupos": the product groups by code; escolhe() gives the chosen
// row of `grupos`.
class Tfrmbuscagrupo : public FiscalSearch {
    Q_OBJECT
public:
    explicit Tfrmbuscagrupo(store::Tdm& dm, QWidget* parent = nullptr);
};

}  // namespace catalogue
