#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace ui::common {

// A widget's saved layout (a grid's columns, a splitter's division) in a file of the
// working folder. `kind` and `parts` (what the layout was taken from) are kept with it,
// so that it is only put back on the same kind of widget over the same parts.
bool writeLayout(const QString& file, quint32 kind, const QStringList& parts, const QByteArray& state);
// Nothing when the file is missing, unreadable or taken from something else.
std::optional<QByteArray> readLayout(const QString& file, quint32 kind, const QStringList& parts);

}  // namespace ui::common
