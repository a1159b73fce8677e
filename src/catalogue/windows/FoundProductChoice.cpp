#include "catalogue/windows/FoundProductChoice.h"

#include "catalogue/windows/Tfrmbuscaprod.h"
#include "catalogue/windows/Tfrmsimilar.h"
#include "intake/lookups/LocalizaProduto.h"

namespace catalogue {

using intake::FoundProduct;

std::optional<int> chooseFound(store::Tdm& dm, const ProductWindowServices& services, const FoundProduct& found,
                                     QWidget* parent)
{
    switch (found.kind) {
    case FoundProduct::Kind::Product: return found.codigo;
    case FoundProduct::Kind::Several: {
        Tfrmbuscaprod busca(dm, services, parent);
        busca.setFiltroprod(found.filtroprod);
        return busca.escolhe();
    }
    case FoundProduct::Kind::Similar: {
        Tfrmsimilar similares(dm, found.similar, parent);
        return similares.escolhe();
    }
    case FoundProduct::Kind::NotFound: break;
    }
    return std::nullopt;
}

}  // namespace catalogue
