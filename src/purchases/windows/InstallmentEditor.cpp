#include "purchases/windows/InstallmentEditor.h"

#include "purchases/installments/InstallmentForm.h"
#include "purchases/windows/Tfrmbuscaforma.h"
#include "store/helpers/Dates.h"
#include "store/helpers/Decimal.h"
#include "ui/common/FieldKeys.h"
#include "ui/common/FieldLeave.h"
#include "ui/common/FieldTyping.h"
#include "ui/common/FormParts.h"
#include "ui/common/Guarded.h"
#include "ui/common/KeyButton.h"
#include "ui/common/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace purchases {

namespace {
constexpr int larguraValor = 10;
constexpr int larguraTitulo = 13;
constexpr int larguraForma = 20;

QLineEdit* campo(int maxLength)
{
    auto* e = new QLineEdit;
    e->setMaxLength(maxLength);
    return e;
}

// Each field as wide as the longest text it takes.
void fitFields(const QList<std::pair<QLineEdit*, QString>>& samples)
{
    for (const auto& [field, sample] : samples)
        ui::common::widthFor(field, sample);
}
}  // namespace

InstallmentEditor::InstallmentEditor(store::Database& banco, QWidget* parent)
    : QWidget(parent),
      banco_(banco),
      edtdup_(campo(larguraTitulo)),
      edtvenc_(new QLineEdit),
      edtvalor_(campo(larguraValor)),
      edtforma_(campo(larguraForma)),
      btbuscaforma_(ui::common::keyButton(QStringLiteral("..."))),
      cbtipo_(new QComboBox),
      cbpgto_(new QCheckBox(QStringLiteral("F2 - Lançar em caixa"))),
      btsalvaparcela_(ui::common::keyButton(QStringLiteral("&Salvar"))),
      btvoltaparcela_(ui::common::keyButton(QStringLiteral("ESC - Cancelar")))
{
    ui::common::capitals(edtdup_);
    edtvenc_->setInputMask(QStringLiteral("99/99/9999"));
    ui::common::money(edtvalor_, false);
    ui::common::capitals(edtforma_);
    edtforma_->setToolTip(QStringLiteral("Valor pago se for o caso do lançamento"));
    edtdup_->setObjectName(QStringLiteral("edtdup"));
    edtvenc_->setObjectName(QStringLiteral("edtvenc"));
    edtvalor_->setObjectName(QStringLiteral("edtvalor"));
    edtforma_->setObjectName(QStringLiteral("edtforma"));
    btbuscaforma_->setObjectName(QStringLiteral("btbuscaforma"));
    cbtipo_->setObjectName(QStringLiteral("cbtipo"));
    cbpgto_->setObjectName(QStringLiteral("cbpgto"));
    btsalvaparcela_->setObjectName(QStringLiteral("btsalvaparcela"));
    btvoltaparcela_->setObjectName(QStringLiteral("btvoltaparcela"));
    fitFields({{edtdup_, QString(larguraTitulo, QLatin1Char('X'))},
               {edtvenc_, QStringLiteral("00/00/0000")},
               {edtvalor_, QString(larguraValor, QLatin1Char('0'))},
               {edtforma_, QString(larguraForma, QLatin1Char('X'))}});
    buildLayout();
    bindKeys();
}

void InstallmentEditor::buildLayout()
{
    auto* campos = new QGridLayout;
    const auto coluna = [campos](int column, const QString& label, QWidget* field) {
        campos->addWidget(new QLabel(label), 0, column);
        campos->addWidget(field, 1, column);
    };
    coluna(0, QStringLiteral("Título"), edtdup_);
    coluna(1, QStringLiteral("Vencimento"), edtvenc_);
    coluna(2, QStringLiteral("Valor R$"), edtvalor_);
    auto* forma = new QHBoxLayout;
    forma->setSpacing(2);
    forma->addWidget(edtforma_);
    forma->addWidget(btbuscaforma_);
    campos->addWidget(new QLabel(QStringLiteral("Forma / Moeda ( F5 - Buscar )")), 0, 3);
    campos->addLayout(forma, 1, 3);
    campos->addWidget(new QLabel(QStringLiteral("F3 - Caixa conta ")), 2, 0);
    campos->addWidget(cbtipo_, 3, 0, 1, 3);
    campos->addWidget(cbpgto_, 3, 3);
    btbuscaforma_->setFixedWidth(btbuscaforma_->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 12);
    // The room left over goes past the last field, not into the fields.
    campos->setColumnStretch(4, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btsalvaparcela_);
    botoes->addWidget(btvoltaparcela_);
    botoes->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    layout->addStretch();

    setTabOrder(edtdup_, edtvenc_);
    setTabOrder(edtvenc_, edtvalor_);
    setTabOrder(edtvalor_, edtforma_);
    setTabOrder(edtforma_, cbtipo_);
    setTabOrder(cbtipo_, cbpgto_);
}

void InstallmentEditor::bindKeys()
{
    using ui::common::FieldKeys;
    auto* keys = new FieldKeys(this, [this] { btvoltaparcela_->click(); });
    for (QLineEdit* e : {edtdup_, edtvenc_, edtvalor_, edtforma_}) {
        keys->add(e);
        ui::common::onLeave(e, [this] { fieldLeft(); });
    }
    keys->add(cbpgto_);
    // The list keeps its arrows for moving between accounts.
    keys->add(cbtipo_, FieldKeys::Moves::NoUpDown);
    for (QWidget* w : {static_cast<QWidget*>(edtdup_), static_cast<QWidget*>(edtvenc_),
                       static_cast<QWidget*>(edtvalor_), static_cast<QWidget*>(edtforma_),
                       static_cast<QWidget*>(cbpgto_), static_cast<QWidget*>(cbtipo_)})
        w->installEventFilter(this);

    connect(btbuscaforma_, &QPushButton::clicked, this, &InstallmentEditor::buscaforma);
    connect(btsalvaparcela_, &QPushButton::clicked, this, &InstallmentEditor::salva);
    connect(btvoltaparcela_, &QPushButton::clicked, this, &InstallmentEditor::voltar);
}

bool InstallmentEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_F2: cbpgto_->toggle(); return true;
        case Qt::Key_F3: cbtipo_->setFocus(); return true;
        case Qt::Key_F5: buscaforma(); return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void InstallmentEditor::abre(int numero, const std::optional<QSqlRecord>& parcela)
{
    const QStringList linhas = accountLines(banco_);
    const int caixa = contacaixa(banco_);
    const InstallmentFields c =
        parcela ? installmentFields(*parcela, linhas, caixa) : newInstallmentFields(linhas, caixa, QDate::currentDate());
    numero_ = numero;
    selecionada_ = parcela ? std::optional(selecionadade(*parcela)) : std::nullopt;
    cbtipo_->clear();
    cbtipo_->addItems(linhas);
    cbtipo_->setCurrentIndex(c.linhaConta);
    edtdup_->setText(c.dup);
    edtvenc_->setText(c.venc);
    // A stored amount wider than what can be typed is shown whole rather than cut.
    edtvalor_->setMaxLength(std::max(larguraValor, int(c.valor.size())));
    edtvalor_->setText(c.valor);
    edtforma_->setText(c.forma);
    if (c.pgto)
        cbpgto_->setChecked(*c.pgto);
    edtdup_->selectAll();
    edtdup_->setFocus();
}

void InstallmentEditor::fieldLeft()
{
    // An amount that does not read as one stays as typed, for the user to mend.
    if (const auto valor = store::Decimal::fromShown(edtvalor_->text(), 2))
        edtvalor_->setText(installmentValueText(*valor));
    if (!store::datavalida(edtvenc_->text()))
        edtvenc_->setText(QDate::currentDate().toString(store::shortDateFormat));
}

void InstallmentEditor::buscaforma()
{
    Tfrmbuscaforma busca(banco_, this);
    edtforma_->setText(busca.escolhe());
}

void InstallmentEditor::salva()
{
    fieldLeft();
    const auto valor = store::Decimal::fromShown(edtvalor_->text(), 2);
    if (!valor) {
        ui::common::beep();
        edtvalor_->setFocus();
        edtvalor_->selectAll();
        return;
    }
    if (numero_ == 0) {
        emit voltar();
        return;
    }
    Installment p;
    p.dup = edtdup_->text();
    p.venc = store::dateFromText(edtvenc_->text());
    p.valor = *valor;
    p.forma = edtforma_->text();
    p.pgto = cbpgto_->isChecked();
    p.conta = accountOfLine(cbtipo_->currentText());
    if (selecionada_)
        p.id = selecionada_->id;
    QString id;
    ui::common::guarded(this, [&] { id = saveInstallment(banco_, numero_, p, selecionada_); });
    // A failed write keeps the editor open with what was typed.
    if (!id.isEmpty())
        emit salvou(id);
}

}  // namespace purchases
