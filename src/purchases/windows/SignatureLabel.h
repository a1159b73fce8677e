#pragma once

#include <QLabel>

namespace store {
class Database;
}

namespace purchases {

// The line beside a purchase that says what the check of its invoice's signature found at
// import. A file changed after signing stands out in bold red, as its alert did; the other
// states only say what was found; a purchase without a check leaves it empty.
class SignatureLabel : public QLabel {
    Q_OBJECT
public:
    explicit SignatureLabel(QWidget* parent = nullptr);

    // Purchase `numero`'s state; 0 for none.
    void showPurchase(store::Database& banco, int numero);
};

}  // namespace purchases
