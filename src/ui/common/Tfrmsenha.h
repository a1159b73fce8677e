#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace store {
class Database;
}

namespace ui::common {

// "Segurança": sign-in by name and password, or by a staff badge read into the name field.
class Tfrmsenha : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmsenha(store::Database& banco, QWidget* parent = nullptr);

    void setAcesso(int acesso) { acesso_ = acesso; }
    bool autorizado() const { return autorizado_; }
    int quem() const { return quem_; }
    const QString& nomequem() const { return nomequem_; }

    QLineEdit* edtuser() const { return edtuser_; }
    QLineEdit* edtsenha() const { return edtsenha_; }
    QPushButton* btok() const { return btok_; }
    QPushButton* btcancelar() const { return btcancelar_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Enter in either field: a badge signs in at once.
    bool entraPorCracha();
    void ok();

    store::Database& banco_;
    int acesso_ = 0;
    bool autorizado_ = false;
    int quem_ = 0;
    QString nomequem_;
    QLineEdit* edtuser_;
    QLineEdit* edtsenha_;
    QPushButton* btok_;
    QPushButton* btcancelar_;
};

}  // namespace ui::common
