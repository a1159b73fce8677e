#include "labels/writers/LabelWriter.h"

#include "labels/CodePage.h"
#include "labels/writers/Epl2Writer.h"
#include "labels/writers/EscLabelWriter.h"
#include "labels/writers/PplaWriter.h"
#include "labels/writers/PplbWriter.h"
#include "labels/writers/TsplWriter.h"
#include "labels/writers/ZplWriter.h"

#include "store/sql/StoreError.h"

#include <cmath>

namespace labels {

int dotsPerInchOf(const LabelPrinterSettings& config)
{
    switch (config.dpi) {
    case 1: return 300;
    case 2: return 600;
    default: return 203;
    }
}

int pontos(const LabelPrinterSettings& config, int valor)
{
    const double dpi = dotsPerInchOf(config);
    switch (config.unidade) {
    case 0: return int(std::lround(valor * dpi / 25.4));
    case 1: return int(std::lround(valor * dpi / 100.0));
    case 3: return int(std::lround(valor * dpi / 254.0));
    default: return valor;
    }
}

int LabelWriter::dotsPerInch() const
{
    return dotsPerInchOf(config_);
}

int LabelWriter::dots(int value) const
{
    return pontos(config_, value);
}

QByteArray LabelWriter::encoded(const QString& text) const
{
    return inCodePage(text, config_.paginaDeCodigo);
}

void LabelWriter::command(const QByteArray& text, const QByteArray& end)
{
    out_ += text + end;
}

std::unique_ptr<LabelWriter> writerFor(const LabelPrinterSettings& config)
{
    switch (config.modelo) {
    case 1: return std::make_unique<PplaWriter>(config);
    case 2: return std::make_unique<PplbWriter>(config);
    case 3: return std::make_unique<ZplWriter>(config);
    case 4: return std::make_unique<Epl2Writer>(config);
    case 5: return std::make_unique<EscLabelWriter>(config);
    case 6: return std::make_unique<TsplWriter>(config);
    default: throw store::StoreError(QStringLiteral("Modelo de etiquetadora não definido no modelo de etiqueta"));
    }
}

}  // namespace labels
