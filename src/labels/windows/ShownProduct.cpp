#include "labels/windows/ShownProduct.h"

#include "store/display/DisplayRules.h"
#include "store/sql/Database.h"
#include "ui/common/FormParts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>

namespace labels {

namespace {

const struct {
    const char* field;
    const char* caption;
} shownFields[] = {{"barra", "Código de barras"},
                   {"descricao", "Descrição do produto"},
                   {"ref", "Referência"},
                   {"venda", "Preço R$"},
                   {"marca", "Marca / Fabricante"}};

}  // namespace

QGridLayout* shownProductFields()
{
    auto* grid = new QGridLayout;
    int row = 0;
    for (const auto& f : shownFields) {
        QLineEdit* edit = ui::common::displayOnly();
        edit->setObjectName(QLatin1String(f.field));
        grid->addWidget(new QLabel(QString::fromUtf8(f.caption)), row, 0);
        grid->addWidget(edit, row++, 1);
    }
    return grid;
}

void showProduct(QWidget* window, store::Database& banco, int codigo)
{
    const auto rows = banco.rows(QStringLiteral("select barra,descricao,ref,venda,marca from produtos where codigo=?"),
                                 {codigo});
    if (rows.isEmpty())
        return;
    for (const auto& f : shownFields) {
        const QString field = QLatin1String(f.field);
        const QVariant value = rows.first().value(field);
        if (auto* edit = window->findChild<QLineEdit*>(field))
            edit->setText((field == QLatin1String("venda")
                               ? store::display::money(value)
                               : store::display::displayText(QStringLiteral("produtos"), field, value))
                              .trimmed());
    }
}

}  // namespace labels
