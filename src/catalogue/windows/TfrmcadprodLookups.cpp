// The registration window's look-ups: the product already registered, the product data
// online, the fiscal codes and the group.
#include "catalogue/fiscal/Buscacest.h"
#include "catalogue/fiscal/Localizancm.h"
#include "catalogue/fiscal/NcmEditorRow.h"
#include "catalogue/registration/ProductGroup.h"
#include "catalogue/windows/FoundProductChoice.h"
#include "catalogue/windows/Tfrmbuscaanp.h"
#include "catalogue/windows/Tfrmbuscacest.h"
#include "catalogue/windows/Tfrmbuscacf.h"
#include "catalogue/windows/Tfrmbuscagrupo.h"
#include "catalogue/windows/Tfrmcadprod.h"
#include "catalogue/windows/Tfrmedtcadcf.h"
#include "intake/lookups/BuscaGrupo.h"
#include "intake/lookups/LocalizaProduto.h"
#include "store/helpers/Gtin.h"
#include "store/session/Tdm.h"
#include "ui/common/Guarded.h"
#include "ui/common/Messages.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSqlRecord>

namespace catalogue {

namespace {

using intake::FoundProduct;

// The chosen row's field, nothing when the search was cancelled.
std::optional<QString> escolhido(const std::optional<QSqlRecord>& row, const char* field)
{
    return row ? std::optional<QString>(row->value(QLatin1String(field)).toString()) : std::nullopt;
}

void fillWhenEmpty(QLineEdit* field, const QString& value)
{
    if (field->text().isEmpty())
        field->setText(value);
}

}  // namespace

std::optional<int> Tfrmcadprod::escolhe(const FoundProduct& found)
{
    return chooseFound(dm_, services_, found, this);
}

void Tfrmcadprod::checkDuplicate()
{
    const QString texto = campo(QStringLiteral("edtbarra"))->text();
    if (!texto.isEmpty()) {
        std::optional<int> codigo;
        ui::common::guarded(this, [&] { codigo = escolhe(intake::localizaproduto(dm_.banco(), texto, true, false)); });
        if (codigo && QString::number(*codigo) != edtcodigo_->text()) {
            ui::common::beep();
            if (ui::common::mensagem(QStringLiteral("O cadastro já foi realizado. Carregar ?!"), ui::common::pergunta,
                                     this))
                carrega(*codigo);
        }
    }
    descriptionFocus();
}

void Tfrmcadprod::procura()
{
    const QString texto = campo(QStringLiteral("edtbusca"))->text();
    if (texto.isEmpty()) {
        campo(QStringLiteral("edtbarra"))->setFocus(Qt::TabFocusReason);
        return;
    }
    std::optional<int> codigo;
    ui::common::guarded(this, [&] { codigo = escolhe(intake::buscaprodutotexto(dm_.banco(), texto)); });
    if (codigo) {
        carrega(*codigo);
        descriptionFocus();
        return;
    }
    if (store::validagtin(texto) && services_.webService) {
        const parties::services::TCadastro_prod p = parties::services::consultaprod(services_.webService(), texto);
        if (p.definido) {
            const QList<std::pair<const char*, QString>> online{
                {"edtdescricao", p.descricao}, {"edtun", p.un},   {"edtbarra", p.barra}, {"edtmarca", p.marca},
                {"edtref", p.ref},             {"edtncm", p.ncm}, {"edtcest", p.cest}};
            for (const auto& [name, value] : online)
                fillWhenEmpty(campo(QLatin1String(name)), value);
            descriptionFocus();
            return;
        }
    }
    if (texto.size() != 13) {
        campo(QStringLiteral("edtbarra"))->setFocus(Qt::TabFocusReason);
        return;
    }
    campo(store::validagtin(texto) ? QStringLiteral("edtbarra") : QStringLiteral("edtref"))->setText(texto);
    descriptionFocus();
}

void Tfrmcadprod::localizaNcm()
{
    QLineEdit* ncm = campo(QStringLiteral("edtncm"));
    const QString texto = ncm->text();
    if (texto.isEmpty()) {
        campo(QStringLiteral("edtvalidade"))->setFocus(Qt::TabFocusReason);
        return;
    }
    if (texto == QLatin1String("0")) {
        findCf();
        return;
    }
    std::optional<QSqlRecord> cf;
    ui::common::guarded(this, [&] { cf = localizancm(dm_.banco(), texto); });
    if (cf) {
        takeNcm(cf->value(QStringLiteral("cf")).toString());
        return;
    }
    ui::common::beep();
    ui::common::mensagem(QStringLiteral("O ítem solicitado não foi encontrado !"), ui::common::informacao, this);
    ncm->setFocus(Qt::TabFocusReason);
}

// Several CESTs of an NCM are chosen in the CEST search; without it, none is.
CestChooser Tfrmcadprod::cestChooser()
{
    return [this](const QList<CestCandidate>& cests) { return escolhido(Tfrmbuscacest(dm_, cests, this).escolhe(), "CEST"); };
}

// The classification's code and its CEST, then on to the ANP code.
void Tfrmcadprod::takeNcm(const QString& ncm)
{
    campo(QStringLiteral("edtncm"))->setText(ncm);
    ui::common::guarded(this, [&] { campo(QStringLiteral("edtcest"))->setText(buscacest(dm_.banco(), ncm, cestChooser())); });
    campo(QStringLiteral("edtanp"))->setFocus(Qt::TabFocusReason);
}

void Tfrmcadprod::findCf()
{
    std::optional<QString> ncm;
    ui::common::guarded(this, [&] { ncm = escolhido(Tfrmbuscacf(dm_, this).escolhe(), "cf"); });
    if (ncm && !ncm->isEmpty())
        takeNcm(*ncm);
}

void Tfrmcadprod::buscaCest()
{
    const QString ncm = campo(QStringLiteral("edtncm"))->text();
    if (ncm.isEmpty())
        return;
    QString cest;
    ui::common::guarded(this, [&] { cest = buscacest(dm_.banco(), ncm, cestChooser()); });
    campo(QStringLiteral("edtcest"))->setText(cest);
    if (cest.isEmpty()) {
        ui::common::beep();
        ui::common::mensagem(QStringLiteral("Este NCM não possui nenhum código CEST para vincular !"),
                             ui::common::informacao, this);
    }
}

void Tfrmcadprod::findAnp()
{
    std::optional<QString> anp;
    ui::common::guarded(this, [&] { anp = escolhido(Tfrmbuscaanp(dm_, this).escolhe(), "codigo"); });
    if (anp && !anp->isEmpty())
        campo(QStringLiteral("edtanp"))->setText(*anp);
}

void Tfrmcadprod::editNcm()
{
    QLineEdit* edtncm = campo(QStringLiteral("edtncm"));
    const QString ncm = edtncm->text();
    if (ncm.isEmpty()) {
        ui::common::mensagem(QStringLiteral("Código NCM não informado !"), ui::common::informacao, this);
        edtncm->setFocus(Qt::TabFocusReason);
        return;
    }
    ui::common::guarded(this, [&] {
        int codigo = 0;
        if (const std::optional<QSqlRecord> cf = localizancm(dm_.banco(), ncm)) {
            codigo = cf->value(QStringLiteral("codigo")).toInt();
        } else {
            ui::common::beep();
            // Declined, there is no row to edit: the editor stays closed.
            if (!ui::common::mensagem(QStringLiteral("NCM não cadastrada. Incluir ?!"), ui::common::pergunta, this))
                return;
            codigo = incluiNcmIndefinido(dm_.banco(), ncm);
        }
        Tfrmedtcadcf(dm_, codigo, this).edita();
        const QString editada = classificationNcm(dm_.banco(), codigo);
        edtncm->setText(editada.isEmpty() ? ncm : editada);
    });
}

void Tfrmcadprod::showGroup(const QString& codigo)
{
    ui::common::guarded(this, [&] {
        if (const std::optional<ProductGroup> g = groupByCode(dm_.banco(), codigo)) {
            campo(QStringLiteral("edtcodigo_grupo"))->setText(g->codigo);
            campo(QStringLiteral("edtlinha"))->setText(g->descricao);
        }
    });
}

void Tfrmcadprod::typedGroup()
{
    const QString codigo = campo(QStringLiteral("edtcodigo_grupo"))->text();
    if (!codigo.isEmpty())
        showGroup(codigo);
    campo(QStringLiteral("edtlinha"))->setFocus(Qt::TabFocusReason);
}

void Tfrmcadprod::typedLine()
{
    const QString texto = campo(QStringLiteral("edtlinha"))->text();
    if (!texto.isEmpty()) {
        std::optional<int> codigo;
        ui::common::guarded(this, [&] { codigo = intake::buscagrupo(dm_.banco(), texto, true); });
        if (codigo)
            showGroup(QString::number(*codigo));
    }
    campo(QStringLiteral("edtcusto"))->setFocus(Qt::TabFocusReason);
}

void Tfrmcadprod::buscaGrupo()
{
    std::optional<QString> codigo;
    ui::common::guarded(this, [&] { codigo = escolhido(Tfrmbuscagrupo(dm_, this).escolhe(), "codigo"); });
    if (codigo)
        showGroup(*codigo);
}

void Tfrmcadprod::enterScale()
{
    campo(cbbalanca_->isChecked() ? QStringLiteral("edtvalidade") : QStringLiteral("edtprateleira"))->setFocus(Qt::TabFocusReason);
}

}  // namespace catalogue
