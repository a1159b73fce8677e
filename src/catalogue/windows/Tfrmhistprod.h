#pragma once

#include "catalogue/history/Analisahistorico.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace store {
class Tdm;
}
namespace ui::common {
class DataGrid;
class PagedQueryModel;
}  // namespace ui::common

namespace catalogue {

class HistoryChart;

// What a caller puts into the header: the product as its own window shows it. Cost, price
// and stock stay empty when the caller has none; they are then read with the product.
struct HistoryHeading {
    int codigo = 0;
    QString ref, descricao, un, marca, custo, venda, estoque;
};

// "Histórico de Produtos": a product's sales, purchases, returns, losses and stock counts
// since a start date, coloured by kind, with the stock analysis and a chart beside them.
class Tfrmhistprod : public QDialog {
    Q_OBJECT
public:
    Tfrmhistprod(store::Tdm& dm, int codigo, QWidget* parent = nullptr);
    Tfrmhistprod(store::Tdm& dm, const HistoryHeading& produto, QWidget* parent = nullptr);
    ~Tfrmhistprod() override;

    // Shows the window modally; nothing is computed until the user asks.
    void mostra();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildResults();
    void buildLayout();
    void bindKeys();

    void abre();
    void showHeader();
    void recalcula();
    void analisa(const QDate& inicio);
    bool progresso(const QString& status, int done, int total);
    void showStatistics(const HistoryStatistics& e, double estoque, double custo, double venda);
    void chooseOperation(int item);
    void validateStart();
    QDate inicio() const;
    void volta();

    store::Tdm& dm_;
    int codigo_;
    std::optional<HistoryHeading> cabecalho_;
    bool analisando_ = false;
    bool cancelado_ = false;
    std::optional<int> fechaCom_;  // closed while analysing: closes once it stops

    ui::common::PagedQueryModel* histprod_;
    ui::common::DataGrid* dbgridhist_;
    HistoryChart* grafico_;
    QHash<QString, QLineEdit*> campos_;
    QLineEdit* edtdti_;
    QButtonGroup* rghistorico_;
    QButtonGroup* rgtipo_;
    QProgressBar* progresso_;
    QLabel* status_;
    QPushButton* btcalcular_;
    QPushButton* btvolta_;
};

}  // namespace catalogue
