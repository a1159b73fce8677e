#pragma once

#include "catalogue/windows/Tfrmhistprod.h"
#include "support/Modal.h"
#include "support/Named.h"

#include <QLineEdit>
#include <QStringList>

namespace testsupport {

// Each history window that opens is written down as "historico CODE" and closed.
inline QPointer<QTimer> recordHistoryWindows(QStringList& calls)
{
    return whenModal<catalogue::Tfrmhistprod>(
        [&calls](catalogue::Tfrmhistprod* w) {
            calls << QStringLiteral("historico ") + named<QLineEdit>(*w, QStringLiteral("edtcodigo"))->text();
            w->reject();
        },
        10000, true);
}

}  // namespace testsupport
