#pragma once

#include <QStringList>

class QWidget;

namespace testsupport {

// The captions of the buttons `window` shows that the keyboard cannot press: neither in the
// window's Tab chain nor with a key named in their caption ("F6 - ...", "&Salvar").
QStringList buttonsOutOfReach(QWidget& window);

}  // namespace testsupport
