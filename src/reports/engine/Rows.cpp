#include "reports/engine/Rows.h"

#include <memory>

namespace reports {

Rows Rows::none()
{
    return of({});
}

Rows Rows::of(QList<QStringList> rows)
{
    auto shared = std::make_shared<QList<QStringList>>(std::move(rows));
    return {[shared] { return shared->size(); },
            [shared](const std::function<void(const QStringList&)>& row) {
                for (const QStringList& r : *shared)
                    row(r);
            }};
}

}  // namespace reports
