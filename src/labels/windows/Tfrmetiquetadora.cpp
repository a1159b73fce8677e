#include "labels/windows/Tfrmetiquetadora.h"

#include "labels/Imprimeetiqueta.h"
#include "labels/LabelModel.h"
#include "labels/LabelSettings.h"
#include "labels/RawPrint.h"
#include "labels/preview/LabelPreview.h"
#include "labels/windows/ShownProduct.h"
#include "labels/windows/Tfrmbuscaimpressoras.h"
#include "labels/windows/Tfrmetiquetadoragrafica.h"
#include "reports/sheets/Etiqueta.h"
#include "reports/sheets/LabelSheets.h"
#include "reports/windows/ReportOutput.h"
#include "store/local/PathSettings.h"
#include "store/session/Tdm.h"
#include "store/sql/StoreError.h"
#include "ui/common/FormParts.h"
#include "ui/common/Guarded.h"
#include "ui/common/KeyButton.h"
#include "ui/common/Messages.h"
#include "ui/common/Placement.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPixmap>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace labels {

namespace {

const QString msgTodoCadastro = QStringLiteral("Imprimir as etiquetas de todo o cadastro ?!");
const QString msgSemQuantidade = QStringLiteral("Informe a quantidade de etiquetas");
const QString msgSemModelo = QStringLiteral("Escolha o modelo de etiqueta");
// Where the label's picture is shown, in screen pixels.
const QSize previewBox(300, 200);

const QString msgEscolhaImpressora =
    QStringLiteral("Escolha a impressora de etiquetas no botão \"...\", ao lado de \"Impressora de Etiquetas\".");

}  // namespace

Tfrmetiquetadora::Tfrmetiquetadora(store::Tdm& dm, int produto, QWidget* parent)
    : QDialog(parent),
      dm_(dm),
      produto_(produto),
      lbmodelos_(new QListWidget),
      previa_(new QLabel),
      medidas_(new QLabel),
      edtqtde_(new QLineEdit),
      edtimpressora_(ui::common::displayOnly()),
      btimpressoras_(new QPushButton(QStringLiteral("..."))),
      btimprimir_(ui::common::keyButton(QStringLiteral("&Imprimir etiqueta(s)"))),
      bttodocadastro_(ui::common::keyButton(QStringLiteral("Imprimir uma etiqueta por produto para todo cadastro"))),
      btgraficastodos_(
          ui::common::keyButton(QStringLiteral("Imprimir etiquetas gráficas para todo cadastro de produtos"))),
      btgraficas_(ui::common::keyButton(QStringLiteral("Etiquetas Gráficas"))),
      btcancelar_(ui::common::keyButton(QStringLiteral("ESC - Cancelar"))),
      chkdanfe_(new QCheckBox(QStringLiteral("Imprimir o &DANFE simplificado nesta etiquetadora"))),
      cbdanfemodelo_(new QComboBox)
{
    setWindowTitle(QStringLiteral("Configuração da etiquetadora"));
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose, false);
    lbmodelos_->setObjectName(QStringLiteral("lbmodelos"));
    previa_->setObjectName(QStringLiteral("previa"));
    medidas_->setObjectName(QStringLiteral("medidas"));
    previa_->setAlignment(Qt::AlignCenter);
    previa_->setMinimumSize(previewBox);
    previa_->setWordWrap(true);
    previa_->setFrameShape(QFrame::StyledPanel);
    medidas_->setAlignment(Qt::AlignCenter);
    edtqtde_->setObjectName(QStringLiteral("edtqtde"));
    edtimpressora_->setObjectName(QStringLiteral("edtimpressora"));
    btimpressoras_->setObjectName(QStringLiteral("btimpressoras"));
    btimprimir_->setObjectName(QStringLiteral("btimprimir"));
    bttodocadastro_->setObjectName(QStringLiteral("bttodocadastro"));
    btgraficas_->setObjectName(QStringLiteral("btgraficas"));
    btgraficastodos_->setObjectName(QStringLiteral("btgraficastodos"));
    chkdanfe_->setObjectName(QStringLiteral("chkdanfe"));
    cbdanfemodelo_->setObjectName(QStringLiteral("cbdanfemodelo"));
    edtqtde_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtqtde_));
    buildLayout();
    bindKeys();
    ui::common::guarded(this, [this] { showProduct(this, dm_.banco(), produto_); });
}

void Tfrmetiquetadora::buildLayout()
{
    QGridLayout* produto = shownProductFields();

    auto* impressora = new QHBoxLayout;
    impressora->addWidget(edtimpressora_, 1);
    impressora->addWidget(btimpressoras_);

    auto* qtde = new QHBoxLayout;
    qtde->addWidget(new QLabel(QStringLiteral("F3 - Qtde.")));
    qtde->addWidget(edtqtde_);
    qtde->addStretch();

    auto* botoes = new QVBoxLayout;
    for (QPushButton* b : {btimprimir_, bttodocadastro_, btgraficastodos_, btgraficas_, btcancelar_})
        botoes->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::common::heading(QStringLiteral("Produto")));
    layout->addLayout(produto);
    layout->addWidget(ui::common::heading(QStringLiteral("Modelo de etiqueta")));
    auto* previa = new QVBoxLayout;
    previa->addWidget(previa_, 1);
    previa->addWidget(medidas_);
    auto* modelos = new QHBoxLayout;
    modelos->addWidget(lbmodelos_, 1);
    modelos->addLayout(previa, 1);
    layout->addLayout(modelos, 1);
    layout->addWidget(new QLabel(QStringLiteral("Impressora de Etiquetas")));
    layout->addLayout(impressora);
    layout->addLayout(qtde);
    auto* danfe = new QHBoxLayout;
    danfe->addWidget(chkdanfe_);
    auto* modelo = new QLabel(QStringLiteral("&Modelo do DANFE"));
    modelo->setBuddy(cbdanfemodelo_);
    danfe->addWidget(modelo);
    danfe->addWidget(cbdanfemodelo_, 1);
    layout->addLayout(danfe);
    layout->addLayout(botoes);
    resize(760, 620);
}

void Tfrmetiquetadora::bindKeys()
{
    connect(btimprimir_, &QPushButton::clicked, this, [this] { ui::common::guarded(this, [this] { imprimir(); }); });
    connect(bttodocadastro_, &QPushButton::clicked, this,
            [this] { ui::common::guarded(this, [this] { printWholeCatalogueLabels(); }); });
    connect(btimpressoras_, &QPushButton::clicked, this, &Tfrmetiquetadora::escolheImpressora);
    connect(btgraficas_, &QPushButton::clicked, this, [this] {
        Tfrmetiquetadoragrafica graficas(dm_, produto_, {produto_}, this);
        graficas.exec();
        ativa();
    });
    connect(btgraficastodos_, &QPushButton::clicked, this,
            [this] { ui::common::guarded(this, [this] { wholeCatalogueSheet(); }); });
    connect(btcancelar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(lbmodelos_, &QListWidget::itemSelectionChanged, this, &Tfrmetiquetadora::showPreview);
    edtqtde_->installEventFilter(this);
    lbmodelos_->installEventFilter(this);
    connect(chkdanfe_, &QCheckBox::toggled, this, [this] { ui::common::guarded(this, [this] { saveDanfeSetting(); }); });
    connect(cbdanfemodelo_, &QComboBox::currentIndexChanged, this,
            [this] { ui::common::guarded(this, [this] { saveDanfeSetting(); }); });
}

void Tfrmetiquetadora::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::common::centreOnScreen(this);
    ui::common::guarded(this, [this] { ativa(); });
}

bool Tfrmetiquetadora::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched != edtqtde_)
        return QDialog::eventFilter(watched, event);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: btimprimir_->click(); return true;
    case Qt::Key_Escape: reject(); return true;
    case Qt::Key_Up: focusPreviousChild(); return true;
    case Qt::Key_Down: focusNextChild(); return true;
    default: return QDialog::eventFilter(watched, event);
    }
}

// F3 from anywhere in the window, as the quantity's caption says.
void Tfrmetiquetadora::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F3)
        focusQuantity();
    else
        QDialog::keyPressEvent(event);
}

void Tfrmetiquetadora::focusQuantity()
{
    edtqtde_->setFocus();
    edtqtde_->selectAll();
}

void Tfrmetiquetadora::ativa()
{
    const ConfigEtiquetadora config = readLabelSettings(dm_.workingFolder());
    const QList<ListedModel> modelos = listModels(dm_.banco());
    const int escolhido = configuredModel(config, modelos);
    lbmodelos_->clear();
    for (const ListedModel& m : modelos) {
        auto* item = new QListWidgetItem(modelText(m), lbmodelos_);
        item->setData(Qt::UserRole, m.codigo);
        if (escolhido == m.codigo)
            lbmodelos_->setCurrentItem(item);
    }
    edtimpressora_->setText(config.impressoraPorta);
    showDanfeSetting();
    edtqtde_->setText(QStringLiteral("1"));
    focusQuantity();
}

void Tfrmetiquetadora::showDanfeSetting()
{
    const QSignalBlocker semCheck(chkdanfe_);
    const QSignalBlocker semModelo(cbdanfemodelo_);
    const store::PathSettings& estacao = dm_.path();
    cbdanfemodelo_->clear();
    for (const ListedModel& m : listModels(dm_.banco()))
        cbdanfemodelo_->addItem(modelText(m), m.codigo);
    // A model no longer there gives way to the first, which is what a tick would keep.
    cbdanfemodelo_->setCurrentIndex(std::max(0, cbdanfemodelo_->findData(estacao.danfeModeloEtiqueta)));
    chkdanfe_->setChecked(estacao.danfeNaEtiquetadora);
    cbdanfemodelo_->setEnabled(estacao.danfeNaEtiquetadora);
}

void Tfrmetiquetadora::saveDanfeSetting()
{
    cbdanfemodelo_->setEnabled(chkdanfe_->isChecked());
    store::saveDanfeOnLabelPrinter(dm_.dblocal(), chkdanfe_->isChecked(), cbdanfemodelo_->currentData().toInt());
    dm_.reloadPath();
}

int Tfrmetiquetadora::chosenModel() const
{
    const QListWidgetItem* item = lbmodelos_->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : 0;
}

void Tfrmetiquetadora::saveSettings()
{
    ConfigEtiquetadora config;
    config.impressoraPorta = edtimpressora_->text();
    if (const int codigo = chosenModel()) {
        config.etiquetaModelo = codigo;
        config.posicaoModelo = lbmodelos_->currentRow() + 1;
    }
    writeLabelSettings(dm_.workingFolder(), config);
}

void Tfrmetiquetadora::imprimir()
{
    saveSettings();
    if (!chosenModel()) {
        ui::common::recusa(msgSemModelo, this);
        return;
    }
    if (edtqtde_->text().isEmpty()) {
        ui::common::recusa(msgSemQuantidade, this);
        edtqtde_->setFocus();
        return;
    }
    try {
        imprimeetiqueta(dm_.banco(), {chosenModel(), produto_, edtqtde_->text().toInt(), std::nullopt},
                        edtimpressora_->text());
    } catch (const PrinterNotFound& e) {
        printerNotFound(e);
        return;
    } catch (const store::StoreError& e) {
        ui::common::recusa(e.message(), this);
        return;
    }
    accept();
}

void Tfrmetiquetadora::printWholeCatalogueLabels()
{
    saveSettings();
    if (!chosenModel()) {
        ui::common::recusa(msgSemModelo, this);
        return;
    }
    if (!ui::common::mensagem(msgTodoCadastro, ui::common::pergunta, this))
        return;
    QProgressDialog progresso(QStringLiteral("Imprimindo etiquetas..."), QStringLiteral("Parar"), 0, 0, this);
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(0);
    try {
        printWholeCatalogue(dm_.banco(), chosenModel(), edtimpressora_->text(), [&progresso](int feitas, int total) {
            progresso.setMaximum(total);
            progresso.setValue(feitas);
            QApplication::processEvents();
            return !progresso.wasCanceled();
        });
    } catch (const PrinterNotFound& e) {
        progresso.close();
        printerNotFound(e);
        return;
    } catch (const store::StoreError& e) {
        progresso.close();
        ui::common::recusa(e.message(), this);
        return;
    }
    accept();
}

// Says which queue was not found and what to do, and leaves the focus on the printer button.
void Tfrmetiquetadora::printerNotFound(const store::StoreError& e)
{
    ui::common::recusa(e.message() + QLatin1Char('\n') + msgEscolhaImpressora, this);
    btimpressoras_->setFocus();
}

void Tfrmetiquetadora::escolheImpressora()
{
    const QString escolhida = Tfrmbuscaimpressoras(edtimpressora_->text(), this).escolhe();
    // Coming back activates the window again: the settings are read anew, then the choice shown.
    ui::common::guarded(this, [this] { ativa(); });
    if (!escolhida.isEmpty())
        edtimpressora_->setText(escolhida);
}

void Tfrmetiquetadora::showPreview()
{
    previa_->clear();
    medidas_->clear();
    const int modelo = chosenModel();
    if (!modelo)
        return;
    try {
        const LabelLayout layout = requestLayout(dm_.banco(), {modelo, produto_, 1, std::nullopt});
        const QImage imagem = labelPreview(layout);
        const QSize box = previa_->contentsRect().size().expandedTo(previewBox);
        previa_->setPixmap(QPixmap::fromImage(imagem.width() > box.width() || imagem.height() > box.height()
                                                  ? imagem.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                                  : imagem));
        const QSize pontos = layout.tamanho();
        const double porMm = layout.dotsPerMm();
        const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
        medidas_->setText(QStringLiteral("%1 x %2 mm, %3 pontos/mm (%4 dpi)")
                              .arg(brasil.toString(pontos.width() / porMm, 'f', 1),
                                   brasil.toString(pontos.height() / porMm, 'f', 1), brasil.toString(porMm, 'f', 0),
                                   QString::number(layout.dotsPerInchOf())));
    } catch (const store::StoreError& e) {
        previa_->setText(e.message());
    }
}

// The thermal window's own sheet of every product, previewed.
void Tfrmetiquetadora::wholeCatalogueSheet()
{
    const auto etiquetas = reports::catalogueThermalLabels(dm_.banco());
    reports::previewReport(reports::Tqretiquetas(), reports::labelRows(etiquetas), this);
}

}  // namespace labels
