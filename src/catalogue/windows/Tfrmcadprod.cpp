#include "catalogue/windows/Tfrmcadprod.h"

#include "catalogue/registration/ComplementCaptions.h"
#include "catalogue/registration/PriceRules.h"
#include "catalogue/registration/ProductStorage.h"
#include "catalogue/windows/ProductWindowFields.h"
#include "catalogue/windows/Tfrmhistprod.h"
#include "store/helpers/Formatting.h"
#include "store/session/Tdm.h"
#include "store/sql/StoreError.h"
#include "ui/common/Colours.h"
#include "ui/common/FieldKeys.h"
#include "ui/common/FieldLeave.h"
#include "ui/common/FieldTyping.h"
#include "ui/common/FocusColours.h"
#include "ui/common/FormParts.h"
#include "ui/common/Guarded.h"
#include "ui/common/KeyButton.h"
#include "ui/common/Messages.h"
#include "ui/common/Placement.h"
#include "ui/common/WithName.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <stdexcept>

namespace catalogue {

using ui::common::withName;

namespace {

const QStringList origens{
    QStringLiteral("0 - Nacional, exceto as indicadas nos códigos 3 a 5"),
    QStringLiteral("1 - Estrangeira - Importação direta, exceto a indicada no código 6"),
    QStringLiteral("2 - Estrangeira - Adquirida no mercado interno, exceto a indicada no código 7"),
    QStringLiteral("3 - Nacional, mercadoria ou bem com Conteúdo de Importação superior a 40%"),
    QStringLiteral("4 - Nacional, cuja produção tenha sido feita em conformidade com os processos produtivos básicos "
                   "de que tratam o Decreto-Lei nº 288/67 e as Leis nºs 8.248/91, 8.387/91, 10.176/01 e 11.484/07"),
    QStringLiteral("5 - Nacional, mercadoria ou bem com Conteúdo de Importação inferior ou igual a 40%"),
    QStringLiteral("6 - Estrangeira - Importação direta, sem similar nacional, constante em lista de Resolução CAMEX"),
    QStringLiteral("7 - Estrangeira - Adquirida no mercado interno, sem similar nacional, constante em listade "
                   "Resolução CAMEX"),
};

void setTyping(QLineEdit* e, const ProductWindowField& f)
{
    switch (f.typing) {
    case FieldTyping::Capitals: ui::common::capitals(e); break;
    case FieldTyping::Number: ui::common::money(e); break;
    case FieldTyping::Digits:
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        break;
    case FieldTyping::Date: e->setInputMask(QStringLiteral("99/99/9999")); break;
    }
    e->setMaxLength(f.length);
}

// A caption over its field.
QWidget* captioned(const QString& caption, QWidget* field, QWidget* beside = nullptr)
{
    auto* box = new QWidget;
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setVerticalSpacing(1);
    layout->addWidget(new QLabel(caption), 0, 0, 1, 2);
    layout->addWidget(field, 1, 0);
    if (beside)
        layout->addWidget(beside, 1, 1);
    return box;
}

QHBoxLayout* row(const QList<QWidget*>& widgets)
{
    auto* r = new QHBoxLayout;
    for (QWidget* w : widgets)
        r->addWidget(w);
    r->addStretch();
    return r;
}

QPushButton* lookupButton(const char* name)
{
    QPushButton* b = withName(ui::common::keyButton(QStringLiteral("...")), name);
    b->setFixedWidth(28);
    return b;
}

bool holdsValue(const ProductWindowField& f)
{
    return f.column || f.shown;
}

}  // namespace

Tfrmcadprod::Tfrmcadprod(store::Tdm& dm, ProductWindowServices services, bool novo, bool clone, int codigo,
                         QWidget* parent)
    : QDialog(parent),
      dm_(dm),
      services_(std::move(services)),
      novo_(novo),
      clone_(clone),
      codigo_(codigo),
      edtcodigo_(withName(ui::common::displayOnly(), "edtcodigo")),
      cbbalanca_(withName(new QCheckBox(QStringLiteral("F5 - Produto enviado para balança")), "cbbalanca")),
      cborigem_(withName(new QComboBox, "cborigem")),
      edtobs_(withName(new QPlainTextEdit, "edtobs")),
      pncomplementos_(withName(new QWidget, "pncomplementos")),
      lbcomplemento1_(new QLabel),
      lbcomplemento2_(new QLabel),
      btsalvar_(withName(ui::common::keyButton(QStringLiteral("&Salvar")), "btsalvar")),
      btvolta_(withName(ui::common::keyButton(QStringLiteral("ESC - Voltar")), "btvolta")),
      btclonar_(withName(ui::common::keyButton(QStringLiteral("&Clonar com similar")), "btclonar")),
      bthistorico_(withName(ui::common::keyButton(QStringLiteral("&Historico")), "bthistorico")),
      btbuscaprod_(lookupButton("btbuscaprod")),
      btbuscagrupo_(lookupButton("btbuscagrupo")),
      btbuscacf_(lookupButton("btbuscacf")),
      btedtncm_(lookupButton("btedtncm")),
      btbuscacest_(lookupButton("btbuscacest")),
      btbuscaanp_(lookupButton("btbuscaanp"))
{
    setWindowTitle(QStringLiteral("Cadastro de Produtos"));
    setModal(true);
    buildFields();
    buildLayout();
    bindKeys();
    bindLeaving();
}

Tfrmcadprod::~Tfrmcadprod() = default;

void Tfrmcadprod::buildFields()
{
    QList<ProductWindowField> fields = productWindowFields();
    fields << similarField();
    for (const ProductWindowField& f : fields) {
        auto* e = new QLineEdit;
        e->setObjectName(f.name);
        setTyping(e, f);
        ui::common::focusColours(e, ui::common::colours::janela, ui::common::colours::cinzaClaro);
        campos_.insert(f.name, e);
    }
    // The similar code takes the focus only when clicked into: Enter never reaches it.
    campo(QStringLiteral("edtsimilar"))->setFocusPolicy(Qt::ClickFocus);
    campo(QStringLiteral("edtncm"))->setToolTip(QStringLiteral("Nomeclatura Comum do Mercosul"));
    // The description shows whole, all of its 60 characters.
    QLineEdit* descricao = campo(QStringLiteral("edtdescricao"));
    ui::common::fitLength(descricao, descricao->maxLength(), ui::common::Holds::Capitals);
    cborigem_->addItems(origens);
    cborigem_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cborigem_->setMinimumContentsLength(40);
    ui::common::focusColours(edtobs_, ui::common::colours::janela, ui::common::colours::cinzaClaro);
}

QLineEdit* Tfrmcadprod::campo(const QString& name) const
{
    return campos_.value(name);
}

void Tfrmcadprod::buildLayout()
{
    const auto c = [this](const char* name) { return campo(QLatin1String(name)); };
    const auto f = [this](const char* name, const QString& caption, QWidget* beside = nullptr) {
        return captioned(caption, campo(QLatin1String(name)), beside);
    };

    auto* busca = new QGroupBox;
    auto* b = new QGridLayout(busca);
    b->addWidget(f("edtbusca", QStringLiteral("F3 - Procurar"), btbuscaprod_), 0, 0, 2, 1);
    b->addWidget(new QLabel(QStringLiteral("Esta busca verifica se o cadastro já existe")), 0, 1);
    b->addWidget(new QLabel(QStringLiteral("para alteração ou inclusão de novo ítem.")), 1, 1);

    auto* complementos = new QGridLayout(pncomplementos_);
    complementos->setContentsMargins(0, 0, 0, 0);
    complementos->setVerticalSpacing(1);
    complementos->addWidget(lbcomplemento1_, 0, 0);
    complementos->addWidget(c("edtcomplemento1"), 1, 0);
    complementos->addWidget(lbcomplemento2_, 0, 1);
    complementos->addWidget(c("edtcomplemento2"), 1, 1);

    auto* pesagem = new QGroupBox(QStringLiteral("Produto com venda por pesagem"));
    auto* p = new QHBoxLayout(pesagem);
    p->addWidget(cbbalanca_);
    p->addWidget(f("edtvalidade", QStringLiteral("Validade em dias")));

    auto* local = new QGroupBox(QStringLiteral("Localização física do produto"));
    auto* l = new QHBoxLayout(local);
    l->addWidget(f("edtprateleira", QStringLiteral("Prateleira")));
    l->addWidget(f("edtbox", QStringLiteral("Box")));

    auto* financeiro = new QGroupBox(QStringLiteral("Financeiro da venda"));
    auto* fin = new QHBoxLayout(financeiro);
    fin->addWidget(f("edtcomissao", QStringLiteral("Comissão %")));
    fin->addWidget(f("edtdesconto", QStringLiteral("Desconto %")));
    fin->addWidget(f("edtvlminimo", QStringLiteral("Vl. Mínimo R$")));

    auto* grupo = new QWidget;
    auto* g = new QHBoxLayout(grupo);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(c("edtcodigo_grupo"), 1);
    g->addWidget(btbuscagrupo_);
    g->addWidget(c("edtlinha"), 2);

    auto* ncm = new QWidget;
    auto* n = new QHBoxLayout(ncm);
    n->setContentsMargins(0, 0, 0, 0);
    n->addWidget(c("edtncm"));
    n->addWidget(btbuscacf_);
    n->addWidget(btedtncm_);

    auto* ipi = new QWidget;
    auto* i = new QHBoxLayout(ipi);
    i->setContentsMargins(0, 0, 0, 0);
    i->addWidget(c("edtcstipi"));
    i->addWidget(c("edtipi"));

    auto* notas = new QVBoxLayout;
    for (const char* caption : {"F2", "Aplicações", "Informações diversas"})
        notas->addWidget(new QLabel(QString::fromUtf8(caption)));
    notas->addWidget(edtobs_);

    auto* botoes = row({btsalvar_, btvolta_, btclonar_, bthistorico_});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::common::heading(QStringLiteral("Edição de ítem do cadastro de Produtos")));
    layout->addWidget(busca);
    layout->addLayout(row({captioned(QStringLiteral("Código"), edtcodigo_), f("edtsimilar", QStringLiteral("Similar")),
                           f("edtbarra", QStringLiteral("Código de barras")),
                           f("edtdescricao", QStringLiteral("Descrição do produto")), f("edtun", QStringLiteral("UN")),
                           f("edtref", QStringLiteral("Referência"))}));
    layout->addLayout(row({f("edtmarca", QStringLiteral("Marca / Fábrica")),
                           captioned(QStringLiteral("Linha / Grupo"), grupo), f("edtcusto", QStringLiteral("Custo R$")),
                           f("edtmargem", QStringLiteral("Margem %")), f("edtvenda", QStringLiteral("Venda R$")),
                           f("edtqtde", QStringLiteral("Qtde")), f("edtminimo", QStringLiteral("Qtd Mínima")),
                           f("edtmedio", QStringLiteral("Qtd Média"))}));
    layout->addLayout(row({f("edtref1", QStringLiteral("Referências complementares")), f("edtref2", QString()),
                           f("edtref3", QString()), f("edtref4", QString()), f("edtdtcompra", QStringLiteral("Ult.Compra")),
                           f("edtdtvenda", QStringLiteral("Ult.Venda")), pncomplementos_}));
    layout->addLayout(row({pesagem, local, financeiro}));
    layout->addLayout(row({captioned(QStringLiteral("NCM/SH"), ncm), f("edtcest", QStringLiteral("CEST"), btbuscacest_),
                           f("edtanp", QStringLiteral("Código ANP"), btbuscaanp_), f("edtun_trib", QStringLiteral("UN Trib.")),
                           f("edtqtde_trib", QStringLiteral("Qtde.Trib.")), f("edtcfop", QStringLiteral("CFOP")),
                           f("edtcst_csosn", QStringLiteral("CST / CSOSN"))}));
    layout->addLayout(row({f("edtcstpis", QStringLiteral("CST")), f("edtpis", QStringLiteral("PIS%")),
                           f("edtcofins", QStringLiteral("COFINS %")), captioned(QStringLiteral("CST IPI / Aliq.%"), ipi),
                           f("edtvbstretido", QStringLiteral("BC ICMS ST Retido R$")),
                           f("edtaliqicmsstretido", QStringLiteral("Aliq.ICMS ST Retido %")),
                           f("edtvlicmsstretido", QStringLiteral("Vl.ICMS ST Retido R$"))}));
    layout->addLayout(row({captioned(QStringLiteral("Orígem"), cborigem_)}));
    layout->addLayout(notas, 1);
    layout->addLayout(botoes);

    // The Enter order: the fields, the scale box among them, then notes, origin and search.
    QList<QWidget*> ordem{campo(QStringLiteral("edtsimilar"))};
    for (const ProductWindowField& fd : productWindowFields()) {
        if (fd.name == QLatin1String("edtbusca"))
            ordem << edtobs_ << cborigem_;
        if (fd.name == QLatin1String("edtvalidade"))
            ordem << cbbalanca_;
        ordem << campo(fd.name);
    }
    for (int k = 1; k < ordem.size(); ++k)
        QWidget::setTabOrder(ordem[k - 1], ordem[k]);
    resize(1100, 720);
}

void Tfrmcadprod::bindKeys()
{
    auto* keys = new ui::common::FieldKeys(this, [this] { btvolta_->click(); });
    for (QLineEdit* e : campos_)
        keys->add(e);
    keys->add(cbbalanca_);
    keys->add(cborigem_, ui::common::FieldKeys::Moves::NoUpDown);
    // Escape in the notes would close the window and lose every change typed.
    keys->add(edtobs_, ui::common::FieldKeys::Moves::TextOnly);
    const auto enter = [&](const char* name, void (Tfrmcadprod::*handler)()) {
        keys->onEnter(campo(QLatin1String(name)), [this, handler] { (this->*handler)(); });
    };
    enter("edtbarra", &Tfrmcadprod::checkDuplicate);
    enter("edtbusca", &Tfrmcadprod::procura);
    enter("edtncm", &Tfrmcadprod::localizaNcm);
    enter("edtcodigo_grupo", &Tfrmcadprod::typedGroup);
    enter("edtlinha", &Tfrmcadprod::typedLine);
    enter("edtipi", &Tfrmcadprod::salva);
    keys->onEnter(cbbalanca_, [this] { enterScale(); });

    connect(btsalvar_, &QPushButton::clicked, this, &Tfrmcadprod::salva);
    connect(btvolta_, &QPushButton::clicked, this, &QDialog::reject);
    connect(btclonar_, &QPushButton::clicked, this, &Tfrmcadprod::clona);
    connect(bthistorico_, &QPushButton::clicked, this, &Tfrmcadprod::historico);
    connect(btbuscaprod_, &QPushButton::clicked, this, &Tfrmcadprod::procura);
    connect(btbuscagrupo_, &QPushButton::clicked, this, &Tfrmcadprod::buscaGrupo);
    connect(btbuscacf_, &QPushButton::clicked, this, &Tfrmcadprod::findCf);
    connect(btedtncm_, &QPushButton::clicked, this, &Tfrmcadprod::editNcm);
    connect(btbuscacest_, &QPushButton::clicked, this, &Tfrmcadprod::buscaCest);
    connect(btbuscaanp_, &QPushButton::clicked, this, &Tfrmcadprod::findAnp);
}

void Tfrmcadprod::bindLeaving()
{
    QList<ProductWindowField> fields = productWindowFields();
    fields << similarField();
    for (const ProductWindowField& f : fields) {
        void (*regra)(ProductEntry&) = nullptr;
        switch (f.leave) {
        case LeaveRule::Field: regra = leaveField; break;
        case LeaveRule::Cost: regra = leaveCost; break;
        case LeaveRule::MinimumPrice: regra = leaveMinimumPrice; break;
        case LeaveRule::None: continue;
        }
        ui::common::onLeave(campo(f.name), [this, regra] { aplica(regra); });
    }
}

void Tfrmcadprod::keyPressEvent(QKeyEvent* event)
{
    QWidget* foco = focusWidget();
    const auto in = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (foco == campo(QLatin1String(n)))
                return true;
        return false;
    };
    switch (event->key()) {
    case Qt::Key_F2:
        if (foco != edtobs_)
            edtobs_->setFocus(Qt::TabFocusReason);
        break;
    case Qt::Key_F3:
        if (foco != edtobs_ && !in({"edtbarra", "edtref4", "edtbox"}))
            campo(QStringLiteral("edtbusca"))->setFocus(Qt::TabFocusReason);
        break;
    case Qt::Key_F5: cbbalanca_->toggle(); break;
    default: QDialog::keyPressEvent(event);
    }
}

std::optional<int> Tfrmcadprod::cadastra()
{
    salvo_.reset();
    exec();
    return salvo_;
}

void Tfrmcadprod::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (aberto_)
        return;
    aberto_ = true;
    ui::common::centreOnScreen(this);
    abre();
}

void Tfrmcadprod::abre()
{
    QLineEdit* qtde = campo(QStringLiteral("edtqtde"));
    const bool estoqueEditavel = dm_.path().alterarQtdeProduto;
    qtde->setEnabled(estoqueEditavel);
    qtde->setReadOnly(!estoqueEditavel);
    ui::common::guarded(this, [this] {
        const ComplementCaptions nomes = complementCaptions(dm_.banco());
        pncomplementos_->setVisible(nomes.usados());
        lbcomplemento1_->setText(nomes.primeiro);
        lbcomplemento2_->setText(nomes.segundo);
    });
    mostra(emptyEntry());
    ui::common::guarded(this, [this] {
        std::optional<ProductEntry> lido;
        if (clone_)
            lido = readClone(dm_.banco(), codigo_);
        else if (!novo_)
            lido = readEntry(dm_.banco(), services_.acesso, codigo_);
        if (lido)
            mostra(*lido);
    });
    novo_ = novo_ || clone_;
    campo(novo_ && !clone_ ? QStringLiteral("edtbusca") : QStringLiteral("edtbarra"))->setFocus(Qt::TabFocusReason);
}

ProductEntry Tfrmcadprod::entrada() const
{
    ProductEntry e;
    for (const ProductWindowField& f : productWindowFields())
        if (holdsValue(f))
            valueOf(e, f) = campo(f.name)->text();
    valueOf(e, similarField()) = campo(similarField().name)->text();
    e.form.codigo = edtcodigo_->text();
    e.form.balanca = cbbalanca_->isChecked();
    e.form.origem = cborigem_->currentIndex();
    e.form.obs = edtobs_->toPlainText();
    e.form.qtdeLida = qtdeLida_;
    e.form.numerosLidos = numerosLidos_;
    e.base = margemBase_;
    return e;
}

void Tfrmcadprod::mostra(const ProductEntry& shown)
{
    ProductEntry e = shown;
    for (const ProductWindowField& f : productWindowFields())
        if (holdsValue(f))
            campo(f.name)->setText(valueOf(e, f));
    campo(similarField().name)->setText(e.form.similar);
    edtcodigo_->setText(e.form.codigo);
    cbbalanca_->setChecked(e.form.balanca);
    cborigem_->setCurrentIndex(qBound(0, e.form.origem, int(origens.size()) - 1));
    if (edtobs_->toPlainText() != e.form.obs)
        edtobs_->setPlainText(e.form.obs);
    qtdeLida_ = e.form.qtdeLida;
    numerosLidos_ = e.form.numerosLidos;
    margemBase_ = e.base;
}

bool Tfrmcadprod::aplica(void (*regra)(ProductEntry&))
{
    ProductEntry e = entrada();
    bool feito = false;
    ui::common::guarded(this, [&] {
        try {
            regra(e);
        } catch (const std::overflow_error&) {
            throw store::StoreError(QStringLiteral("Valor grande demais para o campo."));
        }
        feito = true;
    });
    if (feito)
        mostra(e);
    return feito;
}

void Tfrmcadprod::carrega(int codigo)
{
    ui::common::guarded(this, [&] {
        if (std::optional<ProductEntry> lido = readEntry(dm_.banco(), services_.acesso, codigo))
            mostra(*lido);
    });
}

void Tfrmcadprod::descriptionFocus()
{
    QLineEdit* descricao = campo(QStringLiteral("edtdescricao"));
    // Moving in by program selects the text, as Enter does.
    descricao->setFocus(Qt::TabFocusReason);
    descricao->selectAll();
}

void Tfrmcadprod::clona()
{
    ProductEntry e = entrada();
    clonarComSimilar(e);
    mostra(e);
    novo_ = true;
    campo(QStringLiteral("edtbarra"))->setFocus(Qt::TabFocusReason);
}

void Tfrmcadprod::historico()
{
    const ProductEntry e = entrada();
    if (e.form.codigo.isEmpty()) {
        ui::common::beep();
        ui::common::mensagem(QStringLiteral("Produto não cadastrado ainda !"), ui::common::informacao, this);
        return;
    }
    const ProductForm& f = e.form;
    // The history shows money with two decimals, as it does when opened by code.
    const auto money = [](const QString& t) { return store::formatavalor(store::textovalor(t).value_or(0)).trimmed(); };
    const HistoryHeading produto{f.codigo.toInt(), f.ref, f.descricao, f.un, f.marca, money(f.custo), money(f.venda), f.qtde};
    ui::common::guarded(this, [&] { Tfrmhistprod(dm_, produto, this).mostra(); });
}

void Tfrmcadprod::salva()
{
    if (!aplica(leaveField))
        return;
    ProductEntry e = entrada();
    if (const std::optional<MissingValue> falta = faltando(e.form)) {
        ui::common::beep();
        ui::common::mensagem(falta->mensagem, ui::common::informacao, this);
        campo(QStringLiteral("edt") + falta->campo)->setFocus(Qt::TabFocusReason);
        return;
    }
    ProductStorage storage{dm_.banco(), services_.acesso, services_.destino, dm_.tempFolder(),
                           dm_.path().alterarQtdeProduto};
    const bool novo = e.form.codigo.isEmpty();
    bool gravado = false;
    ui::common::guarded(this, [&] {
        if (e.form.codigo.isEmpty())
            incluiproduto(storage, e.form);
        else
            alteraproduto(storage, e.form);
        gravado = true;
    });
    // A product stored before a later step failed keeps its code: saving again updates it.
    mostra(e);
    if (gravado || (novo && !e.form.codigo.isEmpty()))
        salvo_ = e.form.codigo.toInt();
    if (gravado)
        accept();
}

}  // namespace catalogue
