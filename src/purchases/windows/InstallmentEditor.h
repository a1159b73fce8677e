#pragma once

#include "purchases/installments/InstallmentEdit.h"

#include <QSqlRecord>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace store {
class Database;
}

namespace purchases {

// The sub-page "&Edição da parcela": one installment of the current purchase, new or changed.
class InstallmentEditor : public QWidget {
    Q_OBJECT
public:
    explicit InstallmentEditor(store::Database& banco, QWidget* parent = nullptr);

    // Fills the fields for a new installment of purchase `numero` (no `parcela`) or for
    // changing the grid row `parcela`, and puts the focus on the title. Throws StoreError.
    void abre(int numero, const std::optional<QSqlRecord>& parcela);

signals:
    // Written; `id` is the installment's identifier.
    void salvou(const QString& id);
    // "ESC - Cancelar".
    void voltar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void bindKeys();
    void fieldLeft();
    void buscaforma();
    void salva();

    store::Database& banco_;
    int numero_ = 0;
    std::optional<SelectedInstallment> selecionada_;

    QLineEdit* edtdup_;
    QLineEdit* edtvenc_;
    QLineEdit* edtvalor_;
    QLineEdit* edtforma_;
    QPushButton* btbuscaforma_;
    QComboBox* cbtipo_;
    QCheckBox* cbpgto_;
    QPushButton* btsalvaparcela_;
    QPushButton* btvoltaparcela_;
};

}  // namespace purchases
