#pragma once

#include "catalogue/windows/FiscalSearch.h"

namespace store {
class Tdm;
}

namespace catalogue {

// "Tabela de códigos ANP": the fuel codes by description, narrowed by the words typed in
// the grid; escolhe() gives the chosen row of `anp`.
class Tfrmbuscaanp : public FiscalSearch {
    Q_OBJECT
public:
    explicit Tfrmbuscaanp(store::Tdm& dm, QWidget* parent = nullptr);

protected:
    void searchChanged(const QString& texto) override;
};

// Each typed word followed by "*": "OLEO DIESEL" searches "OLEO* DIESEL*".
QString anpPattern(const QString& texto);

}  // namespace catalogue
