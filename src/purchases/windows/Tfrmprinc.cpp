/*
 * Main window for purchase invoices: a grid of purchases on top and, under a splitter, the
 * selected purchase's items and its payments. A window event queues `formActivate`. Until someone
 * signs in it runs `firstActivationOf`, which checks the file server, signs the user in, loads the
 * list and restores the saved layouts, and closes the window when any step fails. Once signed in,
 * each activation shows cancellation warnings and imports a pending startup invoice. Purchase and
 * item buttons swap enabled states with the grid that has focus. Actions that change data run
 * through `executa`, which reloads the list and keeps the cursor rows by position.
 */
#include "purchases/windows/Tfrmprinc.h"

#include "catalogue/windows/Tfrmhistprod.h"
#include "labels/windows/Tfrmetiquetadora.h"

#include "intake/registration/CadastraProduto.h"
#include "parties/services/ServiceDirectory.h"
#include "purchases/association/Associa.h"
#include "purchases/common/OperationLog.h"
#include "purchases/lists/PurchaseLists.h"
#include "purchases/posting/Baixar.h"
#include "purchases/reversal/ApagaCompra.h"
#include "purchases/windows/InstallmentsPage.h"
#include "purchases/windows/ItemWindows.h"
#include "purchases/lists/NotasCanceladas.h"
#include "purchases/lists/PurchaseLists.h"
#include "purchases/windows/PurchaseGrids.h"
#include "purchases/windows/SignatureLabel.h"
#include "purchases/windows/TFrmcompras.h"
#include "purchases/windows/Tfrm_obs.h"
#include "purchases/windows/Tfrmcompraex.h"
#include "reports/windows/ConsultaSefaz.h"
#include "reports/windows/DanfeWindow.h"
#include "reports/windows/PurchaseReports.h"
#include "reports/windows/SalvaXml.h"
#include "store/access/Authorization.h"
#include "store/helpers/Memory.h"
#include "store/helpers/SystemInfo.h"
#include "store/local/PathSettings.h"
#include "store/session/Tdm.h"
#include "store/sql/StoreError.h"
#include "ui/common/DataGrid.h"
#include "ui/common/FileChoice.h"
#include "ui/common/Guarded.h"
#include "ui/common/KeyButton.h"
#include "ui/common/Messages.h"
#include "ui/common/PagedQueryModel.h"
#include "ui/common/SplitterLayout.h"
#include "ui/common/Tfrmaviso.h"
#include "ui/common/WidgetPrompts.h"
#include "ui/common/WithName.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace purchases {

using ui::common::beep;
using ui::common::guarded;
using ui::common::informacao;
using ui::common::mensagem;
using ui::common::noProductForHistory;

namespace {
// Layout files for the two grids and the splitter; they are kept in the working folder.
const QString layoutCompras = QStringLiteral("gridnf.cnf");
const QString layoutItens = QStringLiteral("griddetalhesprodnf.cnf");
const QString layoutDivisor = QStringLiteral("divisaocompra.cnf");
// An invoice file in the working folder with this name is imported on activation and then deleted.
const QString arquivoInicial = QStringLiteral("compra_ini.xml");
// Milliseconds between calls to `store::liberamemoria`.
constexpr int intervaloMemoria = 5000;

bool semProduto(const QSqlRecord& item)
{
    // An item with no `codigo` is not linked to any product yet, and an empty record means no item
    // row is selected; both count as having no product.
    return item.isEmpty() || item.value(QStringLiteral("codigo")).isNull();
}

void habilita(const QList<QPushButton*>& buttons, bool enabled)
{
    for (QPushButton* b : buttons)
        b->setEnabled(enabled);
}
}  // namespace

Tfrmprinc::Tfrmprinc(store::Tdm& dm, MainWindowServices services, QWidget* parent)
    : QMainWindow(parent),
      dm_(dm),
      services_(std::move(services)),
      compras_(grids::compras(dm.banco(), this)),
      itens_(grids::itens(dm.banco(), this)),
      dbgridcompra_(new ui::common::DataGrid),
      dbgriddetalhesprodnf_(new ui::common::DataGrid),
      pgcdetalhes_(new QTabWidget),
      divisor_(new QSplitter(Qt::Vertical)),
      tabSheet1_(new QWidget),
      pagamentosPage_(new QWidget),
      pagamentos_(new InstallmentsPage(dm)),
      frm_obs_(new Tfrm_obs(services_.acesso, this)),
      timer_(new QTimer(this)),
      lblassinatura_(new SignatureLabel)
{
    setWindowTitle(QStringLiteral("Talvora"));
    // Both grids read straight from the paged models, so refreshing a model refreshes its grid.
    dbgridcompra_->setRowSource(compras_);
    dbgriddetalhesprodnf_->setRowSource(itens_);
    buildButtons();
    buildLayout();
    bindKeys();
    // Every button starts disabled; only a successful sign-in enables any of them.
    habilita(todos_, false);
    pgcdetalhes_->setCurrentIndex(0);

    connect(timer_, &QTimer::timeout, this, [] { store::liberamemoria(); });
    timer_->start(intervaloMemoria);
}

Tfrmprinc::~Tfrmprinc() = default;

void Tfrmprinc::buildButtons()
{
    const auto button = [this](const char* name, const QString& caption, void (Tfrmprinc::*handler)()) {
        QPushButton* b = ui::common::withName(ui::common::keyButton(caption, this), name);
        if (handler)
            connect(b, &QPushButton::clicked, this, handler);
        todos_ << b;
        return b;
    };
    btnova_ = button("btnova", QStringLiteral("INS - Novo"), &Tfrmprinc::novo);
    btapaga_ = button("btapaga", QStringLiteral("DEL - Apagar"), &Tfrmprinc::apagar);
    btbaixar_ = button("btbaixar", QStringLiteral("F6 - Baixar compra"), &Tfrmprinc::baixar);
    btbaixados_ = button("btbaixados", QStringLiteral("F10 - Compras baixadas"), &Tfrmprinc::postedPurchasesList);
    btexpressa_ = button("btexpressa", QStringLiteral("F5 - Compra expressa"), nullptr);
    btdanfe_ = button("btdanfe", QStringLiteral("A - Imprimir DANFE"), nullptr);
    btsalvaxml_ = button("btsalvaxml", QStringLiteral("K - Salvar XML da NFe"), nullptr);
    // The receiving slip, to count the goods against the invoice before posting.
    btconferencia_ = button("btconferencia", QStringLiteral("C - Conferência"), nullptr);
    // DANFE, XML and the receiving slip all act on the purchase under the cursor, with errors
    // caught by `guarded`.
    connect(btconferencia_, &QPushButton::clicked, this,
            [this] { guarded(this, [this] { reports::printReceivingSlip(dm_, currentNumber(), this); }); });
    btn_nvcompraex_ = button("btn_nvcompraex", QStringLiteral("Nova Compra expressa"), nullptr);
    // F5 may edit the selected express purchase, while "Nova Compra expressa" always starts a new
    // one.
    connect(btexpressa_, &QPushButton::clicked, this, [this] { expressPurchase(false); });
    connect(btn_nvcompraex_, &QPushButton::clicked, this, [this] { expressPurchase(true); });
    connect(btdanfe_, &QPushButton::clicked, this,
            [this] { guarded(this, [this] { reports::imprimedanfe(dm_, currentNumber(), this); }); });
    connect(btsalvaxml_, &QPushButton::clicked, this,
            [this] { guarded(this, [this] { reports::salvaxml(dm_, currentNumber(), this); }); });

    btassociar_prod_ = button("btassociar_prod", QStringLiteral("F7 - Associar"), &Tfrmprinc::associar);
    btdesassociar_prod_ = button("btdesassociar_prod", QStringLiteral("F3 - Desassociar"), &Tfrmprinc::desassociar);
    bthistoricoprod_ = button("bthistoricoprod", QStringLiteral("Histórico"), &Tfrmprinc::historico);
    btajuste_ = button("btajuste", QStringLiteral("ENTER - Ajustar valores"), &Tfrmprinc::ajustar);
    btetiqueta_ = button("btetiqueta", QStringLiteral("Etiqueta de produto"), &Tfrmprinc::etiqueta);
    SpeedButton1_ = button("SpeedButton1", QStringLiteral("Etiqueta de todos produtos"), &Tfrmprinc::labelAll);
    SpeedButton1_->setToolTip(QStringLiteral("Imprime etiquetas de todos os produtos da compra"));

    btn_abre_DFe_ = button("btn_abre_DFe", QStringLiteral("Consulta NFes da Sefaz"), nullptr);
    btn_obs_ = button("btn_obs", QStringLiteral("Observação"), &Tfrmprinc::observacao);
    // The companion program takes over: this one ends once it has started.
    connect(btn_abre_DFe_, &QPushButton::clicked, this, [this] {
        if (reports::queryNfesAtSefaz(dm_.workingFolder(), this))
            close();
    });

    // These two sets are switched by grid focus. The Sefaz, note and new-express buttons are in
    // neither set, so once sign-in enables them they stay enabled.
    botoesCompra_ = {btnova_, btapaga_, btbaixar_, btbaixados_, btsalvaxml_, btdanfe_, btexpressa_, btconferencia_};
    botoesItem_ = {btajuste_, btdesassociar_prod_, btassociar_prod_, bthistoricoprod_, btetiqueta_, SpeedButton1_};
}

void Tfrmprinc::buildLayout()
{
    auto* topo = new QHBoxLayout;
    topo->setSpacing(3);
    for (QPushButton* b : {btnova_, btapaga_, btbaixar_, btbaixados_, btexpressa_, btdanfe_, btsalvaxml_,
                           btconferencia_, btn_nvcompraex_})
        topo->addWidget(b);
    topo->addStretch();

    auto* botoesItens = new QHBoxLayout;
    botoesItens->setSpacing(3);
    for (QPushButton* b :
         {btassociar_prod_, btdesassociar_prod_, bthistoricoprod_, btajuste_, btetiqueta_, SpeedButton1_})
        botoesItens->addWidget(b);
    botoesItens->addStretch();
    auto* itensLayout = new QVBoxLayout(tabSheet1_);
    itensLayout->setContentsMargins(3, 3, 3, 3);
    itensLayout->setSpacing(3);
    itensLayout->addLayout(botoesItens);
    itensLayout->addWidget(dbgriddetalhesprodnf_);

    auto* pagamentosLayout = new QVBoxLayout(pagamentosPage_);
    pagamentosLayout->setContentsMargins(3, 3, 3, 3);
    pagamentosLayout->addWidget(pagamentos_);

    pgcdetalhes_->addTab(tabSheet1_, QStringLiteral("Produtos do documento de compra"));
    pgcdetalhes_->addTab(pagamentosPage_, QStringLiteral("Pagamentos"));

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(btn_abre_DFe_);
    rodape->addWidget(btn_obs_);
    rodape->addSpacing(12);
    rodape->addWidget(lblassinatura_);
    rodape->addStretch();

    // The user shares the height between the purchases and the pages below them.
    dbgridcompra_->setObjectName(QStringLiteral("dbgridcompra"));
    dbgriddetalhesprodnf_->setObjectName(QStringLiteral("dbgriddetalhesprodnf"));
    pgcdetalhes_->setObjectName(QStringLiteral("pgcdetalhes"));
    tabSheet1_->setObjectName(QStringLiteral("TabSheet1"));
    pagamentosPage_->setObjectName(QStringLiteral("TabSheet7"));
    pagamentos_->setObjectName(QStringLiteral("pagamentos"));
    divisor_->setObjectName(QStringLiteral("divisor"));
    divisor_->addWidget(dbgridcompra_);
    divisor_->addWidget(pgcdetalhes_);
    divisor_->setChildrenCollapsible(false);
    // The splitter starts at a 2:3 height split between the purchase grid and the pages below.
    divisor_->setStretchFactor(0, 2);
    divisor_->setStretchFactor(1, 3);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addLayout(topo);
    layout->addWidget(divisor_, 1);
    layout->addLayout(rodape);
    setCentralWidget(central);
    resize(1280, 720);

    // Tab goes from each grid to the buttons that act on it and no key presses.
    QWidget::setTabOrder(dbgridcompra_, btn_nvcompraex_);
    QWidget::setTabOrder(btn_nvcompraex_, btn_abre_DFe_);
    QWidget::setTabOrder(btn_abre_DFe_, btn_obs_);
    QWidget::setTabOrder(dbgriddetalhesprodnf_, bthistoricoprod_);
    QWidget::setTabOrder(bthistoricoprod_, btetiqueta_);
    QWidget::setTabOrder(btetiqueta_, SpeedButton1_);
}

void Tfrmprinc::bindKeys()
{
    ui::common::DataGrid* compras = dbgridcompra_;
    // Enter on a purchase moves to its items.
    compras->onKey(Qt::Key_Return, [this] {
        pgcdetalhes_->setCurrentWidget(tabSheet1_);
        dbgriddetalhesprodnf_->setFocus();
    });
    compras->onKey(Qt::Key_Insert, btnova_);
    compras->onKey(Qt::Key_Delete, btapaga_);
    compras->onKey(Qt::Key_F5, btexpressa_);
    compras->onKey(Qt::Key_F6, btbaixar_);
    // F9 jumps to the payments page with the focus on its installments.
    compras->onKey(Qt::Key_F9, [this] {
        pgcdetalhes_->setCurrentWidget(pagamentosPage_);
        pagamentos_->focusInstallments();
    });
    compras->onKey(Qt::Key_F10, btbaixados_);
    // The letters the two buttons' captions name.
    for (const Qt::KeyboardModifier m : {Qt::NoModifier, Qt::ShiftModifier}) {
        compras->onKey(Qt::Key_A | int(m), btdanfe_);
        compras->onKey(Qt::Key_K | int(m), btsalvaxml_);
        compras->onKey(Qt::Key_C | int(m), btconferencia_);
    }

    ui::common::DataGrid* itens = dbgriddetalhesprodnf_;
    // Enter on an item either adjusts it or first associates it with a product (see `enterItem`).
    itens->onKey(Qt::Key_Return, [this] { enterItem(); });
    itens->onKey(Qt::Key_Escape, [this] { dbgridcompra_->setFocus(); });
    itens->onKey(Qt::Key_F3, btdesassociar_prod_);
    itens->onKey(Qt::Key_F7, btassociar_prod_);
    connect(itens, &QAbstractItemView::doubleClicked, btajuste_, &QPushButton::click);

    // Grid focus decides which button set is enabled, and moving the purchase cursor reloads the
    // items, the payments and the signature.
    connect(compras, &ui::common::DataGrid::entered, this, &Tfrmprinc::purchasesFocus);
    connect(itens, &ui::common::DataGrid::entered, this, &Tfrmprinc::itemsFocus);
    connect(compras, &ui::common::DataGrid::currentRowChanged, this, &Tfrmprinc::purchaseChanged);
    connect(pagamentos_, &InstallmentsPage::voltar, this, [this] {
        pgcdetalhes_->setCurrentWidget(tabSheet1_);
        dbgridcompra_->setFocus();
    });
    // Opening the payments tab always starts from its first page.
    connect(pgcdetalhes_, &QTabWidget::currentChanged, this, [this](int) {
        if (pgcdetalhes_->currentWidget() == pagamentosPage_)
            pagamentos_->showFirstPage();
    });
}

// ---- activation and closing

bool Tfrmprinc::event(QEvent* event)
{
    // Run once the window system has settled, never inside another activation. The first
    // showing counts as an activation too: some window systems never activate a window
    // by themselves, and the program does nothing before its first one.
    const bool primeiraVez = event->type() == QEvent::Show && !entrou_;
    if ((event->type() == QEvent::WindowActivate || primeiraVez) && !activationQueued_) {
        activationQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            activationQueued_ = false;
            formActivate();
        });
    }
    return QMainWindow::event(event);
}

void Tfrmprinc::formActivate()
{
    // The sign-in and the alerts bring the window back to the front while this runs.
    if (activating_)
        return;
    activating_ = true;
    // The service directory is refreshed on every activation, even before sign-in.
    services_.directory.atualiza();
    // Short-circuit: `firstActivationOf` runs only until it succeeds once, after which `entrou_`
    // is set. If it fails, the window is already closing and the rest is skipped.
    const bool pronto = entrou_ || firstActivationOf();
    if (pronto) {
        // An invoice cancelled after its purchase was posted, told once to be reversed.
        guarded(this, [this] {
            ui::common::WidgetPrompts prompts(this);
            lists::warnCancellations(dm_.banco(), prompts);
        });
        // Runs on every activation, so a startup file that appears while the program is open is
        // picked up the next time the window comes to the front.
        importPurchaseIni();
    }
    activating_ = false;
}

bool Tfrmprinc::firstActivationOf()
{
    // Each failed check shows its reason and closes the window, in this order: file server, data
    // folder, sign-in.
    if (!store::files::servidorativo(services_.acesso)) {
        encerra(QStringLiteral("O servidor de arquivos não está ativo !"));
        return false;
    }
    if (!store::files::pastaexiste(services_.acesso, dm_.pastadados())) {
        encerra(QStringLiteral("A pasta de dados não existe no servidor !"));
        return false;
    }
    setWindowTitle(QStringLiteral("Talvora v.") + store::versaoprograma());
    guarded(this, [this] { dm_.reloadPath(); });

    // Nothing of the store is shown, and no button works, before someone has signed in.
    bool autorizado = false;
    guarded(this, [&] { autorizado = services_.authorization.abreprograma(); });
    if (!autorizado) {
        encerra(QStringLiteral("Usuário não autorizado a realizar a operação !"));
        return false;
    }
    entrou_ = true;
    // Only the buttons outside the focus sets are enabled here; `purchasesFocus` below enables the
    // purchase set.
    habilita({btn_abre_DFe_, btn_obs_, btn_nvcompraex_}, true);
    // The list opens on its first row, before the saved layouts are applied to it.
    guarded(this, [this] { reloadPurchases(0); });
    dbgridcompra_->restoreLayout(layoutFile(layoutCompras));
    dbgriddetalhesprodnf_->restoreLayout(layoutFile(layoutItens));
    ui::common::restoreSplitter(*divisor_, layoutFile(layoutDivisor));
    dbgridcompra_->setFocus();
    purchasesFocus();
    return true;
}

void Tfrmprinc::encerra(const QString& motivo)
{
    // The reason is shown before closing, since the window is gone afterwards.
    recusa(motivo);
    close();
}

void Tfrmprinc::closeEvent(QCloseEvent* event)
{
    // Layouts are only kept once they were restored: a refused start leaves them alone.
    if (entrou_) {
        dbgridcompra_->saveLayout(layoutFile(layoutCompras));
        dbgriddetalhesprodnf_->saveLayout(layoutFile(layoutItens));
        ui::common::saveSplitter(*divisor_, layoutFile(layoutDivisor));
    }
    event->accept();
}

QString Tfrmprinc::layoutFile(const QString& name) const
{
    return QDir(dm_.workingFolder()).filePath(name);
}

// ---- importing

void Tfrmprinc::importPurchaseIni()
{
    // The file is removed after its import whether or not that import succeeded, so a bad file is
    // not offered again.
    const QString arquivo = QDir(dm_.workingFolder()).filePath(arquivoInicial);
    if (!QFile::exists(arquivo))
        return;
    importa(arquivo);
    QFile::remove(arquivo);
}

void Tfrmprinc::novo()
{
    // The working folder must not move, whatever the dialog does.
    const QString pasta = QDir::currentPath();
    const QString arquivo = chooseNfeFile();
    QDir::setCurrent(pasta);
    if (!arquivo.isEmpty())
        importa(arquivo);
}

QString Tfrmprinc::initialNfeFolder() const
{
    // Order of preference: the last folder an invoice was taken from, then the "notas" folder
    // under the working folder, then the working folder itself. A saved folder that no longer
    // exists is skipped.
    const QString ultima = dm_.path().pastaNfeCompra;
    if (!ultima.isEmpty() && QFileInfo(ultima).isDir())
        return ultima;
    const QString notas = QDir(dm_.workingFolder()).filePath(QStringLiteral("notas"));
    return QFileInfo(notas).isDir() ? notas : dm_.workingFolder();
}

QString Tfrmprinc::chooseNfeFile()
{
    const QString arquivo = services_.invoiceFile.get().choose(this, initialNfeFolder());
    if (arquivo.isEmpty())
        return {};
    // The dialog opens where the last invoice was taken from.
    guarded(this, [&] {
        // The path settings are reloaded only when the new folder was written.
        if (store::writePurchaseNfeFolder(dm_.dblocal(), QFileInfo(arquivo).absolutePath()))
            dm_.reloadPath();
    });
    return arquivo;
}

void Tfrmprinc::importa(const QString& arquivo)
{
    // Repaints before the notice appears so the window is drawn behind it during the import.
    repaint();
    auto* aviso = ui::common::Tfrmaviso::mostrar(this, QStringLiteral("Carregando XML da NFe selecionada..."),
                                                QStringLiteral("Aguarde..."));
    int numero = 0;
    // `numero` stays 0 when the import fails or throws.
    guarded(this, [&] { numero = importanfe(arquivo); });
    aviso->close();
    // Another workstation may have added purchases meanwhile: the new one is found by its
    // number, never taken to be the last.
    guarded(this, [&] { reloadPurchases(numero > 0 ? rowOfPurchase(numero) : compras_->rowCount()); });
    // Only the purchase just made, and only when the import went through.
    if (numero > 0) {
        guarded(this, [&] { intake::registerItemsWhenAutomatic(dm_.workspace(), numero); });
        guarded(this, [this] { reloadItems(); });
    }
}

int Tfrmprinc::importanfe(const QString& arquivo)
{
    ui::common::WidgetPrompts prompts(this);
    // The import's result is reduced to its purchase number, with 0 standing for failure.
    const auto result = intake::importanfe(dm_.workspace(), prompts, services_.imports, arquivo, 0, 0, 0);
    return result.ok ? result.numero : 0;
}

// ---- lists

QSqlRecord Tfrmprinc::shownPurchase() const
{
    return compras_->record(dbgridcompra_->currentRow());
}

QSqlRecord Tfrmprinc::shownItem() const
{
    return itens_->record(dbgriddetalhesprodnf_->currentRow());
}

int Tfrmprinc::currentNumber() const
{
    // An empty record, meaning an empty list, gives 0, which the purchase buttons treat as no
    // purchase.
    return shownPurchase().value(QStringLiteral("numero")).toInt();
}

void Tfrmprinc::purchaseChanged(int row)
{
    const int numero = compras_->record(row).value(QStringLiteral("numero")).toInt();
    // Items and payments load together; the signature load is guarded on its own so its failure
    // does not block them.
    guarded(this, [&] {
        grids::showItems(*itens_, numero);
        pagamentos_->mostra(numero);
    });
    guarded(this, [&] { lblassinatura_->showPurchase(dm_.banco(), numero); });
}

void Tfrmprinc::reloadPurchases(int row)
{
    compras_->refresh();
    dbgridcompra_->goToRow(row);
}

int Tfrmprinc::rowOfPurchase(int numero) const
{
    // The list is in number order.
    return compras_->countWhere({QStringLiteral("compra.numero<?"), {numero}});
}

void Tfrmprinc::reloadItems()
{
    // The item cursor is restored by position after the refresh, and the payments page is reloaded
    // with it.
    const int row = dbgriddetalhesprodnf_->currentRow();
    itens_->refresh();
    dbgriddetalhesprodnf_->goToRow(row);
    pagamentos_->recarrega();
}

void Tfrmprinc::executa(const std::function<void()>& acao)
{
    // Both cursors are saved before the action and restored by index afterwards. After a deletion
    // the same index points at whichever purchase now occupies that row. The reload is guarded
    // separately so it still runs when the action fails.
    const int row = dbgridcompra_->currentRow();
    const int item = dbgriddetalhesprodnf_->currentRow();
    guarded(this, acao);
    guarded(this, [&] {
        reloadPurchases(row);
        dbgriddetalhesprodnf_->goToRow(item);
    });
}

void Tfrmprinc::purchasesFocus()
{
    // Focus changes before sign-in must not enable anything.
    if (!entrou_)
        return;
    habilita(botoesCompra_, true);
    habilita(botoesItem_, false);
}

void Tfrmprinc::itemsFocus()
{
    if (!entrou_)
        return;
    habilita(botoesItem_, true);
    habilita(botoesCompra_, false);
}

// ---- purchase buttons

void Tfrmprinc::apagar()
{
    const int numero = currentNumber();
    // A 0 number means no purchase is under the cursor.
    if (!numero) {
        recusa(msgOperacaoImpossivel);
        return;
    }
    executa([&] {
        ui::common::WidgetPrompts prompts(this);
        apagacompra(dm_.workspace(), OperationLog(dm_), prompts, numero);
    });
}

void Tfrmprinc::baixar()
{
    const int numero = currentNumber();
    if (!numero) {
        recusa(msgSemDocumento);
        return;
    }
    executa([&] {
        ui::common::WidgetPrompts prompts(this);
        // Fiscal services are built only when a certificate is configured; otherwise posting gets
        // an empty `FiscalServices`. Access checks during posting use the session's authorization.
        const purchases::FiscalServices fiscais =
            services_.certificado
                ? purchases::storeServices(dm_.banco(), dm_.workingFolder(), *services_.certificado, prompts)
                : purchases::FiscalServices{};
        purchases::baixar(
            dm_.workspace(), prompts, [this](int acesso) { return services_.authorization.temacesso(acesso); }, numero,
            true, fiscais);
    });
}

void Tfrmprinc::recusa(const QString& motivo)
{
    ui::common::recusa(motivo, this);
}

void Tfrmprinc::postedPurchasesList()
{
    // Run through `executa` so the list reflects whatever was changed in the posted purchases
    // window.
    executa([this] { TFrmcompras(dm_, services_, this).exec(); });
}

void Tfrmprinc::expressPurchase(bool nova)
{
    const QSqlRecord compra = shownPurchase();
    const QVariant tipo = compra.value(QStringLiteral("tipo"));
    // "F5" edits the selected purchase only when it is an express one.
    const bool edicao = !nova && !compra.value(QStringLiteral("numero")).isNull() && !tipo.isNull() && tipo.toInt() == 1;
    const int numero = edicao ? compra.value(QStringLiteral("numero")).toInt() : 0;
    executa([&] { Tfrmcompraex(dm_, services_, numero, this).mostra(); });
}

void Tfrmprinc::observacao()
{
    const QSqlRecord compra = shownPurchase();
    // The note needs a purchase record with a non-null `codigo`.
    if (compra.isEmpty() || compra.value(QStringLiteral("codigo")).isNull()) {
        beep();
        mensagem(QStringLiteral("Nenhuma compra selecionada !"), informacao, this);
        return;
    }
    frm_obs_->mostrar(compra.value(QStringLiteral("numero")).toInt());
}

// ---- item buttons

void Tfrmprinc::noItem(const std::function<void(int numero, int item)>& acao)
{
    const QSqlRecord item = shownItem();
    // Does nothing on an empty item list. Item actions receive the purchase number and the item's
    // `item` field, and run through `executa` so both grids reload.
    if (!item.isEmpty())
        executa([&] { acao(currentNumber(), item.value(QStringLiteral("item")).toInt()); });
}

void Tfrmprinc::associar()
{
    noItem([this](int numero, int item) { associateItem(this, dm_, services_, numero, item); });
}

void Tfrmprinc::desassociar()
{
    noItem([this](int numero, int item) { desassocia(dm_.banco(), numero, item); });
}

void Tfrmprinc::ajustar()
{
    noItem([this](int numero, int item) { adjustItem(this, dm_, services_, numero, item); });
}

void Tfrmprinc::enterItem()
{
    if (shownItem().isEmpty())
        return;
    // An item already linked to a product goes straight to adjustment.
    if (!semProduto(shownItem())) {
        ajustar();
        return;
    }
    associar();
    // After an association made here the adjustment opens again, as the user expects; when
    // the search found nothing, the adjustment offers to register the item as a new product,
    // which is otherwise out of the keyboard's reach.
    ajustar();
}

void Tfrmprinc::historico()
{
    const QSqlRecord item = shownItem();
    // The history is per product, so it needs an item that has one.
    if (semProduto(item)) {
        noProductForHistory(this);
        return;
    }
    catalogue::Tfrmhistprod janela(dm_, item.value(QStringLiteral("codigo")).toInt(), this);
    janela.mostra();
}

void Tfrmprinc::etiqueta()
{
    const QSqlRecord item = shownItem();
    if (semProduto(item)) {
        mensagem(QStringLiteral("Nenhum ítem selecionado!"), informacao, this);
        return;
    }
    openLabelPrinter(item.value(QStringLiteral("codigo")).toInt());
}

void Tfrmprinc::labelAll()
{
    // Walks every item row in order and opens one modal label printer per linked product; rows
    // without a product show the message instead.
    for (int row = 0; row < itens_->rowCount(); ++row) {
        const QSqlRecord item = itens_->record(row);
        if (semProduto(item))
            mensagem(QStringLiteral("Nenhum ítem selecionado!"), informacao, this);
        else
            openLabelPrinter(item.value(QStringLiteral("codigo")).toInt());
    }
}

void Tfrmprinc::openLabelPrinter(int codigo)
{
    // Modal, with errors caught by `guarded`, so in `labelAll` the next printer opens only after
    // the previous one closes.
    guarded(this, [&] { labels::Tfrmetiquetadora(dm_, codigo, this).exec(); });
}

}  // namespace purchases
