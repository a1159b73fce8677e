#include "catalogue/windows/Tfrmbuscacf.h"

#include "catalogue/windows/Tfrmedtcadcf.h"
#include "store/session/Tdm.h"
#include "ui/common/DataGrid.h"
#include "ui/common/Guarded.h"
#include "ui/common/KeyButton.h"
#include "ui/common/WithName.h"

#include <QLineEdit>
#include <QPushButton>

namespace catalogue {

Tfrmbuscacf::Tfrmbuscacf(store::Tdm& dm, QWidget* parent)
    : FiscalSearch(dm.banco(), QStringLiteral("Classificações fiscais"),
                   QStringLiteral("Pesquisa em Classificações Fiscais / NCM"), QStringLiteral("cf"),
                   {{QStringLiteral("cf"), QStringLiteral("Clas. Fiscal"), 110},
                    {QStringLiteral("descricao"), QStringLiteral("Descrição"), 400, {}, false, true},
                    {QStringLiteral("codigo"), QStringLiteral("Código"), 60}},
                   parent),
      dm_(dm)
{
    addSearchText(QStringLiteral("Procurar por (F11 - Limpar )"), {QStringLiteral("descricao"), QStringLiteral("cf")});
    addOrder(Qt::Key_F6, QStringLiteral("F6 - Clas. Fiscal"), QStringLiteral("cf"));
    addOrder(Qt::Key_F7, QStringLiteral("F7 - Descrição"), QStringLiteral("descricao"));
    auto* btnovo = ui::common::withName(ui::common::keyButton(QStringLiteral("INS - Novo")), "btnovo");
    connect(btnovo, &QPushButton::clicked, this, &Tfrmbuscacf::nova);
    addButton(Qt::Key_Insert, btnovo);
    grid_->onKey(Qt::Key_F11, [this] { edtbusca_->clear(); });
}

void Tfrmbuscacf::nova()
{
    Tfrmedtcadcf editor(dm_, std::nullopt, this);
    editor.edita();
    // A classification just added shows in the list.
    edtbusca_->clear();
    ui::common::guarded(this, [this] { reopen(); });
    grid_->setFocus();
}

}  // namespace catalogue
