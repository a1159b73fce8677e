#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace labels {

// "Impressoras": the print queues of this computer; Enter or a double click picks one,
// Escape goes back with none.
class Tfrmbuscaimpressoras : public QDialog {
    Q_OBJECT
public:
    // `atual` is selected when the list has it (same letter case).
    Tfrmbuscaimpressoras(const QString& atual, QWidget* parent = nullptr,
                         std::function<QStringList()> lista = {});

    // Shows the window modally: the chosen queue, empty when the user went back.
    QString escolhe();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ok();
    void voltar();

    QString atual_;
    std::function<QStringList()> lista_;
    QString porta_impressora_;
    QListWidget* lbimpressoras_;
    QLabel* lbnenhuma_;  // said when the computer has no queue
    QPushButton* btok_;
    QPushButton* btvoltar_;
};

}  // namespace labels
