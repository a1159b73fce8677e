#pragma once

#include <QDialog>

class QLabel;

namespace ui::common {

// The notice shown, without waiting, while a long operation runs. It deletes itself when
// closed.
class Tfrmaviso : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmaviso(QWidget* parent = nullptr);

    QLabel* aviso() const { return aviso_; }
    QLabel* avisar() const { return avisar_; }
    QLabel* avisar1() const { return avisar1_; }

    // Shows and paints it at once, before the caller goes on with its work.
    void mostrar();
    static Tfrmaviso* mostrar(QWidget* parent, const QString& aviso, const QString& avisar);

protected:
    void changeEvent(QEvent* event) override;

private:
    QLabel* aviso_;
    QLabel* avisar_;
    QLabel* avisar1_;
};

}  // namespace ui::common
