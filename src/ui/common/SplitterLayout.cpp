#include "ui/common/SplitterLayout.h"

#include "ui/common/LayoutFile.h"

#include <QSplitter>

namespace ui::common {

namespace {

constexpr quint32 splitterMagic = 0x54535031;  // "TSP1"

QStringList parts(const QSplitter& splitter)
{
    QStringList names;
    for (int i = 0; i < splitter.count(); ++i)
        names << splitter.widget(i)->objectName();
    return names;
}

}  // namespace

bool saveSplitter(const QSplitter& splitter, const QString& file)
{
    return writeLayout(file, splitterMagic, parts(splitter), splitter.saveState());
}

bool restoreSplitter(QSplitter& splitter, const QString& file)
{
    const auto state = readLayout(file, splitterMagic, parts(splitter));
    return state && splitter.restoreState(*state);
}

}  // namespace ui::common
