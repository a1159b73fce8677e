#pragma once

#include "reports/danfe/DanfeScene.h"
#include "reports/engine/Layout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QStringList>

// The DANFE's body: a line per item under the column titles, then the additional
// information, as many lines as it takes, continued on the next sheets like the items.
namespace reports::danfe {

Band colunas();
// One line: an item's fields, or a line of the additional information (or its caption).
Band linha();
QList<QStringList> linhas(const DanfeScene& cena);

// `texto` broken at blanks into lines no wider than `largura` millimetres in `font`; a
// word wider than that is broken where it must.
QStringList wrapLines(const QString& texto, const Font& font, double largura);

// The same for many texts in one font, its measures taken once.
class LineWrap {
public:
    explicit LineWrap(const Font& font);
    QStringList operator()(const QString& texto, double largura) const;

private:
    QImage device_;
    QFontMetricsF metrics_;
};

}  // namespace reports::danfe
