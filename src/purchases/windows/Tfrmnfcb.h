#pragma once

#include "parties/services/DataFiles.h"

#include <QDialog>

class QPushButton;

namespace store {
class Tdm;
}

namespace purchases {

// "Compras": a posted purchase shown read-only, with its items, its installments and its
// note. Nothing in it is saved.
class Tfrmnfcb : public QDialog {
    Q_OBJECT
public:
    // Throws StoreError when the purchase cannot be read.
    Tfrmnfcb(store::Tdm& dm, parties::services::FileAccess acesso, int numero, QWidget* parent = nullptr);

private:
    QWidget* cabecalho(store::Tdm& dm, int numero);
    QWidget* paginas(store::Tdm& dm, int numero);
};

}  // namespace purchases
