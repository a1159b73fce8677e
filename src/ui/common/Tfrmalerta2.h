#pragma once

#include "ui/common/AlertWindow.h"

#include <QStringList>

class QPlainTextEdit;

namespace ui::common {

// The alert with a list of lines below its message.
class Tfrmalerta2 : public AlertWindow {
    Q_OBJECT
public:
    explicit Tfrmalerta2(QWidget* parent = nullptr);
    void setRows(const QStringList& linhas);
    bool confirmar() const { return confirmou_; }

protected:
    void placeBody(int top, int width) override;

private:
    QPlainTextEdit* obs_;
};

}  // namespace ui::common
