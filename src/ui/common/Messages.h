#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Every message of the program goes through the modal alert window.
namespace ui::common {

enum AlertKind { informacao = 0, pergunta = 1 };

void beep();

// Shows `texto` in Tfrmalerta; true when the user confirmed a question (tipo 1).
bool mensagem(const QString& texto, int tipo, QWidget* parent = nullptr);

// Two message lines; with `linhas` the lines are listed in Tfrmalerta2.
bool alerta(const QString& texto1, const QString& texto2, const QStringList& linhas, int tipo,
            QWidget* parent = nullptr);

// A beep and `motivo` as information: what the user asked cannot be done.
void recusa(const QString& motivo, QWidget* parent);

// The product history was asked with no product selected.
void noProductForHistory(QWidget* parent);

// The window alerts open over: the given one, else the active window.
QWidget* alertParent(QWidget* parent);

}  // namespace ui::common
