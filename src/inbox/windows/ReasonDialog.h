#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;

namespace inbox {

// The reason of an "Operação não Realizada": 15 to 255 characters, checked before the
// window lets it go. Enter sends, Escape gives up.
class ReasonDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReasonDialog(QWidget* parent = nullptr);

    // The reason typed; nothing when given up.
    std::optional<QString> pede();

private:
    void envia();

    QLineEdit* edtjust_;
};

}  // namespace inbox
