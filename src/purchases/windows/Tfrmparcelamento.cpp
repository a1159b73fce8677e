/*
 * Shows the total of the marked express purchases and lets the user split it into installments,
 * either all at once from a chosen payment plan or one by one in an editor tab, before "F2 -
 * Finalizar" hands them to billing. The header fields (value, date, document, supplier) feed every
 * step: `total()` reads the value field, `parcelar` rebuilds the whole `ProvisionalList` from the
 * plan, and `novo`, `altera` and `apaga` change single rows of it. Each time the list changes,
 * `recalcula` refreshes the "Parcelado" and "Saldo" fields from it. The `novaparcela` flag links
 * `novo` and `altera` to `showEditor` and `salva`, and the grid clears it whenever it takes the
 * focus back.
 */
#include "purchases/windows/Tfrmparcelamento.h"

#include "purchases/billing/Faturar.h"
#include "purchases/installments/InstallmentEdit.h"
#include "purchases/windows/MainWindowServices.h"
#include "purchases/windows/ProvisionalList.h"
#include "purchases/windows/SupplierChoice.h"
#include "purchases/windows/Tfrmbuscapgto.h"
#include "store/access/Authorization.h"
#include "store/helpers/Dates.h"
#include "store/helpers/Formatting.h"
#include "store/helpers/Text.h"
#include "store/lookups/Lookups.h"
#include "store/session/Tdm.h"
#include "ui/common/DataGrid.h"
#include "ui/common/FieldKeys.h"
#include "ui/common/FieldLeave.h"
#include "ui/common/FieldTyping.h"
#include "ui/common/FormParts.h"
#include "ui/common/Guarded.h"
#include "ui/common/KeyButton.h"
#include "ui/common/Messages.h"
#include "ui/common/WidgetPrompts.h"
#include "ui/common/WithName.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace purchases {

using ui::common::beep;
using ui::common::informacao;
using ui::common::mensagem;
using ui::common::withName;

namespace {

const QString msgFaltaDados = QStringLiteral("Não é possível realizar o parcelamento. Falta dados !");
const QString msgFaltaTitulo = QStringLiteral("Falta informar dados para salvar o título !");
const QString msgSemParcelaAlterar = QStringLiteral("Não existe parcela para alterar !");
const QString msgCadastroNaoEncontrado = QStringLiteral("O cadastro solicitado não foi encontrado !");

QString hoje()
{
    // Today's date in the short format the date fields expect; it replaces any blank or invalid
    // date.
    return QDate::currentDate().toString(store::shortDateFormat);
}

QString valorTexto(const store::Decimal& d)
{
    // Money is shown through the store's formatter and trimmed, so a value typed in any shape
    // comes back in one shape.
    return store::formatavalor(d.toDouble()).trimmed();
}

// A field that does not parse with two decimals reads as the default `Decimal`, the same value the
// "greater than" checks compare against, so bad text counts as no amount.
store::Decimal valorDe(const QLineEdit* e)
{
    return store::Decimal::fromShown(e->text(), 2).value_or(store::Decimal());
}

// A text field that refuses double quotes, capped at `largura` characters when that is non-zero.
QLineEdit* semAspas(const char* nome, int largura = 0)
{
    auto* e = withName(new QLineEdit, nome);
    ui::common::noDoubleQuote(e);
    if (largura)
        e->setMaxLength(largura);
    return e;
}

// A money field, capped at `largura` characters when that is non-zero.
QLineEdit* dinheiro(const char* nome, int largura = 0)
{
    auto* e = withName(new QLineEdit, nome);
    ui::common::money(e, false);
    if (largura)
        e->setMaxLength(largura);
    return e;
}

}  // namespace

Tfrmparcelamento::Tfrmparcelamento(store::Tdm& dm, MainWindowServices& services, const billing::Acerto& acerto,
                                   QString terminal, QWidget* parent)
    : QDialog(parent),
      dm_(dm),
      services_(services),
      compras_(acerto.compras),
      terminal_(std::move(terminal)),
      lista_(new ProvisionalList(this)),
      edtvalor_(dinheiro("edtvalor")),
      edtdata_(withName(ui::common::dateField(), "edtdata")),
      // The titles are the document and "-NN", and a title holds 13 characters.
      edtdocumento_(semAspas("edtdocumento", 10)),
      edtcodigocli_(withName(new QLineEdit, "edtcodigocli")),
      btbuscacli_(withName(ui::common::keyButton(QStringLiteral("...")), "btbuscacli")),
      edtnome_(withName(ui::common::displayOnly(), "edtnome")),
      edtpgto_feito_(withName(ui::common::displayOnly(), "edtpgto_feito")),
      edtsaldo_(withName(ui::common::displayOnly(), "edtsaldo")),
      edtobs_(withName(new QPlainTextEdit, "edtobs")),
      btparcelar_(withName(ui::common::keyButton(QStringLiteral("F3 - Parcelar")), "btparcelar")),
      btok_(withName(ui::common::keyButton(QStringLiteral("F2 - Finalizar")), "btok")),
      btcancelar_(withName(ui::common::keyButton(QStringLiteral("ESC - Cancelar")), "btcancelar")),
      pgcpgto_(withName(new QTabWidget, "pgcpgto")),
      tblparcelas_(withName(new QWidget, "tblparcelas")),
      tbsparcela_(withName(new QWidget, "tbsparcela")),
      dbgridpgto_(withName(new ui::common::DataGrid, "dbgridpgto")),
      btnovaparcela_(withName(ui::common::keyButton(QStringLiteral("INS - Novo")), "btnovaparcela")),
      btalteraparcela_(withName(ui::common::keyButton(QStringLiteral("ENTER - Alterar")), "btalteraparcela")),
      btapagaparcela_(withName(ui::common::keyButton(QStringLiteral("DEL - Apagar")), "btapagaparcela")),
      edtdup_(semAspas("edtdup", 13)),
      edtvenc_(withName(ui::common::dateField(), "edtvenc")),
      edtvlparcela_(dinheiro("edtvlparcela", 10)),
      btsalvaparcela_(withName(ui::common::keyButton(QStringLiteral("&Salvar")), "btsalvaparcela")),
      btvoltaparcela_(withName(ui::common::keyButton(QStringLiteral("ESC - Cancelar")), "btvoltaparcela"))
{
    // Header values come from the `Acerto`; a supplier code of 0 leaves the code field empty, so
    // `finaliza` gets 0 from it as well.
    setWindowTitle(QStringLiteral("Parcelamento da Compra"));
    ui::common::capitals(edtdup_);
    ui::common::digits(edtcodigocli_);
    edtobs_->setReadOnly(true);
    dbgridpgto_->setRowSource(lista_);

    edtobs_->setPlainText(acerto.obs);
    edtvalor_->setText(valorTexto(acerto.total));
    edtdocumento_->setText(acerto.documento);
    edtdata_->setText(acerto.data.toString(store::shortDateFormat));
    edtcodigocli_->setText(acerto.fornecedor ? QString::number(acerto.fornecedor) : QString());
    edtnome_->setText(acerto.nome);

    // The layout needs every widget from the initializer list, and `showList` calls `recalcula`,
    // which reads the list and the value field filled just above.
    buildLayout();
    bindKeys();
    showList();
}

QWidget* Tfrmparcelamento::listPage()
{
    // The list tab: the installments grid with the new, change and delete buttons below it.
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btnovaparcela_, btalteraparcela_, btapagaparcela_})
        botoes->addWidget(b);
    botoes->addStretch();
    auto* l = new QVBoxLayout(tblparcelas_);
    l->addWidget(dbgridpgto_);
    l->addLayout(botoes);
    return tblparcelas_;
}

QWidget* Tfrmparcelamento::editPage()
{
    // The editor tab: three labelled fields in one row, with the fourth grid column taking the
    // leftover width.
    auto* campos = new QGridLayout;
    const QList<std::pair<QString, QLineEdit*>> editor{
        {QStringLiteral("Título"), edtdup_}, {QStringLiteral("Vencimento"), edtvenc_}, {QStringLiteral("Valor R$"), edtvlparcela_}};
    for (int i = 0; i < editor.size(); ++i) {
        campos->addWidget(new QLabel(editor[i].first), 0, i);
        campos->addWidget(editor[i].second, 1, i);
    }
    campos->setColumnStretch(3, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btsalvaparcela_);
    botoes->addWidget(btvoltaparcela_);
    botoes->addStretch();
    auto* l = new QVBoxLayout(tbsparcela_);
    l->addLayout(campos);
    l->addLayout(botoes);
    l->addStretch();
    return tbsparcela_;
}

void Tfrmparcelamento::buildLayout()
{
    auto* campos = new QGridLayout;
    // Each field sits under its label, so logical row r takes grid rows 2r and 2r+1; the supplier
    // line is placed by hand in grid rows 2 and 3 for that reason.
    const auto campo = [campos](int row, int column, const QString& label, QWidget* field) {
        campos->addWidget(new QLabel(label), row * 2, column);
        campos->addWidget(field, row * 2 + 1, column);
    };
    campo(0, 0, QStringLiteral("Valor para parcelar R$"), edtvalor_);
    campo(0, 1, QStringLiteral("Data do Documento"), edtdata_);
    campo(0, 2, QStringLiteral("Documento"), edtdocumento_);
    auto* fornecedor = new QHBoxLayout;
    fornecedor->addWidget(edtcodigocli_);
    fornecedor->addWidget(btbuscacli_);
    fornecedor->addWidget(edtnome_, 1);
    campos->addWidget(new QLabel(QStringLiteral("Fornecedor")), 2, 0);
    campos->addLayout(fornecedor, 3, 0, 1, 3);
    // The totals go in logical row 2, meaning grid rows 4 and 5, below the supplier line.
    campo(2, 0, QStringLiteral("Parcelado R$"), edtpgto_feito_);
    campo(2, 1, QStringLiteral("Saldo R$"), edtsaldo_);

    pgcpgto_->addTab(listPage(), QStringLiteral("&Parcelamento"));
    pgcpgto_->addTab(editPage(), QStringLiteral("&Edição da parcela"));

    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btparcelar_, btok_, btcancelar_})
        botoes->addWidget(b);
    botoes->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::common::heading(QStringLiteral("Parcelamento de valor")));
    layout->addLayout(campos);
    layout->addWidget(edtobs_);
    layout->addWidget(pgcpgto_, 1);
    layout->addLayout(botoes);
    resize(760, 620);
}

void Tfrmparcelamento::bindKeys()
{
    using ui::common::FieldKeys;
    // The header group is given `reject` and the editor group is given `showList`. Leaving any of
    // these fields runs the matching normalisation, so the value and dates are already formatted
    // before any button reads them.
    auto* cabecalho = new FieldKeys(this, [this] { reject(); });
    for (QLineEdit* e : {edtvalor_, edtdata_, edtdocumento_}) {
        cabecalho->add(e);
        ui::common::onLeave(e, [this] { leaveHeader(); });
    }
    // Enter on the supplier code looks up the supplier instead of moving on.
    cabecalho->add(edtcodigocli_).onEnter(edtcodigocli_, [this] { fornecedor(); });
    auto* editor = new FieldKeys(tbsparcela_, [this] { showList(); });
    // The editor fields are added with `NoUpDown` and are also normalised on leave; Enter on the
    // value field saves, which makes Enter in the last field save the installment.
    for (QLineEdit* e : {edtdup_, edtvenc_, edtvlparcela_}) {
        editor->add(e, FieldKeys::Moves::NoUpDown);
        ui::common::onLeave(e, [this] { leaveInstallment(); });
    }
    editor->onEnter(edtvlparcela_, [this] { salva(); });

    // Keys on the grid click the matching buttons. Escape on the grid clicks the cancel button,
    // which closes the whole dialog.
    dbgridpgto_->onKey(Qt::Key_Return, btalteraparcela_);
    dbgridpgto_->onKey(Qt::Key_Insert, btnovaparcela_);
    dbgridpgto_->onKey(Qt::Key_Delete, btapagaparcela_);
    dbgridpgto_->onKey(Qt::Key_Escape, btcancelar_);
    connect(dbgridpgto_, &QAbstractItemView::doubleClicked, btalteraparcela_, &QPushButton::click);
    // Whenever the grid regains the focus the editor falls back to change mode; `salva` depends on
    // this order.
    connect(dbgridpgto_, &ui::common::DataGrid::entered, this, [this] { novaparcela = false; });

    connect(btbuscacli_, &QPushButton::clicked, this, &Tfrmparcelamento::findSupplier);
    connect(btparcelar_, &QPushButton::clicked, this, &Tfrmparcelamento::parcelar);
    connect(btok_, &QPushButton::clicked, this, &Tfrmparcelamento::finaliza);
    connect(btcancelar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnovaparcela_, &QPushButton::clicked, this, &Tfrmparcelamento::novo);
    connect(btalteraparcela_, &QPushButton::clicked, this, &Tfrmparcelamento::altera);
    connect(btapagaparcela_, &QPushButton::clicked, this, &Tfrmparcelamento::apaga);
    connect(btsalvaparcela_, &QPushButton::clicked, this, &Tfrmparcelamento::salva);
    connect(btvoltaparcela_, &QPushButton::clicked, this, &Tfrmparcelamento::showList);
}

void Tfrmparcelamento::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The date must be valid and the totals correct before the user types anything.
    if (!store::datavalida(edtdata_->text()))
        edtdata_->setText(hoje());
    recalcula();
    edtvalor_->selectAll();
    edtvalor_->setFocus();
}

void Tfrmparcelamento::keyPressEvent(QKeyEvent* event)
{
    // F2 finalizes from either tab. F3 in the editor drops the edit and re-splits from the plan.
    // Escape in the editor only goes back to the list; everywhere else it reaches `QDialog`, which
    // rejects.
    const bool naEdicao = pgcpgto_->currentWidget() == tbsparcela_;
    switch (event->key()) {
    case Qt::Key_F2: finaliza(); return;
    case Qt::Key_F3:
        if (naEdicao)
            showList();
        parcelar();
        return;
    case Qt::Key_Escape:
        if (naEdicao) {
            showList();
            return;
        }
        break;
    default: break;
    }
    QDialog::keyPressEvent(event);
}

store::Decimal Tfrmparcelamento::total() const
{
    return valorDe(edtvalor_);
}

void Tfrmparcelamento::recalcula()
{
    // Saldo is what is still to be split and can go negative. For example, a total of 1000 with
    // installments of 400 and 400 gives Parcelado 800 and Saldo 200.
    const store::Decimal soma = billing::parcelado(lista_->parcelas());
    edtpgto_feito_->setText(valorTexto(soma));
    edtsaldo_->setText(valorTexto(total() - soma));
}

void Tfrmparcelamento::showList()
{
    recalcula();
    pgcpgto_->setCurrentWidget(tblparcelas_);
    dbgridpgto_->setFocus();
}

int Tfrmparcelamento::shownRow() const
{
    return dbgridpgto_->currentRow();
}

void Tfrmparcelamento::leaveHeader()
{
    // Writes the value back in the common money format; text that does not parse becomes the
    // default `Decimal`.
    edtvalor_->setText(valorTexto(total()));
    if (!store::datavalida(edtdata_->text()))
        edtdata_->setText(hoje());
}

void Tfrmparcelamento::leaveInstallment()
{
    edtvlparcela_->setText(valorTexto(valorDe(edtvlparcela_)));
    if (!store::datavalida(edtvenc_->text()))
        edtvenc_->setText(hoje());
}

void Tfrmparcelamento::fornecedor()
{
    std::optional<int> codigo;
    // With an empty code the supplier chooser opens; otherwise the typed code is looked up. If
    // neither gives a code, the code field is cleared so no stale code reaches billing.
    ui::common::guarded(this, [&] {
        codigo = edtcodigocli_->text().isEmpty() ? chooseSupplier(dm_, services_, this)
                                                 : store::localizacliente(dm_.banco(), edtcodigocli_->text());
    });
    if (!codigo) {
        beep();
        mensagem(msgCadastroNaoEncontrado, informacao, this);
        edtcodigocli_->clear();
        return;
    }
    edtcodigocli_->setText(QString::number(*codigo));
    // Focus goes on to the document, the next header field to fill.
    ui::common::guarded(this, [&] { edtnome_->setText(store::nomecliente(dm_.banco(), *codigo)); });
    edtdocumento_->setFocus();
}

// The search opens on the supplier shown; going back from it leaves that supplier.
void Tfrmparcelamento::findSupplier()
{
    std::optional<int> codigo;
    ui::common::guarded(this, [&] {
        // A blank or non-numeric code opens the search at 0.
        codigo = chooseSupplier(dm_, services_, this, edtcodigocli_->text().toInt());
        if (codigo) {
            edtcodigocli_->setText(QString::number(*codigo));
            edtnome_->setText(store::nomecliente(dm_.banco(), *codigo));
        }
    });
    if (codigo)
        edtdocumento_->setFocus();
}

void Tfrmparcelamento::parcelar()
{
    // Normalising first means a bad value reads as the default `Decimal` and a bad date as today,
    // so the checks below see what the fields now show.
    leaveHeader();
    if (!(total() > store::Decimal()) || edtdocumento_->text().trimmed().isEmpty() ||
        !store::datavalida(edtdata_->text())) {
        beep();
        mensagem(msgFaltaDados, informacao, this);
        edtvalor_->setFocus();
        return;
    }
    // Closing the plan dialog without a choice leaves the current installments untouched.
    const std::optional<int> plano = Tfrmbuscapgto(dm_.banco(), this).escolhe();
    if (!plano)
        return;
    ui::common::guarded(this, [&] {
        // The plan replaces every installment already in the list, including ones added by hand.
        lista_->setInstallments(splitProvisionally(dm_.banco(), *plano, edtdocumento_->text(),
                                               store::dateFromText(edtdata_->text()), total()));
    });
    showList();
}

void Tfrmparcelamento::novo()
{
    novaparcela = true;
    showEditor();
}

void Tfrmparcelamento::altera()
{
    // A row without a title counts as no installment, which covers an empty grid as well.
    if (lista_->record(shownRow()).value(QStringLiteral("dup")).toString().isEmpty()) {
        beep();
        mensagem(msgSemParcelaAlterar, informacao, this);
        return;
    }
    novaparcela = false;
    showEditor();
}

void Tfrmparcelamento::apaga()
{
    const int row = shownRow();
    if (lista_->record(row).value(QStringLiteral("dup")).toString().isEmpty()) {
        beep();
        mensagem(msgSemParcela, informacao, this);
        return;
    }
    beep();
    // The row is removed only after the user confirms, and the totals are then refreshed.
    if (!mensagem(perguntaApagarParcela, ui::common::pergunta, this))
        return;
    lista_->apaga(row);
    recalcula();
}

void Tfrmparcelamento::showEditor()
{
    if (novaparcela) {
        // A new installment is offered whatever is left of the total, or zero when the list
        // already covers it. For example, a total of 1000 with 1200 already split gives 0.
        const store::Decimal saldo = total() - billing::parcelado(lista_->parcelas());
        // The title follows the "-NN" rule with the number after the current row count, so with
        // two rows the new title ends in 03.
        edtdup_->setText(edtdocumento_->text() + QLatin1Char('-') + store::zeros(lista_->rowCount() + 1, 2));
        edtvenc_->setText(hoje());
        edtvlparcela_->setText(valorTexto(saldo > store::Decimal() ? saldo : store::Decimal()));
    } else {
        // In change mode the fields are filled from the installment at the grid's current row.
        const ProvisionalInstallment& p = lista_->parcelas().at(shownRow());
        edtdup_->setText(p.dup);
        edtvenc_->setText(p.venc.toString(store::shortDateFormat));
        edtvlparcela_->setText(valorTexto(store::Decimal(p.valor)));
    }
    pgcpgto_->setCurrentWidget(tbsparcela_);
    edtdup_->selectAll();
    edtdup_->setFocus();
}

void Tfrmparcelamento::salva()
{
    leaveInstallment();
    const store::Decimal valor = valorDe(edtvlparcela_);
    // A value of zero or less, or a blank title, is refused and the editor stays open.
    if (!(valor > store::Decimal()) || edtdup_->text().trimmed().isEmpty()) {
        beep();
        mensagem(msgFaltaTitulo, informacao, this);
        return;
    }
    // The date was made valid by `leaveInstallment` just above, so `dateFromText` gets a valid
    // date.
    ProvisionalInstallment p{edtdup_->text(), store::dateFromText(edtvenc_->text()), valor.toDouble()};
    // The list taking the focus back clears `novaparcela`.
    const int row = novaparcela ? lista_->rowCount() : shownRow();
    // A new installment is written at the row index equal to the count, one past the last row; a
    // changed one overwrites its own row.
    lista_->grava(row, p);
    showList();
    // The cursor goes back to the row just written.
    dbgridpgto_->goToRow(row);
}

void Tfrmparcelamento::finaliza()
{
    leaveHeader();
    // A code too long for a number is no supplier: refused as missing.
    billing::Faturamento f{compras_,
                           terminal_,
                           store::dateFromText(edtdata_->text()),
                           edtcodigocli_->text().toInt(),
                           edtobs_->toPlainText(),
                           lista_->parcelas()};
    ui::common::WidgetPrompts prompts(this);
    std::optional<qint64> movimento;
    // Billing receives the marked purchases, the terminal, the date, the supplier, the note and
    // the installments. Any access it asks for is checked through the session's authorization. A
    // movement number means the payables were written, and only then does the dialog close as
    // accepted.
    ui::common::guarded(this, [&] {
        movimento = billing::finaliza(dm_.workspace(), prompts,
                                      [this](int acesso) { return services_.authorization.autoriza(acesso, true); }, f);
    });
    if (movimento) {
        accept();
        return;
    }
    // Refused for missing data: back to the total, as the user starts over from there.
    edtvalor_->setFocus();
}

}  // namespace purchases
