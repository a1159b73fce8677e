#pragma once

#include <QDialog>

namespace inbox {

// One document of the inbox, read only; Escape or Enter goes back.
class DocumentWindow : public QDialog {
    Q_OBJECT
public:
    DocumentWindow(const QString& texto, QWidget* parent = nullptr);
};

}  // namespace inbox
