#pragma once

#include <QDialog>

#include <chrono>

class QLineEdit;
class QPushButton;

namespace store {
class Database;
namespace access {
class SignInDelay;
}
}  // namespace store

namespace ui::common {

// "Segurança": sign-in by name and password, or by a staff badge read into the name field.
// A refused sign-in closes the window only after the delay `espera` gives it.
class Tfrmsenha : public QDialog {
    Q_OBJECT
public:
    Tfrmsenha(store::Database& banco, store::access::SignInDelay& espera, QWidget* parent = nullptr);

    void setAcesso(int acesso) { acesso_ = acesso; }
    bool autorizado() const { return autorizado_; }
    int quem() const { return quem_; }
    const QString& nomequem() const { return nomequem_; }

    // Closing waits for a refusal's delay to pass.
    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Enter in either field: a badge signs in at once.
    bool signInByBadge();
    void ok();
    void refuseAfter(std::chrono::milliseconds espera);

    store::Database& banco_;
    store::access::SignInDelay& espera_;
    bool esperando_ = false;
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
