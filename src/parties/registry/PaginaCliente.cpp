#include "parties/registry/PaginaCliente.h"

namespace parties::registry {

std::optional<QUrl> pageAddress(const QString& pagina)
{
    const QString texto = pagina.trimmed();
    if (texto.isEmpty() || texto.contains(QLatin1Char(' ')))
        return std::nullopt;
    const QUrl url(texto.contains(QStringLiteral("://")) ? texto : QStringLiteral("http://") + texto,
                   QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (esquema != QLatin1String("http") && esquema != QLatin1String("https")))
        return std::nullopt;
    return url;
}

}  // namespace parties::registry
