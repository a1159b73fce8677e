#pragma once

#include <QString>

class QWidget;

namespace ui::common {

// Asks the user for a file to open. The program shows a file dialog; tests answer with a
// file of their own.
class FileChoice {
public:
    virtual ~FileChoice() = default;
    // The file chosen, starting in `folder`; empty when none was chosen.
    virtual QString choose(QWidget* parent, const QString& folder) = 0;
};

}  // namespace ui::common
