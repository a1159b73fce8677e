#pragma once

#include "support/Modal.h"
#include "ui/common/Tfrmalerta.h"

#include <QLabel>
#include <QStringList>
#include <QTest>

namespace testsupport {

// The alerts shown while `action` runs, each answered with Enter. For window tests only.
inline QStringList alertsDuring(const std::function<void()>& action)
{
    QStringList seen;
    auto watcher = whenModal<ui::common::Tfrmalerta>(
        [&](ui::common::Tfrmalerta* a) {
            seen << a->alerta1()->text();
            QTest::keyClick(keyTarget(a), Qt::Key_Return);
        },
        10000, true);
    action();
    stop(watcher);
    return seen;
}

}  // namespace testsupport
