#include "labels/windows/Tfrmetiquetadoragrafica.h"

#include "labels/windows/ShownProduct.h"
#include "reports/sheets/LabelSheet.h"
#include "reports/sheets/LabelSheets.h"
#include "reports/sheets/SheetBounds.h"
#include "reports/windows/ReportOutput.h"
#include "store/helpers/Formatting.h"
#include "store/session/Tdm.h"
#include "store/sql/StoreError.h"
#include "ui/common/FieldKeys.h"
#include "ui/common/FormParts.h"
#include "ui/common/Guarded.h"
#include "ui/common/KeyButton.h"
#include "ui/common/Messages.h"
#include "ui/common/Placement.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace labels {

namespace {

const QString msgSemModelo = QStringLiteral("Nenhum modelo de etiqueta selecionado!");

// The model's numbers: column, caption.
const struct {
    const char* coluna;
    const char* legenda;
} numerosModelo[] = {{"margem_esquerda", "Margem Esquerda Folha"}, {"margem_superior", "Margem Superior Folha"},
                     {"distancia_lateral", "Lateral"},             {"distancia_vertical", "Vertical"},
                     {"qtde_colunas", "Qtde Colunas"},             {"largura", "Largura"},
                     {"altura", "Altura"}};
constexpr int primeiroDoTamanho = 4;  // "Qtde Colunas", "Largura", "Altura"

int* numero(reports::Modetq& m, int i)
{
    int* campos[] = {&m.margem_esquerda, &m.margem_superior, &m.distancia_lateral, &m.distancia_vertical,
                     &m.qtde_colunas, &m.largura, &m.altura};
    return campos[i];
}

QLineEdit* digitsOnly(const QString& name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

}  // namespace

Tfrmetiquetadoragrafica::Tfrmetiquetadoragrafica(store::Tdm& dm, int produto, QList<int> selecionados,
                                                 QWidget* parent)
    : QDialog(parent),
      dm_(dm),
      produto_(produto),
      selecionados_(std::move(selecionados)),
      lbmodelos_(new QListWidget),
      edtdescricao_(new QLineEdit),
      edtqtde_(digitsOnly(QStringLiteral("edtqtde"))),
      edtinicio_(digitsOnly(QStringLiteral("edtinicio"))),
      btcriar_(ui::common::keyButton(QStringLiteral("Criar Novo Modelo Baseado no atual/ Editar"))),
      btsalvar_(ui::common::keyButton(QStringLiteral("Salvar Modelo"))),
      btimprimir_(ui::common::keyButton(QStringLiteral("&Imprimir etiqueta(s) do produto"))),
      btselecionados_(ui::common::keyButton(QStringLiteral("&Imprimir etiqueta(s) dos produtos Selecionados"))),
      bttodos_(ui::common::keyButton(QStringLiteral("Imprimir 1 etiqueta por produto - Todo o cadastro"))),
      btcancelar_(ui::common::keyButton(QStringLiteral("ESC - Cancelar")))
{
    setWindowTitle(QStringLiteral("Configuração da etiquetadora"));
    setModal(true);
    lbmodelos_->setObjectName(QStringLiteral("lbmodelos"));
    edtdescricao_->setObjectName(QStringLiteral("edtdescricao"));
    btcriar_->setObjectName(QStringLiteral("btcriar"));
    btsalvar_->setObjectName(QStringLiteral("btsalvar"));
    btimprimir_->setObjectName(QStringLiteral("btimprimir"));
    btselecionados_->setObjectName(QStringLiteral("btselecionados"));
    bttodos_->setObjectName(QStringLiteral("bttodos"));
    for (const auto& n : numerosModelo)
        numeros_ << digitsOnly(QStringLiteral("edt") + QLatin1String(n.coluna));
    for (const char* coluna : {"deslocamento_horizontal", "deslocamento_vertical"}) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("edt") + QLatin1String(coluna));
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*,?[0-9]*")), edit));
        deslocamentos_ << edit;
    }
    buildLayout();
    bindKeys();
    edtqtde_->setText(QStringLiteral("1"));
    edtinicio_->setText(QStringLiteral("1"));
    edtdescricao_->setEnabled(false);
    btsalvar_->setEnabled(false);
    for (int i = primeiroDoTamanho; i < numeros_.size(); ++i)
        numeros_[i]->setEnabled(false);
    for (QLineEdit* e : deslocamentos_)
        e->setEnabled(false);
    ui::common::guarded(this, [this] {
        showProduct(this, dm_.banco(), produto_);
        loadModels();
    });
}

void Tfrmetiquetadoragrafica::buildLayout()
{
    auto* modelo = new QGridLayout;
    modelo->addWidget(new QLabel(QStringLiteral("Descrição")), 0, 0);
    modelo->addWidget(edtdescricao_, 0, 1, 1, 3);
    for (int i = 0; i < numeros_.size(); ++i) {
        modelo->addWidget(new QLabel(QString::fromUtf8(numerosModelo[i].legenda)), 1 + i / 2, (i % 2) * 2);
        modelo->addWidget(numeros_[i], 1 + i / 2, (i % 2) * 2 + 1);
    }
    const int linha = 1 + (int(numeros_.size()) + 1) / 2;
    modelo->addWidget(new QLabel(QStringLiteral("Deslocamento da impressora (mm) Horizontal")), linha, 0);
    modelo->addWidget(deslocamentos_[0], linha, 1);
    modelo->addWidget(new QLabel(QStringLiteral("Vertical")), linha, 2);
    modelo->addWidget(deslocamentos_[1], linha, 3);
    auto* quantidade = new QHBoxLayout;
    quantidade->addWidget(new QLabel(QStringLiteral("F3 - Qtde.")));
    quantidade->addWidget(edtqtde_);
    quantidade->addWidget(new QLabel(QStringLiteral("Iniciar na etiqueta")));
    quantidade->addWidget(edtinicio_);
    quantidade->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::common::heading(QStringLiteral("Etiquetas de produtos")));
    layout->addLayout(shownProductFields());
    layout->addWidget(lbmodelos_, 1);
    layout->addLayout(modelo);
    layout->addWidget(btcriar_);
    layout->addWidget(btsalvar_);
    layout->addLayout(quantidade);
    for (QPushButton* b : {btimprimir_, btselecionados_, bttodos_, btcancelar_})
        layout->addWidget(b);
    resize(620, 720);
}

void Tfrmetiquetadoragrafica::bindKeys()
{
    auto guard = [this](void (Tfrmetiquetadoragrafica::*action)()) {
        return [this, action] { ui::common::guarded(this, [this, action] { (this->*action)(); }); };
    };
    connect(lbmodelos_, &QListWidget::currentRowChanged, this, &Tfrmetiquetadoragrafica::chooseModel);
    connect(btcriar_, &QPushButton::clicked, this, guard(&Tfrmetiquetadoragrafica::createModel));
    connect(btsalvar_, &QPushButton::clicked, this, guard(&Tfrmetiquetadoragrafica::saveLabelModel));
    connect(btimprimir_, &QPushButton::clicked, this,
            [this] { ui::common::guarded(this, [this] { printProducts({produto_}); }); });
    connect(btselecionados_, &QPushButton::clicked, this,
            [this] { ui::common::guarded(this, [this] { printProducts(selecionados_); }); });
    connect(bttodos_, &QPushButton::clicked, this, [this] {
        ui::common::guarded(this, [this] {
            const reports::Report folha = modelSheet();
            const QList<reports::Etiqueta> etiquetas = reports::catalogueLabels(dm_.banco());
            reports::checkSheetCount(folha, etiquetas.size());
            imprime(folha, etiquetas);
        });
    });
    connect(btcancelar_, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the quantity or a number prints the product's labels.
    auto* keys = new ui::common::FieldKeys(this, [this] { reject(); });
    for (QLineEdit* e : numeros_ + deslocamentos_ + QList<QLineEdit*>{edtqtde_, edtinicio_})
        keys->add(e).onEnter(e, [this] { btimprimir_->click(); });
}

void Tfrmetiquetadoragrafica::loadModels()
{
    modelos_ = reports::labelModels(dm_.banco());
    lbmodelos_->clear();
    for (const reports::Modetq& m : modelos_)
        lbmodelos_->addItem(m.descricao);
}

void Tfrmetiquetadoragrafica::chooseModel(int posicao)
{
    if (posicao < 0 || posicao >= modelos_.size())
        return;
    reports::Modetq m = modelos_[posicao];
    edtdescricao_->setText(m.descricao);
    for (int i = 0; i < numeros_.size(); ++i)
        numeros_[i]->setText(QString::number(*numero(m, i)));
    deslocamentos_[0]->setText(store::brazilianNumber(m.deslocamento_horizontal, 1));
    deslocamentos_[1]->setText(store::brazilianNumber(m.deslocamento_vertical, 1));
    for (int i = primeiroDoTamanho; i < numeros_.size(); ++i)
        numeros_[i]->setEnabled(false);
    for (QLineEdit* e : deslocamentos_)
        e->setEnabled(false);
    edtdescricao_->setEnabled(false);
    btcriar_->setEnabled(true);
    btsalvar_->setEnabled(false);
}

// A new model starts as the chosen one, on the MANUAL row; its size can be set as well.
void Tfrmetiquetadoragrafica::createModel()
{
    const int atual = lbmodelos_->currentRow();
    if (atual < 0 || modelos_.isEmpty())
        throw store::StoreError(msgSemModelo);
    lbmodelos_->setCurrentRow(0);
    chooseModel(atual);
    for (QLineEdit* e : numeros_ + deslocamentos_)
        e->setEnabled(true);
    edtdescricao_->setEnabled(true);
    btsalvar_->setEnabled(true);
    btcriar_->setEnabled(false);
    edtdescricao_->setFocus();
    edtdescricao_->selectAll();
}

void Tfrmetiquetadoragrafica::saveLabelModel()
{
    if (lbmodelos_->currentRow() != 0)
        return;
    reports::Modetq m = formModel({});
    m.descricao = edtdescricao_->text().trimmed();
    try {
        reports::saveLabelModel(dm_.banco(), m);
    } catch (const store::StoreError&) {
        edtdescricao_->setFocus();
        edtdescricao_->selectAll();
        throw;
    }
    accept();
}

reports::Modetq Tfrmetiquetadoragrafica::formModel(reports::Modetq base) const
{
    for (int i = 0; i < numeros_.size(); ++i)
        *numero(base, i) = numeros_[i]->text().toInt();  // empty is 0
    base.deslocamento_horizontal = store::textovalor(deslocamentos_[0]->text()).value_or(0);
    base.deslocamento_vertical = store::textovalor(deslocamentos_[1]->text()).value_or(0);
    return base;
}

void Tfrmetiquetadoragrafica::printProducts(const QList<int>& produtos)
{
    const reports::Report folha = modelSheet();
    // Checked before a label is made: the list of a typed 999999999 would not fit in memory.
    const qint64 quantidade = digitado(edtqtde_);
    reports::checkSheetCount(folha, quantidade * produtos.size());
    QList<reports::SheetRequest> pedidos;
    for (int produto : produtos)
        pedidos.append({produto, int(quantidade)});
    imprime(folha, reports::productsLabels(dm_.banco(), pedidos));
}

reports::Report Tfrmetiquetadoragrafica::modelSheet() const
{
    const int posicao = lbmodelos_->currentRow();
    if (posicao < 0 || posicao >= modelos_.size())
        throw store::StoreError(msgSemModelo);
    // The form's numbers, as a new model being made shows them.
    const reports::Modetq modelo = formModel(modelos_[posicao]);
    const int inicio = int(std::clamp<qint64>(digitado(edtinicio_), 1, std::numeric_limits<int>::max()));
    return reports::ajustaetq(modelo, reports::storeTradeName(dm_.banco()), inicio);
}

qint64 Tfrmetiquetadoragrafica::digitado(const QLineEdit* campo)
{
    // Digits only; past a trillion (or past what a number holds) it is as good as endless,
    // and still safe to multiply by the products of a catalogue.
    constexpr qint64 endless = 1'000'000'000'000;
    const QString text = campo->text();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok ? std::min(n, endless) : endless;
}

void Tfrmetiquetadoragrafica::imprime(const reports::Report& folha, const QList<reports::Etiqueta>& etiquetas)
{
    reports::previewReport(folha, reports::labelRows(etiquetas), this);
}

void Tfrmetiquetadoragrafica::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::common::centreOnScreen(this);
    for (QPushButton* b : {btimprimir_, btselecionados_, bttodos_})
        b->setEnabled(true);
    edtqtde_->setEnabled(true);
    focusQuantity();
}

void Tfrmetiquetadoragrafica::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F3)
        focusQuantity();
    else
        QDialog::keyPressEvent(event);
}

void Tfrmetiquetadoragrafica::focusQuantity()
{
    edtqtde_->setFocus();
    edtqtde_->selectAll();
}

}  // namespace labels
