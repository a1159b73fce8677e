#include "labels/windows/Tfrmbuscaimpressoras.h"

#include "labels/RawPrint.h"
#include "ui/common/Guarded.h"
#include "ui/common/KeyButton.h"
#include "ui/common/Placement.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace labels {

Tfrmbuscaimpressoras::Tfrmbuscaimpressoras(const QString& atual, QWidget* parent, std::function<QStringList()> lista)
    : QDialog(parent),
      atual_(atual),
      lista_(lista ? std::move(lista) : std::function<QStringList()>(impressoras)),
      lbimpressoras_(new QListWidget),
      lbnenhuma_(new QLabel(QStringLiteral(
          "Nenhuma impressora instalada neste computador. Instale a impressora de etiquetas no sistema "
          "(como impressora \"Raw\", sem driver) e abra esta janela de novo."))),
      btok_(ui::common::keyButton(QStringLiteral("ENTER - Ok"))),
      btvoltar_(ui::common::keyButton(QStringLiteral("ESC - Voltar")))
{
    setWindowTitle(QStringLiteral("Impressoras"));
    setModal(true);
    lbimpressoras_->setObjectName(QStringLiteral("lbimpressoras"));
    lbnenhuma_->setObjectName(QStringLiteral("lbnenhuma"));
    lbnenhuma_->setWordWrap(true);
    lbnenhuma_->hide();
    btok_->setObjectName(QStringLiteral("btok"));
    btvoltar_->setObjectName(QStringLiteral("btvoltar"));

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btok_);
    botoes->addWidget(btvoltar_);
    botoes->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Impressoras instaladas no computador")));
    layout->addWidget(lbimpressoras_, 1);
    layout->addWidget(lbnenhuma_);
    layout->addLayout(botoes);
    resize(420, 320);

    connect(btok_, &QPushButton::clicked, this, &Tfrmbuscaimpressoras::ok);
    connect(btvoltar_, &QPushButton::clicked, this, &Tfrmbuscaimpressoras::voltar);
    connect(lbimpressoras_, &QListWidget::itemDoubleClicked, this, &Tfrmbuscaimpressoras::ok);
    lbimpressoras_->installEventFilter(this);
}

QString Tfrmbuscaimpressoras::escolhe()
{
    porta_impressora_.clear();
    exec();
    return porta_impressora_;
}

void Tfrmbuscaimpressoras::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::common::centreOnScreen(this);
    ui::common::guarded(this, [this] {
        lbimpressoras_->clear();
        lbimpressoras_->addItems(lista_());
        const auto same = lbimpressoras_->findItems(atual_, Qt::MatchExactly | Qt::MatchCaseSensitive);
        lbimpressoras_->setCurrentItem(same.isEmpty() ? nullptr : same.first());
        lbnenhuma_->setVisible(lbimpressoras_->count() == 0);
    });
    lbimpressoras_->setFocus();
}

bool Tfrmbuscaimpressoras::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lbimpressoras_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ok();
            return true;
        }
        if (key == Qt::Key_Escape) {
            voltar();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tfrmbuscaimpressoras::ok()
{
    const QListWidgetItem* item = lbimpressoras_->currentItem();
    porta_impressora_ = item && item->isSelected() ? item->text() : QString();
    accept();
}

void Tfrmbuscaimpressoras::voltar()
{
    porta_impressora_.clear();
    reject();
}

}  // namespace labels
