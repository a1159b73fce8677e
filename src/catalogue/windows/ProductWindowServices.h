#pragma once

#include "catalogue/fiscal/Buscacest.h"
#include "parties/services/DataFiles.h"
#include "parties/services/Upload.h"
#include "parties/services/WebService.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace catalogue {

// What the history window is opened with from the registration window: the product as the
// window shows it, its stock as the stock field holds it.
struct HistoryHeading {
    int codigo = 0;
    QString ref, descricao, un, marca, custo, venda, estoque;
};

// The fiscal-table searches, the classification editor and the history window the
// registration window opens. One left empty makes its key or button do nothing.
struct ProductWindowLookups {
    // "Tfrmbuscacf": the chosen classification's NCM (cf.cf); nothing when cancelled.
    std::function<std::optional<QString>(QWidget* parent)> buscacf;
    // "Tfrmbuscacest": one of the CESTs of an NCM; nothing when cancelled.
    std::function<std::optional<QString>(QWidget* parent, const QList<CestCandidate>& cests)> buscacest;
    // "Tfrmbuscaanp": the chosen ANP code; nothing when cancelled.
    std::function<std::optional<QString>(QWidget* parent)> buscaanp;
    // "Tfrmbuscagrupo": the chosen group's code; nothing when cancelled.
    std::function<std::optional<int>(QWidget* parent)> buscagrupo;
    // "Tfrmedtcadcf" on the classification row `codigo` of cf, in edit mode.
    std::function<void(QWidget* parent, int codigo)> edtcadcf;
    // "Tfrmhistprod".
    std::function<void(QWidget* parent, const HistoryHeading& produto)> historico;
};

// What the program builds once and the registration window uses: the data folder for the
// notes, the maker's upload for the product document, the maker's web service for the
// online look-up (its host follows the service directory, so it is asked each time).
struct ProductWindowServices {
    parties::services::FileAccess acesso;
    parties::services::UploadTarget destino{QString(), [] { return false; }};
    std::function<parties::services::WebService()> webService;
    ProductWindowLookups lookups;
};

}  // namespace catalogue
