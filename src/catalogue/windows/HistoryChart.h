#pragma once

#include "catalogue/history/HistoryRow.h"

#include <QDate>
#include <QList>
#include <QWidget>

namespace catalogue {

// Purchases, sales and stock over the analysed period, beside the history grid: a season
// is seen at a glance where the grid has to be read.
class HistoryChart : public QWidget {
    Q_OBJECT
public:
    explicit HistoryChart(QWidget* parent = nullptr);
    ~HistoryChart() override;

    void mostra(const QList<HistoryRow>& rows, const QDate& inicio, const QDate& hoje, double estoque);

private:
    static constexpr int minimoDatas = 5;
    int smallestWidth() const;

    class Lines;
    Lines* lines_;
};

}  // namespace catalogue
