#pragma once

#include <QStringList>

#include <functional>

namespace reports {

// The detail rows of a report, read as they are drawn: `count` says how many there are (the
// page count needs it before drawing), `each` hands them over one by one, as texts in the
// order of the detail's fields.
struct Rows {
    std::function<qsizetype()> count;
    std::function<void(const std::function<void(const QStringList&)>& row)> each;

    static Rows none();
    static Rows of(QList<QStringList> rows);
};

}  // namespace reports
