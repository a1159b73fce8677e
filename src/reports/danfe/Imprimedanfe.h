#pragma once

#include "reports/danfe/Danfe.h"

#include <QByteArray>

#include <optional>

namespace store {
class Tdm;
}

namespace reports::danfe {

inline const QString semDocumento = QStringLiteral("Não foi selecionado nenhum documento para imprimir a DANFE !");
inline const QString semXml = QStringLiteral("Sem documento XML para imprimir a DANFE !");

// The DANFE to draw (on A4 with danfeReport, as labels with simplifiedDanfe), or why there is none.
struct Danfe {
    std::optional<DanfeScene> cena;
    QString recusa;
};

// The DANFE of an invoice file's bytes.
Danfe danfeDoXml(const QByteArray& xml, const QString& email = {});
// The DANFE of purchase `numero`'s kept invoice, after `configuranfe`.
Danfe purchaseDanfe(store::Tdm& dm, int numero);

}  // namespace reports::danfe
