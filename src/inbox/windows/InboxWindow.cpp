#include "inbox/windows/InboxWindow.h"

#include "inbox/events/EventRequest.h"
#include "inbox/view/DescricaoDocumento.h"
#include "inbox/view/GradeCaixa.h"
#include "inbox/windows/DocumentWindow.h"
#include "inbox/windows/ReasonDialog.h"
#include "parties/queries/QueryError.h"
#include "store/helpers/Decimal.h"
#include "ui/common/DataGrid.h"
#include "ui/common/FormParts.h"
#include "ui/common/Guarded.h"
#include "ui/common/KeyButton.h"
#include "ui/common/Messages.h"
#include "ui/common/PagedQueryModel.h"
#include "ui/common/WidgetPrompts.h"
#include "ui/common/WindowKey.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace inbox {

using ui::common::GridColumn;

namespace {

QList<GridColumn> colunas()
{
    const auto emissao = [](const QSqlRecord& r, int) {
        const QDateTime t = QDateTime::fromString(r.value(QStringLiteral("emissao")).toString(), Qt::ISODate);
        return t.isValid() ? t.toString(QStringLiteral("dd/MM/yyyy")) : r.value(QStringLiteral("emissao")).toString();
    };
    const auto valor = [](const QSqlRecord& r, int) {
        return r.value(QStringLiteral("valor")).isNull() ? QString()
                                                          : store::Decimal::fromSql(r.value(QStringLiteral("valor"))).asShown(2);
    };
    return {{QStringLiteral("situacao"), QStringLiteral("Situação"), 90},
            {.field = QStringLiteral("emissao"), .title = QStringLiteral("Emissão"), .width = 80, .texto = emissao,
             .widest = QStringLiteral("00/00/0000")},
            {QStringLiteral("cnpjemit"), QStringLiteral("CNPJ do emitente"), 120},
            {.field = QStringLiteral("nomeemit"), .title = QStringLiteral("Emitente"), .stretch = true},
            {.field = QStringLiteral("valor"), .title = QStringLiteral("Valor R$"), .width = 90, .texto = valor, .numeric = true},
            {QStringLiteral("chave"), QStringLiteral("Chave de acesso"), 300}};
}

QDate dataDe(const QLineEdit* campo)
{
    return QDate::fromString(campo->text(), QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

InboxWindow::InboxWindow(store::Database& banco, InboxServices services, QWidget* parent)
    : QDialog(parent),
      banco_(banco),
      services_(std::move(services)),
      cbsituacao_(new QComboBox),
      edtde_(ui::common::dateField()),
      edtate_(ui::common::dateField()),
      model_(new ui::common::PagedQueryModel(banco, QStringLiteral("caixanfe"), colunas(), this)),
      grid_(new ui::common::DataGrid),
      lbproxima_(new QLabel)
{
    setWindowTitle(QStringLiteral("Consulta NF-e da Sefaz"));
    cbsituacao_->setObjectName(QStringLiteral("cbsituacao"));
    cbsituacao_->addItem(QStringLiteral("Todas"), QString());
    for (const QString& s : inboxStatuses())
        cbsituacao_->addItem(s, s);
    edtde_->setObjectName(QStringLiteral("edtde"));
    edtate_->setObjectName(QStringLiteral("edtate"));
    grid_->setObjectName(QStringLiteral("dbgridcaixa"));
    grid_->setRowSource(model_);
    lbproxima_->setObjectName(QStringLiteral("lbproxima"));

    auto* filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Situação:")));
    filtros->addWidget(cbsituacao_);
    filtros->addSpacing(12);
    filtros->addWidget(new QLabel(QStringLiteral("Emitidas de:")));
    filtros->addWidget(edtde_);
    filtros->addWidget(new QLabel(QStringLiteral("até:")));
    filtros->addWidget(edtate_);
    filtros->addStretch();
    filtros->addWidget(lbproxima_);

    auto* botoes = new QHBoxLayout;
    QPushButton* btver = botao("btver", QStringLiteral("ENTER - Ver documento"), &InboxWindow::viewDocument);
    botoes->addWidget(btver);
    botoes->addWidget(botao("btciencia", QStringLiteral("F2 - Ciência"), &InboxWindow::ciencia));
    botoes->addWidget(botao("btconfirmacao", QStringLiteral("F3 - Confirmação"), &InboxWindow::confirmacao));
    botoes->addWidget(botao("btdesconhecimento", QStringLiteral("F4 - Desconhecimento"), &InboxWindow::desconhecimento));
    botoes->addWidget(botao("btnaorealizada", QStringLiteral("F5 - Não Realizada"), &InboxWindow::naoRealizada));
    botoes->addWidget(botao("btimportar", QStringLiteral("F6 - Importar"), &InboxWindow::importa));
    botoes->addWidget(botao("btconsultar", QStringLiteral("F9 - Consultar Sefaz"), &InboxWindow::consulta));
    botoes->addStretch();
    QPushButton* btsair = ui::common::keyButton(QStringLiteral("ESC - Sair"));
    btsair->setObjectName(QStringLiteral("btsair"));
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    botoes->addWidget(btsair);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filtros);
    layout->addWidget(grid_, 1);
    layout->addLayout(botoes);

    // The keys work wherever the focus is: the grid, a filter.
    const QList<std::pair<Qt::Key, void (InboxWindow::*)()>> teclas{
        {Qt::Key_F2, &InboxWindow::ciencia},      {Qt::Key_F3, &InboxWindow::confirmacao},
        {Qt::Key_F4, &InboxWindow::desconhecimento}, {Qt::Key_F5, &InboxWindow::naoRealizada},
        {Qt::Key_F6, &InboxWindow::importa},      {Qt::Key_F9, &InboxWindow::consulta}};
    for (const auto& [tecla, acao] : teclas)
        new ui::common::WindowKey(this, QKeySequence(tecla), [this, acao] { (this->*acao)(); });
    grid_->onKey(Qt::Key_Return, btver);
    grid_->onKey(Qt::Key_Enter, btver);
    connect(grid_, &QTableView::doubleClicked, this, &InboxWindow::viewDocument);

    connect(cbsituacao_, &QComboBox::currentIndexChanged, this, [this] { releia(); });
    for (QLineEdit* data : {edtde_, edtate_})
        connect(data, &QLineEdit::editingFinished, this, [this] { releia(); });
    setTabOrder(grid_, cbsituacao_);
    setTabOrder(cbsituacao_, edtde_);
    setTabOrder(edtde_, edtate_);
    resize(1000, 560);
}

QPushButton* InboxWindow::botao(const char* nome, const QString& caption, void (InboxWindow::*acao)())
{
    QPushButton* b = ui::common::keyButton(caption);
    b->setObjectName(QString::fromLatin1(nome));
    connect(b, &QPushButton::clicked, this, acao);
    return b;
}

void InboxWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    releia();
    grid_->setFocus();
    if (consultouAoAbrir_)
        return;
    consultouAoAbrir_ = true;
    // Asked once the window is up, so the clerk sees the list while the service answers;
    // a wait not yet over is kept quietly here.
    QTimer::singleShot(0, this, [this] {
        const QDateTime proxima = nextQuery(banco_);
        if (!proxima.isValid() || proxima <= QDateTime::currentDateTime())
            consulta();
    });
}

void InboxWindow::releia()
{
    ui::common::guarded(this, [this] {
        InboxFilter filtro;
        filtro.situacao = cbsituacao_->currentData().toString();
        filtro.de = dataDe(edtde_);
        filtro.ate = dataDe(edtate_);
        const int linha = grid_->currentRow();
        model_->setQuery(inboxGrid(filtro));
        model_->refresh();
        grid_->goToRow(std::max(0, std::min(linha, model_->rowCount() - 1)));
        showNext();
    });
}

void InboxWindow::showNext()
{
    const QDateTime proxima = nextQuery(banco_);
    lbproxima_->setText(!proxima.isValid() || proxima <= QDateTime::currentDateTime()
                            ? QStringLiteral("Consulta à Sefaz permitida agora")
                            : QStringLiteral("Próxima consulta permitida: %1")
                                  .arg(proxima.toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
}

QString InboxWindow::currentKey() const
{
    return model_->record(grid_->currentRow()).value(QStringLiteral("chave")).toString();
}

void InboxWindow::consulta()
{
    const QDateTime proxima = nextQuery(banco_);
    if (proxima.isValid() && proxima > QDateTime::currentDateTime()) {
        ui::common::recusa(QStringLiteral("A Sefaz só permite uma nova consulta a partir de %1.")
                               .arg(proxima.toString(QStringLiteral("dd/MM/yyyy HH:mm"))),
                           this);
        showNext();
        return;
    }
    if (!services_.busca)
        return;
    ui::common::WidgetPrompts prompts(this);
    QString texto;
    try {
        ui::common::guarded(this, [&] { texto = services_.busca(prompts); });
    } catch (const std::exception& e) {
        texto = QString::fromUtf8(e.what());
    }
    releia();
    if (!texto.isEmpty())
        ui::common::mensagem(texto, ui::common::informacao, this);
}

void InboxWindow::envia(EventKind tipo)
{
    const QString chave = currentKey();
    if (chave.isEmpty()) {
        ui::common::recusa(QStringLiteral("Nenhuma nota selecionada."), this);
        return;
    }
    QString justificativa;
    if (tipo == EventKind::NaoRealizada) {
        ReasonDialog pedido(this);
        const auto texto = pedido.pede();
        if (!texto)
            return;
        justificativa = *texto;
    } else if (tipo == EventKind::Desconhecimento) {
        ui::common::beep();
        if (!ui::common::mensagem(QStringLiteral("Confirma o Desconhecimento da Operação desta nota?"),
                                  ui::common::pergunta, this))
            return;
    }
    QString texto;
    try {
        ui::common::guarded(this, [&] {
            const EventAnswer r = services_.sendRecipientEvent(chave, tipo, justificativa);
            texto = r.registrado ? QStringLiteral("%1 registrada. Protocolo %2").arg(eventName(tipo), r.protocolo)
                                 : QStringLiteral("%1 não registrada: %2 - %3").arg(eventName(tipo)).arg(r.cStat).arg(r.motivo);
        });
    } catch (const parties::queries::QueryError& e) {
        texto = e.texto();
    }
    releia();
    if (!texto.isEmpty())
        ui::common::mensagem(texto, ui::common::informacao, this);
}

void InboxWindow::viewDocument()
{
    const QString chave = currentKey();
    if (chave.isEmpty())
        return;
    QString texto;
    ui::common::guarded(this, [&] {
        texto = describeDocument(banco_, chave, services_.leNota ? services_.leNota(chave) : QByteArray());
    });
    if (texto.isEmpty())
        return;
    DocumentWindow janela(texto, this);
    janela.exec();
}

void InboxWindow::importa()
{
    const QString chave = currentKey();
    if (chave.isEmpty() || !services_.importa) {
        ui::common::recusa(QStringLiteral("Nenhuma nota selecionada."), this);
        return;
    }
    ui::common::WidgetPrompts prompts(this);
    int numero = 0;
    ui::common::guarded(this, [&] { numero = services_.importa(prompts, chave); });
    releia();
    if (numero > 0)
        ui::common::mensagem(QStringLiteral("Nota importada na compra %1.").arg(numero), ui::common::informacao, this);
}

}  // namespace inbox
