#pragma once

#include "store/sql/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace testsupport {

// The rows the queries read, as one text to compare before and after an operation.
inline QString snapshot(store::Database& db, const QStringList& queries)
{
    QString out;
    for (const QString& sql : queries) {
        QSqlQuery q = db.exec(sql);
        while (q.next())
            for (int c = 0; c < q.record().count(); ++c)
                out += q.value(c).toString() + QLatin1Char('|');
        out += QLatin1Char('\n');
    }
    return out;
}

}  // namespace testsupport
