/*
 * Builds a modal dialog of eleven text fields and two three-way radio groups that describe a party
 * filter, and reports how the user closed it. The constructor makes the radio buttons and push
 * buttons, lets buildLayout register each field through campo, then wires the buttons, Escape and
 * the F-key shortcuts. campo records every field twice: in display order in campos_ and by name in
 * porNome_. filtra resets the result, centres the dialog and runs it, and termina stores the
 * chosen result before closing. fields reads the widgets by name into a search::PartyFilter, and
 * condicao turns that into a SQL condition from whatever the fields hold when it is called.
 */
#include "parties/windows/Tfrmfiltro.h"

#include "ui/common/FieldKeys.h"
#include "ui/common/FieldTyping.h"
#include "ui/common/KeyButton.h"
#include "ui/common/Placement.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace parties {

namespace {

// Radio buttons take no keyboard focus, so Tab moves only between the text fields; options are
// picked by mouse or by the F-key shortcuts made in the constructor.
QRadioButton* escolha(const QString& caption, const QString& nome)
{
    auto* rb = new QRadioButton(caption);
    rb->setObjectName(nome);
    rb->setFocusPolicy(Qt::NoFocus);
    return rb;
}

// Each call makes its own QButtonGroup owned by dono, so the buttons are exclusive only within
// their own box; clients and suppliers are chosen independently.
QGroupBox* grupo(const QString& titulo, std::initializer_list<QRadioButton*> opcoes, QObject* dono)
{
    auto* box = new QGroupBox(titulo);
    auto* layout = new QHBoxLayout(box);
    auto* botoes = new QButtonGroup(dono);
    for (QRadioButton* rb : opcoes) {
        botoes->addButton(rb);
        layout->addWidget(rb);
    }
    return box;
}

search::Escolha escolhida(const QRadioButton* sim, const QRadioButton* nao)
{
    return sim->isChecked() ? search::Escolha::Sim : nao->isChecked() ? search::Escolha::Nao : search::Escolha::Todos;
}

}  // namespace

Tfrmfiltro::Tfrmfiltro(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      rbclientes_(escolha(QStringLiteral("F2 - Clientes"), QStringLiteral("rbclientes"))),
      rbnaoclientes_(escolha(QStringLiteral("F3 - Não clientes"), QStringLiteral("rbnaoclientes"))),
      rbtodosclientes_(escolha(QStringLiteral("F5 - Todos"), QStringLiteral("rbtodosclientes"))),
      rbfornecedores_(escolha(QStringLiteral("F6 - Fornecedores"), QStringLiteral("rbfornecedores"))),
      rbnaofornecedores_(escolha(QStringLiteral("F7 - Não fornecedores"), QStringLiteral("rbnaofornecedores"))),
      rbtodosfornecedores_(escolha(QStringLiteral("F8 - Todos"), QStringLiteral("rbtodosfornecedores"))),
      btaplicar_(ui::common::keyButton(QStringLiteral("&Aplicar"))),
      btlimpar_(ui::common::keyButton(QStringLiteral("&Limpar"))),
      btvoltar_(ui::common::keyButton(QStringLiteral("ESC - Voltar")))
{
    setWindowTitle(QStringLiteral("Filtragem de Cadastros"));
    setModal(true);
    btaplicar_->setObjectName(QStringLiteral("btaplicar"));
    btlimpar_->setObjectName(QStringLiteral("btlimpar"));
    btvoltar_->setObjectName(QStringLiteral("btvoltar"));
    rbtodosclientes_->setChecked(true);
    rbtodosfornecedores_->setChecked(true);
    // Must run before the FieldKeys loop below, which walks campos_ as buildLayout fills it.
    buildLayout();

    connect(btaplicar_, &QPushButton::clicked, this, [this] { termina(Aplicado); });
    connect(btlimpar_, &QPushButton::clicked, this, [this] { termina(Limpo); });
    connect(btvoltar_, &QPushButton::clicked, this, [this] { termina(Voltou); });

    // This callback closes the dialog as Voltou, the same result as the "ESC - Voltar" button.
    auto* keys = new ui::common::FieldKeys(this, [this] { termina(Voltou); });
    for (const auto& c : campos_)
        keys->add(c.second);
    // Each key checks the button whose caption names it; F4 is left unbound.
    const QList<QPair<int, QRadioButton*>> teclas{{Qt::Key_F2, rbclientes_},       {Qt::Key_F3, rbnaoclientes_},
                                                  {Qt::Key_F5, rbtodosclientes_},  {Qt::Key_F6, rbfornecedores_},
                                                  {Qt::Key_F7, rbnaofornecedores_}, {Qt::Key_F8, rbtodosfornecedores_}};
    for (const auto& [tecla, rb] : teclas) {
        auto* atalho = new QShortcut(QKeySequence(tecla), this);
        // The lambda's context object is rb, so the connection goes away with the button.
        connect(atalho, &QShortcut::activated, rb, [rb] { rb->setChecked(true); });
    }
}

// nome keys porNome_ and becomes the object name "edt" plus nome; a repeated nome would add a
// second form row while porNome_ keeps only the later widget.
QLineEdit* Tfrmfiltro::campo(const QString& nome, const QString& rotulo)
{
    auto* e = new QLineEdit;
    e->setObjectName(QStringLiteral("edt") + nome);
    campos_ << qMakePair(rotulo, e);
    porNome_.insert(nome, e);
    return e;
}

void Tfrmfiltro::buildLayout()
{
    ui::common::capitals(campo(QStringLiteral("nome"), QStringLiteral("Nome/Razão Social")));
    ui::common::capitals(campo(QStringLiteral("fantasia"), QStringLiteral("Nome Fantasia")));
    ui::common::lowerCase(campo(QStringLiteral("contato"), QStringLiteral("Contato")));
    ui::common::lowerCase(campo(QStringLiteral("profissao"), QStringLiteral("Profissão / Atividade")));
    ui::common::capitals(campo(QStringLiteral("bairro"), QStringLiteral("Bairro")));
    ui::common::capitals(campo(QStringLiteral("cidade"), QStringLiteral("Cidade")));
    ui::common::capitals(campo(QStringLiteral("uf"), QStringLiteral("UF")));
    ui::common::lowerCase(campo(QStringLiteral("email"), QStringLiteral("E-mail")));
    ui::common::capitals(campo(QStringLiteral("fone"), QStringLiteral("Telefone")));
    ui::common::capitals(campo(QStringLiteral("obs"), QStringLiteral("Observação")));
    ui::common::capitals(
        campo(QStringLiteral("expressao"), QStringLiteral("Expressão contida em um ou mais campos do cadastro")));

    auto* form = new QFormLayout;
    // Rows appear in the order campo was called in the lines above.
    for (const auto& [rotulo, e] : campos_)
        form->addRow(rotulo, e);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {btaplicar_, btlimpar_, btvoltar_})
        botoes->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(grupo(QStringLiteral("Cadastro de Clientes"), {rbclientes_, rbnaoclientes_, rbtodosclientes_}, this));
    layout->addWidget(grupo(QStringLiteral("Cadastro de Fornecedores"),
                            {rbfornecedores_, rbnaofornecedores_, rbtodosfornecedores_}, this));
    layout->addLayout(botoes);
}

search::PartyFilter Tfrmfiltro::fields() const
{
    // porNome_.value yields nullptr for an unknown name, so every name used here must be one
    // registered in buildLayout.
    const auto t = [this](const char* nome) { return porNome_.value(QLatin1String(nome))->text(); };
    search::PartyFilter f;
    f.nome = t("nome");
    f.fantasia = t("fantasia");
    f.contato = t("contato");
    f.profissao = t("profissao");
    f.bairro = t("bairro");
    f.cidade = t("cidade");
    f.uf = t("uf");
    f.email = t("email");
    f.fone = t("fone");
    f.obs = t("obs");
    f.expressao = t("expressao");
    f.clientes = escolhida(rbclientes_, rbnaoclientes_);
    f.fornecedores = escolhida(rbfornecedores_, rbnaofornecedores_);
    return f;
}

store::sql::Condition Tfrmfiltro::condicao() const
{
    return search::partyFilterCondition(fields());
}

Tfrmfiltro::Resultado Tfrmfiltro::filtra()
{
    // Reset before each run so that a window closed without any button reports Voltou instead of
    // the previous run's result.
    resultado_ = Voltou;
    ui::common::centreOnScreen(this);
    exec();
    return resultado_;
}

void Tfrmfiltro::termina(Resultado r)
{
    resultado_ = r;
    // Only Voltou rejects; Aplicado and Limpo both accept, so callers tell them apart by the
    // returned Resultado, not by exec's value.
    r == Voltou ? reject() : accept();
}

}  // namespace parties
