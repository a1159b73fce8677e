#include "reports/sheets/SheetBounds.h"

#include "reports/engine/Pager.h"
#include "store/sql/StoreError.h"

#include <QLocale>

namespace reports {

namespace {

constexpr int largestCount = 100;

class Counter : public PageSink {
public:
    void newPage(int) override {}
    void band(const Band&, QPointF, const QStringList*) override {}
};

}  // namespace

int labelsPerSheet(const Report& folha)
{
    Report one = folha;
    one.skippedDetails = 0;
    Counter counter;
    Pager pager(one, counter);
    pager.start();
    int places = 0;
    while (places < largestCount) {
        pager.detail(nullptr);
        if (pager.pages() > 1)
            break;
        ++places;
    }
    return std::max(1, places);
}

void checkSheetCount(const Report& folha, qint64 etiquetas)
{
    const qint64 lugares = qint64(std::max(0, folha.skippedDetails)) + std::max<qint64>(0, etiquetas);
    const qint64 porFolha = labelsPerSheet(folha);
    const qint64 folhas = (lugares + porFolha - 1) / porFolha;
    if (folhas <= maxFolhasEtiquetas)
        return;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    throw store::StoreError(QStringLiteral("A impressão ocuparia %1 folhas de etiquetas; o máximo é %2 folhas por vez. "
                                           "Diminua a quantidade ou a etiqueta inicial.")
                                .arg(br.toString(folhas), br.toString(maxFolhasEtiquetas)));
}

}  // namespace reports
