#pragma once

#include "store/files/DataFiles.h"

#include <QDialog>

class QPushButton;
class QSqlRecord;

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
    Tfrmnfcb(store::Tdm& dm, store::files::FileAccess acesso, int numero, QWidget* parent = nullptr);

private:
    QWidget* cabecalho(const QSqlRecord& compra);
    QWidget* paginas(store::Tdm& dm, const QSqlRecord& compra);
};

}  // namespace purchases
