#pragma once

#include "purchases/installments/ProvisionalSplit.h"
#include "ui/common/RowSource.h"

namespace purchases {

// The provisional installments of the payables entry window, held in memory until they
// are written: "Duplicata", "Vencimento", "Valor".
class ProvisionalList : public ui::common::RowSource {
    Q_OBJECT
public:
    explicit ProvisionalList(QObject* parent = nullptr);

    const QList<ProvisionalInstallment>& parcelas() const { return parcelas_; }
    void setInstallments(QList<ProvisionalInstallment> parcelas);
    // A new row at the end, or row `row` replaced.
    void grava(int row, const ProvisionalInstallment& parcela);
    void apaga(int row);

    void refresh() override {}
    void clear() override { setInstallments({}); }
    QSqlRecord record(int row) const override;
    int rowsRead() const override { return int(parcelas_.size()); }
    int rowCount(const QModelIndex& parent = {}) const override;

private:
    QList<ProvisionalInstallment> parcelas_;
};

}  // namespace purchases
