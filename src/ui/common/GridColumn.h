#pragma once

#include <QSqlRecord>
#include <QString>

#include <functional>

namespace ui::common {

// A grid column: the field it shows, its title and its width as designed (0 leaves the
// grid's own; never narrower than the title), or the room the other columns leave. Fields that are not stored get their text from `texto` (the row, and its
// 1-based position in the list).
struct GridColumn {
    QString field;
    QString title;
    int width = 0;
    std::function<QString(const QSqlRecord& row, int position)> texto = {};
    bool numeric = false;  // right-aligned; fields with a number rule are anyway
    bool stretch = false;  // takes the width the other columns leave
    QString widest = {};   // the widest text it shows (a date), whole even in bold rows
};

// A field's text as every grid shows it (dates, flags and the display rules of the data
// set), and whether it sits on the right (defined beside the query model, which reads flags).
QString cellText(const QString& dataSet, const QSqlRecord& row, int position, const GridColumn& column);
bool cellRightAligned(const QString& dataSet, const GridColumn& column);

}  // namespace ui::common
