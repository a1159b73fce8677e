/*
 * A city picker built on RowPicker. The grid lists id, city and state from the cities table, and a
 * search field above it narrows the list as the user types. showEvent() applies `filtro` through
 * the CityList before the first read. Each text change asks the CityList for the id to stand on
 * and rereads the query, landing on that row or on the first. escolhe() turns the picked record
 * into a Cidade.
 */
#include "parties/windows/Tfrmbuscacidades.h"

#include "ui/common/DataGrid.h"
#include "ui/common/GridTyping.h"
#include "ui/common/Guarded.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace parties {

Tfrmbuscacidades::Tfrmbuscacidades(store::Database& banco, QWidget* parent)
    : RowPicker(banco, QStringLiteral("Pesquisa na tabela de cidades"), QStringLiteral("cidades"),
                {{QStringLiteral("id"), QStringLiteral("Código"), 70},
                 {.field = QStringLiteral("cidade"), .title = QStringLiteral("Cidade"), .width = 240},
                 {QStringLiteral("uf"), QStringLiteral("UF"), 40}},
                QStringLiteral("ESC - Voltar"), parent),
      lista_(banco),
      edtbusca_(new QLineEdit)
{
    grid()->setObjectName(QStringLiteral("dbgridcidades"));
    edtbusca_->setObjectName(QStringLiteral("edtbusca"));
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Procurar por:")));
    busca->addWidget(edtbusca_, 1);
    // The search row goes above everything RowPicker already laid out. The static_cast relies on
    // the base layout being a box layout.
    static_cast<QBoxLayout*>(layout())->insertLayout(0, busca);

    new ui::common::GridTyping(edtbusca_, {grid()});
    connect(edtbusca_, &QLineEdit::textChanged, this, [this](const QString& texto) {
        // busca() may change what where() and orderBy() give, and releia() rebuilds the query with
        // them. The id it returns is the row to stand on.
        ui::common::guarded(this, [&] { releia(lista_.busca(texto)); });
    });
}

std::optional<store::Cidade> Tfrmbuscacidades::escolhe()
{
    const QSqlRecord r = pickRow();
    // An empty record means no row was picked, as when the user went back, so no city is returned.
    if (r.isEmpty())
        return std::nullopt;
    store::Cidade c;
    c.id = r.value(QStringLiteral("id")).toString();
    c.cidade = r.value(QStringLiteral("cidade")).toString();
    c.uf = r.value(QStringLiteral("uf")).toString();
    return c;
}

void Tfrmbuscacidades::showEvent(QShowEvent* event)
{
    // setBase runs on every showing, so a filter set between two showings takes effect the next
    // time.
    lista_.setBase(filtro);
    model()->setQuery(QStringLiteral("id,cidade,uf"), QStringLiteral("cidades"), lista_.where(), lista_.orderBy());
    RowPicker::showEvent(event);
}

void Tfrmbuscacidades::releia(const std::optional<QString>& id)
{
    model()->setQuery(QStringLiteral("id,cidade,uf"), QStringLiteral("cidades"), lista_.where(), lista_.orderBy());
    model()->refresh();
    // No id, or a row number below zero for an id that isn't listed, puts the cursor on the first
    // row.
    const int linha = id ? lista_.linha(*id) : -1;
    grid()->goToRow(linha >= 0 ? linha : 0);
}

}  // namespace parties
