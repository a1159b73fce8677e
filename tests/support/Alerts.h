#pragma once

#include "support/Modal.h"
#include "support/Named.h"
#include "ui/common/Tfrmalerta.h"

#include <QLabel>
#include <QStringList>
#include <QTest>

namespace testsupport {

// The alerts shown while `action` runs, each answered with `answer`: Enter says yes to a
// question, Escape no. For window tests only.
inline QStringList alertsDuring(const std::function<void()>& action, Qt::Key answer = Qt::Key_Return)
{
    QStringList seen;
    auto watcher = whenModal<ui::common::Tfrmalerta>(
        [&](ui::common::Tfrmalerta* a) {
            seen << named<QLabel>(*a, QStringLiteral("alerta1"))->text();
            QTest::keyClick(keyTarget(a), answer);
        },
        10000, true);
    action();
    stop(watcher);
    return seen;
}

}  // namespace testsupport
