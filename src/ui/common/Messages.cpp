#include "ui/common/Messages.h"

#include "ui/common/Tfrmalerta.h"
#include "ui/common/Tfrmalerta2.h"

#include <QApplication>
#include <QLabel>

namespace ui::common {

void beep()
{
    QApplication::beep();
}

QWidget* alertParent(QWidget* parent)
{
    if (parent)
        return parent->window();
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

bool mensagem(const QString& texto, int tipo, QWidget* parent)
{
    return alerta(texto, QString(), {}, tipo, parent);
}

bool alerta(const QString& texto1, const QString& texto2, const QStringList& linhas, int tipo, QWidget* parent)
{
    if (!linhas.isEmpty()) {
        Tfrmalerta2 w(alertParent(parent));
        w.setLines(texto1, texto2);
        w.setRows(linhas);
        w.setTipo(tipo);
        w.exec();
        return w.confirmar();
    }
    Tfrmalerta w(alertParent(parent));
    w.setLines(texto1, texto2);
    w.setTipo(tipo);
    w.exec();
    return w.escolha() == 1;
}

void recusa(const QString& motivo, QWidget* parent)
{
    beep();
    mensagem(motivo, informacao, parent);
}

void noProductForHistory(QWidget* parent)
{
    beep();
    mensagem(QStringLiteral("Não é possível compor o histórico, produto não selecionado !"), informacao, parent);
}

}  // namespace ui::common
