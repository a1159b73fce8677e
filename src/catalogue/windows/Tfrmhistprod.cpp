/*
 * Shows a product's movement history in a modal window. The constructor sets up a paged query over
 * the local histprod table. Each show empties that table and fills the header with the product
 * data. recalcula runs the analysis through analisahistorico, from the start date onward. The
 * analysis rows are written to histprod, shown in a grid coloured by operation, drawn in a chart
 * and summed into statistics. While the analysis runs, its progress callback pumps events, so
 * analisando_, cancelado_ and fechaCom_ turn Voltar and closing into a cancel request plus a
 * deferred close. The grid layout is restored from and saved to a file in the working folder.
 */
#include "catalogue/windows/Tfrmhistprod.h"

#include "catalogue/windows/HistoryChart.h"
#include "store/helpers/Formatting.h"
#include "store/session/Tdm.h"
#include "store/sql/Database.h"
#include "ui/common/DataGrid.h"
#include "ui/common/FieldKeys.h"
#include "ui/common/FieldLeave.h"
#include "ui/common/FormParts.h"
#include "ui/common/Guarded.h"
#include "ui/common/KeyButton.h"
#include "ui/common/PagedQueryModel.h"
#include "ui/common/Placement.h"
#include "ui/common/WithName.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace catalogue {

using ui::common::GridColumn;
using ui::common::withName;

namespace {

// The constructor restores the grid layout from this file in the working folder, and done saves it
// there.
const QString layoutHistorico = QStringLiteral("gridhistprodcad.cnf");
// Default look-back: the start date falls this many days before today when the window opens or an
// entered date is invalid.
constexpr int diasAnalise = 180;
// Id of the "F8 - Tudo" radio button and the last index of the F-key table in bindKeys; any other
// id i filters on tipo_operacao i+1.
constexpr int itemTudo = 5;

QList<GridColumn> colunasHistorico()
{
    // The first column is computed from tipo_operacao rather than read. Because it carries a texto
    // function, the constructor leaves it out of the SELECT.
    const auto operacao = [](const QSqlRecord& row, int) {
        return operationDescription(Operacao(row.value(QStringLiteral("tipo_operacao")).toInt()));
    };
    return {{QStringLiteral("descricao_operacao"), QStringLiteral("Tipo de operação"), 100, operacao},
            {QStringLiteral("data"), QStringLiteral("Data"), 80},
            {QStringLiteral("hora"), QStringLiteral("Hora"), 70},
            {QStringLiteral("cliente"), QStringLiteral("Código"), 60},
            {QStringLiteral("nome_cliente"), QStringLiteral("Nome Cliente / Fornecedor"), 220},
            {QStringLiteral("qtde_compra"), QStringLiteral("Compras"), 70},
            {QStringLiteral("qtde_venda"), QStringLiteral("Vendas"), 70},
            {QStringLiteral("qtde_devolucao"), QStringLiteral("Decolução"), 70},
            {QStringLiteral("qtde_perdas"), QStringLiteral("Perdas"), 70},
            {QStringLiteral("qtde_inventario"), QStringLiteral("Inventário"), 70},
            {QStringLiteral("custo"), QStringLiteral("Custo R$"), 80},
            {QStringLiteral("venda"), QStringLiteral("Vl.Venda R$"), 80},
            {QStringLiteral("desconto"), QStringLiteral("Desconto %"), 70},
            {QStringLiteral("vl_desconto"), QStringLiteral("Desconto R$"), 80},
            {QStringLiteral("liquido"), QStringLiteral("Vl. Líq. R$"), 80},
            {QStringLiteral("total_bruto"), QStringLiteral("Total Bruto R$"), 90},
            {QStringLiteral("total_liquido"), QStringLiteral("Total Líquido R$"), 90},
            {QStringLiteral("documento"), QStringLiteral("Documento"), 90},
            {QStringLiteral("numero_venda"), QStringLiteral("Venda Nr."), 70},
            {QStringLiteral("numero_compra"), QStringLiteral("Compra Nr."), 70},
            {QStringLiteral("numero_devolucao"), QStringLiteral("Devolução Nr."), 70},
            {QStringLiteral("numero_perda"), QStringLiteral("Perda Nr."), 70},
            {QStringLiteral("numero_inventario"), QStringLiteral("Inventário Nro."), 70},
            {QStringLiteral("codigo_atendente"), QStringLiteral("Atendente"), 70},
            {QStringLiteral("nome_atendente"), QStringLiteral("Nome do Atendente"), 150},
            {QStringLiteral("codigo_vendedor"), QStringLiteral("Vendedor"), 70},
            {QStringLiteral("nome_vendedor"), QStringLiteral("Nome do Vendedor"), 150},
            {QStringLiteral("codigo_operador"), QStringLiteral("Operador"), 70},
            {QStringLiteral("nome_operador"), QStringLiteral("Nome do operador"), 150},
            {QStringLiteral("data_entrega"), QStringLiteral("Dt.Entrega"), 80},
            {QStringLiteral("data_lcto"), QStringLiteral("Dt.Lcto"), 80},
            {QStringLiteral("qtde_estoque"), QStringLiteral("Estoque Anterior"), 80},
            {QStringLiteral("obs"), QStringLiteral("obs"), 150},
            {QStringLiteral("ref"), QStringLiteral("Referência"), 100},
            {QStringLiteral("descricao"), QStringLiteral("Descrição do Produto"), 250}};
}

// Sales keep the grid's own colour.
QColor corDe(Operacao tipo)
{
    switch (tipo) {
    case Operacao::Compra:
        return QColor(192, 220, 192);
    case Operacao::Devolucao:
        return QColor(Qt::yellow);
    case Operacao::Perda:
        return QColor(Qt::red);
    case Operacao::Inventario:
        return QColor(166, 202, 240);
    case Operacao::Venda:
        break;
    }
    // Venda gives an invalid QColor, which legenda treats as "keep the default background".
    return {};
}

QColor corDaOperacao(const QSqlRecord& row)
{
    return corDe(Operacao(row.value(QStringLiteral("tipo_operacao")).toInt()));
}

QRadioButton* opcao(QButtonGroup* grupo, QLayout* layout, int id, const QString& caption)
{
    auto* botao = new QRadioButton(caption);
    // The id given here is what idClicked and checkedId report.
    grupo->addButton(botao, id);
    layout->addWidget(botao);
    return botao;
}

QLabel* legenda(const QString& texto, const QColor& cor)
{
    auto* label = new QLabel(texto);
    // Auto-fill makes the label paint its Window colour; with an invalid colour the palette is
    // untouched, which matches the uncoloured sales rows.
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignCenter);
    if (cor.isValid()) {
        QPalette p = label->palette();
        p.setColor(QPalette::Window, cor);
        label->setPalette(p);
    }
    return label;
}

}  // namespace

Tfrmhistprod::Tfrmhistprod(store::Tdm& dm, int codigo, QWidget* parent)
    : QDialog(parent),
      dm_(dm),
      codigo_(codigo),
      histprod_(new ui::common::PagedQueryModel(dm.dblocal(), QStringLiteral("histprod"), colunasHistorico(), this)),
      dbgridhist_(withName(new ui::common::DataGrid, "dbgridhist")),
      grafico_(withName(new HistoryChart, "grafico")),
      edtdti_(withName(new QLineEdit, "edtdti")),
      rghistorico_(new QButtonGroup(this)),
      rgtipo_(new QButtonGroup(this)),
      progresso_(withName(new QProgressBar, "progresso")),
      status_(withName(new QLabel(QStringLiteral("* * *")), "status")),
      btcalcular_(withName(new QPushButton(QStringLiteral("&Recalcular")), "btcalcular")),
      btvolta_(withName(ui::common::keyButton(QStringLiteral("ESC - Voltar")), "btvolta"))
{
    setWindowTitle(QStringLiteral("Histórico de Produtos"));
    setModal(true);
    // Only columns without a texto function are stored fields. tipo_operacao is appended because
    // the row colours and the computed first column both read it.
    QStringList campos;
    for (const GridColumn& c : colunasHistorico())
        if (c.texto == nullptr)
            campos << c.field;
    histprod_->setQuery(campos.join(QLatin1Char(',')) + QStringLiteral(",tipo_operacao"), QStringLiteral("histprod"),
                        {}, QStringLiteral("data,hora"));
    histprod_->rowBackground = corDaOperacao;
    // The selected cell stands out from the kind colours: caption colour, white text.
    QPalette selecao = dbgridhist_->palette();
    selecao.setColor(QPalette::Highlight, selecao.color(QPalette::Active, QPalette::Highlight));
    // Copying the active highlight into the Inactive group keeps the selection visible after focus
    // moves to the date field.
    selecao.setColor(QPalette::Inactive, QPalette::Highlight, selecao.color(QPalette::Active, QPalette::Highlight));
    selecao.setColor(QPalette::HighlightedText, Qt::white);
    selecao.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
    dbgridhist_->setPalette(selecao);
    dbgridhist_->setRowSource(histprod_);
    dbgridhist_->restoreLayout(QDir(dm_.workingFolder()).filePath(layoutHistorico));
    // The mask keeps the slashes in place; a partly typed date fails QDate::fromString in inicio
    // and so counts as invalid.
    edtdti_->setInputMask(QStringLiteral("99/99/9999"));
    buildLayout();
    bindKeys();
}

Tfrmhistprod::Tfrmhistprod(store::Tdm& dm, const HistoryHeading& produto, QWidget* parent)
    : Tfrmhistprod(dm, produto.codigo, parent)
{
    // A supplied heading stops showHeader from querying the products table.
    cabecalho_ = produto;
}

Tfrmhistprod::~Tfrmhistprod() = default;

QWidget* Tfrmhistprod::buildHeader()
{
    auto* header = new QWidget;
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    int column = 0;
    // column is captured by reference, so each field takes the next grid column and the date edit
    // lands after the five fields. campos_ keys are the object names that showHeader and
    // showStatistics look up.
    const auto campo = [&](const char* name, const QString& label, int stretch) {
        QLineEdit* edit = withName(ui::common::displayOnly(), name);
        campos_.insert(QString::fromLatin1(name), edit);
        grid->addWidget(new QLabel(label), 0, column);
        grid->addWidget(edit, 1, column);
        grid->setColumnStretch(column++, stretch);
    };
    campo("edtcodigo", QStringLiteral("Código"), 1);
    campo("edtref", QStringLiteral("Referência"), 2);
    campo("edtdescricao", QStringLiteral("Descrição"), 6);
    campo("edtun", QStringLiteral("UN"), 1);
    campo("edtmarca", QStringLiteral("Marca / Fábrica"), 3);
    grid->addWidget(new QLabel(QStringLiteral("F10 - Início da análise")), 0, column);
    grid->addWidget(edtdti_, 1, column);
    return header;
}

QWidget* Tfrmhistprod::buildResults()
{
    auto* results = new QWidget;
    auto* grid = new QGridLayout(results);
    grid->setContentsMargins(0, 0, 0, 0);
    int column = 0;
    const auto campo = [&](const char* name, const QString& label) {
        QLineEdit* edit = withName(ui::common::displayOnly(), name);
        edit->setAlignment(Qt::AlignRight);
        campos_.insert(QString::fromLatin1(name), edit);
        grid->addWidget(new QLabel(label), 0, column);
        grid->addWidget(edit, 1, column++);
    };
    campo("edtestoque", QStringLiteral("Estoque"));
    campo("edtcusto", QStringLiteral("Custo R$"));
    campo("edtvenda", QStringLiteral("Venda R$"));
    campo("edtqtdecompra", QStringLiteral("Qtd. Compra"));
    campo("edtqtde_venda_total", QStringLiteral("Qtd. Vendida"));
    campo("edtqtde_dias", QStringLiteral("Período de dias"));
    campo("edtmedia_diaria", QStringLiteral("Média diária"));
    campo("edtmedia_mes", QStringLiteral("Média mensal"));
    campo("edtestoque_dias", QStringLiteral("Tempo de autonomia do estoque para este ítem"));
    return results;
}

void Tfrmhistprod::buildLayout()
{
    auto* historico = withName(new QGroupBox(QStringLiteral("Tipo de histórico")), "rghistorico");
    auto* historicoLayout = new QHBoxLayout(historico);
    opcao(rghistorico_, historicoLayout, int(HistoryKind::Similares), QStringLiteral("Similares"));
    opcao(rghistorico_, historicoLayout, int(HistoryKind::Composicao), QStringLiteral("Composição"));
    // The ids come from HistoryKind, and analisa casts checkedId back to it.
    opcao(rghistorico_, historicoLayout, int(HistoryKind::Individual), QStringLiteral("Individual"))->setChecked(true);

    auto* tipo = withName(new QGroupBox(QStringLiteral("Operação")), "rgtipo");
    auto* tipoLayout = new QHBoxLayout(tipo);
    const QStringList operacoes{QStringLiteral("F2 - Vendas"), QStringLiteral("F3 - Compras"),
                                QStringLiteral("F5 - Devoluções"), QStringLiteral("F6 - Perdas"),
                                QStringLiteral("F7 - Inventário"), QStringLiteral("F8 - Tudo")};
    for (int i = 0; i < operacoes.size(); ++i)
        opcao(rgtipo_, tipoLayout, i, operacoes[i])->setFocusPolicy(Qt::NoFocus);
    rgtipo_->button(itemTudo)->setChecked(true);
    for (QAbstractButton* b : rghistorico_->buttons())
        b->setFocusPolicy(Qt::NoFocus);

    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(historico);
    opcoes->addWidget(tipo, 1);
    opcoes->addWidget(btcalcular_);

    auto* legendas = new QHBoxLayout;
    legendas->addWidget(legenda(QStringLiteral("Vendas"), {}));
    legendas->addWidget(legenda(QStringLiteral("Compras"), corDe(Operacao::Compra)));
    legendas->addWidget(legenda(QStringLiteral("Devoluções"), corDe(Operacao::Devolucao)));
    legendas->addWidget(legenda(QStringLiteral("Perdas"), corDe(Operacao::Perda)));
    legendas->addWidget(legenda(QStringLiteral("Inventário"), corDe(Operacao::Inventario)));
    legendas->addStretch();
    legendas->addWidget(status_, 1);
    legendas->addWidget(progresso_, 1);

    auto* divisao = new QSplitter(Qt::Horizontal);
    divisao->addWidget(dbgridhist_);
    divisao->addWidget(grafico_);
    divisao->setStretchFactor(0, 3);
    divisao->setStretchFactor(1, 2);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(buildResults(), 1);
    botoes->addWidget(btvolta_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::common::heading(QStringLiteral("Histórico do Produto")));
    layout->addWidget(buildHeader());
    layout->addLayout(opcoes);
    layout->addLayout(legendas);
    layout->addWidget(divisao, 1);
    layout->addLayout(botoes);
    resize(1200, 700);
}

void Tfrmhistprod::bindKeys()
{
    connect(btcalcular_, &QPushButton::clicked, this, &Tfrmhistprod::recalcula);
    connect(btvolta_, &QPushButton::clicked, this, &Tfrmhistprod::volta);
    connect(rgtipo_, &QButtonGroup::idClicked, this, &Tfrmhistprod::chooseOperation);

    dbgridhist_->onKey(Qt::Key_Escape, btvolta_);
    dbgridhist_->onKey(Qt::Key_F10, [this] { edtdti_->setFocus(); });
    const int teclas[] = {Qt::Key_F2, Qt::Key_F3, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8};
    // Entry item of teclas drives radio item: F2 gives 0, up to F8, which gives itemTudo.
    for (int item = 0; item <= itemTudo; ++item)
        dbgridhist_->onKey(teclas[item], [this, item] {
            // setChecked does not emit idClicked, so chooseOperation is called directly.
            rgtipo_->button(item)->setChecked(true);
            chooseOperation(item);
        });

    // The FieldKeys callback sends focus back to the grid; Enter in the date field starts a
    // recalculation.
    auto* teclasData = new ui::common::FieldKeys(this, [this] { dbgridhist_->setFocus(); });
    teclasData->add(edtdti_, ui::common::FieldKeys::Moves::NoUpDown).onEnter(edtdti_, [this] { recalcula(); });
    // Leaving the date field with an unparseable date restores the default start.
    ui::common::onLeave(edtdti_, [this] { validateStart(); });
}

void Tfrmhistprod::mostra()
{
    exec();
}

void Tfrmhistprod::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // There is no first-show flag here: every show centres the window and reruns abre, which
    // discards any earlier analysis.
    ui::common::centreOnScreen(this);
    ui::common::guarded(this, [this] { abre(); });
    edtdti_->setFocus();
}

void Tfrmhistprod::abre()
{
    // Sets the start to today minus diasAnalise, in the dd/MM/yyyy form the input mask expects.
    edtdti_->setText(QDate::currentDate().addDays(-diasAnalise).toString(QStringLiteral("dd/MM/yyyy")));
    // Empties the local table, so the grid shows nothing until an analysis writes rows.
    dm_.dblocal().exec(QStringLiteral("delete from histprod"));
    histprod_->refresh();
    showHeader();
}

void Tfrmhistprod::showHeader()
{
    // The product is read at most once. If no row matches, only codigo is filled, and estoque
    // keeps its default because this query does not select it.
    if (!cabecalho_) {
        QSqlQuery q = dm_.banco().exec(
            QStringLiteral("select ref,descricao,un,marca,custo,venda from produtos where codigo=?"), {codigo_});
        HistoryHeading lido;
        lido.codigo = codigo_;
        if (dm_.banco().next(q)) {
            lido.ref = q.value(0).toString();
            lido.descricao = q.value(1).toString();
            lido.un = q.value(2).toString();
            lido.marca = q.value(3).toString();
            lido.custo = store::formatavalor(q.value(4).toDouble()).trimmed();
            lido.venda = store::formatavalor(q.value(5).toDouble()).trimmed();
        }
        cabecalho_ = lido;
    }
    const HistoryHeading& h = *cabecalho_;
    const std::pair<const char*, QString> campos[] = {
        {"edtcodigo", QString::number(codigo_)}, {"edtref", h.ref}, {"edtdescricao", h.descricao},
        {"edtun", h.un}, {"edtmarca", h.marca}, {"edtcusto", h.custo}, {"edtvenda", h.venda},
        {"edtestoque", h.estoque}};
    // Every name here was inserted by buildHeader or buildResults, which run from the constructor
    // before any show.
    for (const auto& [name, texto] : campos)
        campos_[QString::fromLatin1(name)]->setText(texto);
}

QDate Tfrmhistprod::inicio() const
{
    return QDate::fromString(edtdti_->text(), QStringLiteral("dd/MM/yyyy"));
}

void Tfrmhistprod::validateStart()
{
    if (!inicio().isValid())
        edtdti_->setText(QDate::currentDate().addDays(-diasAnalise).toString(QStringLiteral("dd/MM/yyyy")));
}

// progresso calls processEvents, so the button or Enter in the date field can reach this function
// again while analisa is still running.
void Tfrmhistprod::recalcula()
{
    // Keys and clicks are served while the movements are read: never a second analysis.
    if (analisando_)
        return;
    validateStart();
    analisando_ = true;
    cancelado_ = false;
    btcalcular_->setEnabled(false);
    ui::common::guarded(this, [this] { analisa(inicio()); });
    analisando_ = false;
    btcalcular_->setEnabled(true);
    progresso_->reset();
    // done was called during the analysis and stored its result. Calling it now that analisando_
    // is false saves the layout and closes.
    if (fechaCom_) {
        done(*fechaCom_);
        return;
    }
    dbgridhist_->setFocus();
}

void Tfrmhistprod::analisa(const QDate& desde)
{
    const auto kind = HistoryKind(rghistorico_->checkedId());
    const std::optional<HistoryAnalysis> analise = analisahistorico(
        dm_.banco(), codigo_, kind, desde,
        [this](const QString& status, int feitos, int total) { return progresso(status, feitos, total); });
    // No analysis result: the status shows the interruption only if cancelado_ was set, and the
    // grid and statistics keep their previous contents.
    if (!analise) {
        status_->setText(cancelado_ ? QStringLiteral("Análise interrompida") : QStringLiteral("* * *"));
        return;
    }
    writeHistprod(dm_.dblocal(), analise->rows);
    // New rows always appear under "Tudo", filtered to dates from desde, with the first row
    // selected.
    rgtipo_->button(itemTudo)->setChecked(true);
    histprod_->setWhere({QStringLiteral("data>=?"), {desde}});
    histprod_->refresh();
    dbgridhist_->goToRow(0);
    const QDate hoje = QDate::currentDate();
    showStatistics(estatisticas(analise->rows, desde, analise->estoque, hoje), analise->estoque, analise->custo,
                       analise->venda);
    grafico_->mostra(analise->rows, desde, hoje, analise->estoque);
    status_->setText(QStringLiteral("* * *"));
}

bool Tfrmhistprod::progresso(const QString& status, int feitos, int total)
{
    status_->setText(status);
    // A total of 0 becomes a maximum of 1 and the value is capped there, e.g. feitos 3 and total 0
    // give value 1 of 1.
    progresso_->setMaximum(qMax(total, 1));
    progresso_->setValue(qMin(feitos, qMax(total, 1)));
    // Pumping events lets Escape, Voltar or a close reach volta or done, which set cancelado_;
    // once it is set, this returns false.
    QApplication::processEvents();
    return !cancelado_;
}

void Tfrmhistprod::showStatistics(const HistoryStatistics& e, double estoque, double custo, double venda)
{
    const auto mostra = [this](const char* name, double value) {
        campos_[QString::fromLatin1(name)]->setText(store::formatavalor(value).trimmed());
    };
    mostra("edtestoque", estoque);
    mostra("edtcusto", custo);
    mostra("edtvenda", venda);
    mostra("edtqtdecompra", e.qtdeCompra);
    mostra("edtqtde_venda_total", e.qtdeVendida);
    mostra("edtqtde_dias", e.dias);
    mostra("edtmedia_diaria", e.mediaDiaria);
    mostra("edtmedia_mes", e.mediaMensal);
    mostra("edtestoque_dias", e.autonomia);
}

void Tfrmhistprod::chooseOperation(int item)
{
    // Older movements than the start date show again: only sales were read by date.
    if (item == itemTudo)
        histprod_->setWhere({});
    else
        histprod_->setWhere({QStringLiteral("tipo_operacao=?"), {item + 1}});
    ui::common::guarded(this, [this] {
        histprod_->refresh();
        dbgridhist_->goToRow(0);
    });
    dbgridhist_->setFocus();
}

void Tfrmhistprod::volta()
{
    // During an analysis, Voltar only asks it to stop, and the window stays open.
    if (analisando_) {
        cancelado_ = true;
        return;
    }
    reject();
}

// reject, accept and closing all arrive here. During an analysis the result is only recorded, and
// recalcula completes the close afterwards.
void Tfrmhistprod::done(int result)
{
    if (analisando_) {
        cancelado_ = true;
        fechaCom_ = result;
        return;
    }
    // The layout is saved on each real close, whatever the result.
    dbgridhist_->saveLayout(QDir(dm_.workingFolder()).filePath(layoutHistorico));
    QDialog::done(result);
}

}  // namespace catalogue
