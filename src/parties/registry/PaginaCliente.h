#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace parties::registry {

inline const QString msgSemPagina = QStringLiteral("O cliente selecionado não possui página para navegar !");

// The party's stored web page as an address to open: "http://" is put in front of a bare
// name; only an http(s) address with a host is given, never anything to run.
std::optional<QUrl> pageAddress(const QString& pagina);

}  // namespace parties::registry
