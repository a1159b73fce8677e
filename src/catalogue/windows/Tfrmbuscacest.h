#pragma once

#include "catalogue/fiscal/Buscacest.h"
#include "catalogue/windows/FiscalSearch.h"

namespace store {
class Tdm;
}

namespace catalogue {

// "Pesquisa CEST": the CEST table, or only the candidates an NCM matched; escolhe() gives
// the chosen row of `cest`.
class Tfrmbuscacest : public FiscalSearch {
    Q_OBJECT
public:
    explicit Tfrmbuscacest(store::Tdm& dm, const QList<CestCandidate>& candidatos = {}, QWidget* parent = nullptr);

    // The chooser buscacest hands several matches to: this window over them.
    static CestChooser chooser(store::Tdm& dm, QWidget* parent);
};

}  // namespace catalogue
