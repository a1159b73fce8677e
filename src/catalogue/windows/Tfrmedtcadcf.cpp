/*
 * Runs a modal dialog that edits one fiscal classification: a code, a description and one rate
 * field per name from rateColumns(). The constructor builds the widgets and stores the rate edits
 * in aliquotas_, keyed by column name. buildLayout, bindKeys, abre and salva all go through that
 * map. edita clears gravado_ and runs exec. The first showEvent loads the record through abre.
 * salva checks the fields, writes a FiscalClassification and accepts, so edita returns the saved
 * number, or nothing when the dialog is cancelled.
 */
#include "catalogue/windows/Tfrmedtcadcf.h"

#include "catalogue/fiscal/FiscalClassification.h"
#include "store/helpers/Formatting.h"
#include "store/session/Tdm.h"
#include "ui/common/FieldKeys.h"
#include "ui/common/FieldLeave.h"
#include "ui/common/FieldTyping.h"
#include "ui/common/FormParts.h"
#include "ui/common/Guarded.h"
#include "ui/common/KeyButton.h"
#include "ui/common/Messages.h"
#include "ui/common/Placement.h"
#include "ui/common/WithName.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace catalogue {

using ui::common::withName;

namespace {

// Enter and Escape move and cancel; quotes would break the sibling programs' reports.
class SemAspas : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true consumes a key press whose text is a single or double quote, so that
    // character never reaches the edit; every other event goes to the base filter.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString texto = static_cast<QKeyEvent*>(event)->text();
            if (texto == QLatin1String("\"") || texto == QLatin1String("'"))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Formats a rate with store::formatavalor and trims the padding around it; loading a record and
// leaving a rate field both use it, so rates always show in the same form.
QString taxa(double valor)
{
    return store::formatavalor(valor).trimmed();
}

}  // namespace

Tfrmedtcadcf::Tfrmedtcadcf(store::Tdm& dm, std::optional<int> codigo, QWidget* parent)
    : QDialog(parent),
      dm_(dm),
      codigo_(codigo),
      edtcf_(withName(new QLineEdit, "edtcf")),
      edtdescricao_(withName(new QLineEdit, "edtdescricao")),
      btsalvar_(withName(new QPushButton(QStringLiteral("&Salvar")), "btsalvar")),
      btcancelar_(withName(ui::common::keyButton(QStringLiteral("ESC - Cancelar")), "btcancelar"))
{
    setWindowTitle(QStringLiteral("Cadastramento de Classificação fiscal"));
    setModal(true);
    edtcf_->setMaxLength(30);
    edtdescricao_->setMaxLength(60);
    // Each filter has its edit as parent, so it is destroyed with that edit.
    for (QLineEdit* e : {edtcf_, edtdescricao_})
        e->installEventFilter(new SemAspas(e));
    // Each edit is named "edt" plus the lower-cased column name. On leaving, its text is parsed
    // with textovalor and written back formatted; text that does not parse becomes 0.
    for (const QString& coluna : rateColumns()) {
        QLineEdit* e = withName(new QLineEdit, "edt" + coluna.toLower().toLatin1());
        e->setAlignment(Qt::AlignRight);
        ui::common::money(e, false);
        ui::common::onLeave(e, [e] {
            e->setText(taxa(store::textovalor(e->text()).value_or(0)));
        });
        aliquotas_.insert(coluna, e);
    }
    buildLayout();
    bindKeys();
}

Tfrmedtcadcf::~Tfrmedtcadcf() = default;

void Tfrmedtcadcf::buildLayout()
{
    auto* cabecalho = new QGridLayout;
    cabecalho->addWidget(new QLabel(QStringLiteral("Clas. Fiscal")), 0, 0);
    cabecalho->addWidget(edtcf_, 1, 0);
    cabecalho->addWidget(new QLabel(QStringLiteral("Descrição")), 0, 1);
    cabecalho->addWidget(edtdescricao_, 1, 1);
    cabecalho->setColumnStretch(1, 1);

    auto* taxas = new QGroupBox(QStringLiteral("Configuração de tributação ICMS - MVA ( Margem por Valor Agregado )"));
    auto* grade = new QGridLayout(taxas);
    const QStringList titulos{QStringLiteral("M.V.A. %"), QStringLiteral("ICMS interno"), QStringLiteral("ICMS Venda"),
                              QStringLiteral("Redução %")};
    for (int i = 0; i < titulos.size(); ++i)
        grade->addWidget(new QLabel(titulos[i]), 0, i + 1);
    int linha = 1;
    for (const QString& uf : estados()) {
        grade->addWidget(new QLabel(uf), linha, 0);
        // Rows follow estados() and cells follow stateColumns(uf), so the grid shows only those
        // edits whose names both lists produce.
        const QStringList colunas = stateColumns(uf);
        for (int i = 0; i < colunas.size(); ++i)
            grade->addWidget(aliquotas_.value(colunas[i]), linha, i + 1);
        ++linha;
    }
    auto* rolagem = new QScrollArea;
    rolagem->setWidget(taxas);
    rolagem->setWidgetResizable(true);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btsalvar_);
    botoes->addWidget(btcancelar_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::common::heading(QStringLiteral("Cadastro de Classificações Fiscais")));
    layout->addLayout(cabecalho);
    layout->addWidget(rolagem, 1);
    layout->addLayout(botoes);
    resize(640, 620);
}

void Tfrmedtcadcf::bindKeys()
{
    connect(btsalvar_, &QPushButton::clicked, this, &Tfrmedtcadcf::salva);
    connect(btcancelar_, &QPushButton::clicked, this, &QDialog::reject);
    auto* teclas = new ui::common::FieldKeys(this, [this] { reject(); });
    teclas->add(edtcf_).add(edtdescricao_);
    // Rate edits join the key chain in rateColumns() order, after the code and description fields.
    for (const QString& coluna : rateColumns())
        teclas->add(aliquotas_.value(coluna));
}

std::optional<int> Tfrmedtcadcf::edita()
{
    // Reset on every call, so a cancel returns nothing even after an earlier run of this dialog
    // saved.
    gravado_.reset();
    exec();
    return gravado_;
}

void Tfrmedtcadcf::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centring and loading happen only on the first show; a later exec keeps whatever the fields
    // already hold.
    if (!aberto_) {
        aberto_ = true;
        ui::common::centreOnScreen(this);
        ui::common::guarded(this, [this] { abre(); });
    }
    // Runs on every show: focus starts in the code field with its text selected.
    edtcf_->selectAll();
    edtcf_->setFocus();
}

void Tfrmedtcadcf::abre()
{
    std::optional<FiscalClassification> atual;
    // With no codigo_, or when readClassification gives nothing, the default FiscalClassification
    // fills the fields. A rate key missing from the record shows 0.
    if (codigo_)
        atual = readClassification(dm_.banco(), *codigo_);
    const FiscalClassification c = atual.value_or(FiscalClassification{});
    edtcf_->setText(c.cf);
    edtdescricao_->setText(c.descricao);
    for (auto it = aliquotas_.cbegin(); it != aliquotas_.cend(); ++it)
        it.value()->setText(taxa(c.aliquotas.value(it.key(), 0.0)));
}

void Tfrmedtcadcf::salva()
{
    // Code and description must both have non-blank text; focus goes to the description whichever
    // one is empty.
    if (edtdescricao_->text().trimmed().isEmpty() || edtcf_->text().trimmed().isEmpty()) {
        ui::common::beep();
        ui::common::mensagem(QStringLiteral("Está faltando dados para salvar o registro !"), ui::common::informacao,
                             this);
        edtdescricao_->setFocus();
        return;
    }
    FiscalClassification c;
    // The record keeps the number given to the constructor, which stays empty for a new
    // classification.
    c.codigo = codigo_;
    c.cf = edtcf_->text();
    c.descricao = edtdescricao_->text();
    for (auto it = aliquotas_.cbegin(); it != aliquotas_.cend(); ++it)
        c.aliquotas.insert(it.key(), store::textovalor(it.value()->text()).value_or(0));
    // accept runs only after writeClassification returns, so gravado_ already holds its result
    // when edita returns.
    ui::common::guarded(this, [&] {
        gravado_ = writeClassification(dm_.banco(), c);
        accept();
    });
}

}  // namespace catalogue
