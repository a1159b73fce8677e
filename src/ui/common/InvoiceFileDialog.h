#pragma once

#include "ui/common/FileChoice.h"

namespace ui::common {

// The open dialog for an NF-e file, wide enough for names made of a 44-digit access key.
class InvoiceFileDialog : public FileChoice {
public:
    QString choose(QWidget* parent, const QString& folder) override;
};

}  // namespace ui::common
