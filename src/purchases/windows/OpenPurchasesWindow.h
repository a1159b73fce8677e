#pragma once

#include <QMainWindow>

class QSqlQueryModel;

namespace app {
class Tdm;
}

namespace purchases {

// The list of open purchases; stands until the full purchase window takes its place.
class OpenPurchasesWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit OpenPurchasesWindow(app::Tdm& dm, QWidget* parent = nullptr);

private:
    app::Tdm& dm_;
    QSqlQueryModel* model_;
};

}  // namespace purchases
