#pragma once

#include "catalogue/windows/FiscalSearch.h"

namespace store {
class Tdm;
}

namespace catalogue {

// "Classificações fiscais": the NCM classifications, narrowed by the text typed in the
// grid, with "INS - Novo" opening the editor; escolhe() gives the chosen row of `cf`.
class Tfrmbuscacf : public FiscalSearch {
    Q_OBJECT
public:
    explicit Tfrmbuscacf(store::Tdm& dm, QWidget* parent = nullptr);

private:
    void nova();

    store::Tdm& dm_;
};

}  // namespace catalogue
