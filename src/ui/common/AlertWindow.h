#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

namespace ui::common {

// What the two alert windows share: caption "Atenção", two centred lines on a panel, an
// OK and a back button, answered with Enter and Escape.
class AlertWindow : public QDialog {
    Q_OBJECT
public:
    int tipo() const { return tipo_; }
    void setTipo(int tipo) { tipo_ = tipo; }
    // The two lines of the message.
    void setLines(const QString& texto1, const QString& texto2);

    // Screens up to 1365 pixels wide get a smaller font and a window 263 pixels narrower.
    static constexpr int larguraTelaPequena = 1365;
    static constexpr int reducao = 263;
    void fitWidth(int larguraTela);

protected:
    AlertWindow(QWidget* parent, const QString& okCaption, int extraHeight);
    // Places what sits between the panel and the buttons (the memo of Tfrmalerta2).
    virtual void placeBody(int top, int width) { Q_UNUSED(top) Q_UNUSED(width) }
    virtual bool okAllowed() const { return true; }
    int screenWidthOf() const;

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    bool confirmou_ = false;

private:
    void place(int width, int fontSize);
    void pressOk();
    void pressBack();

    int tipo_ = 0;
    int extraHeight_;
    QFrame* panel_;
    QLabel* alerta1_;
    QLabel* alerta2_;
    QPushButton* btok_;
    QPushButton* btcancela_;
};

}  // namespace ui::common
