#include "purchases/windows/OpenPurchasesWindow.h"

#include "app/DataModule.h"

#include <QHeaderView>
#include <QSqlQueryModel>
#include <QTableView>

namespace purchases {

OpenPurchasesWindow::OpenPurchasesWindow(app::Tdm& dm, QWidget* parent)
    : QMainWindow(parent), dm_(dm), model_(new QSqlQueryModel(this))
{
    setWindowTitle(QStringLiteral("Talvora"));
    model_->setQuery(QStringLiteral("select compra.numero, compra.emissao, compra.documento, cliente.nome, "
                                    "compra.ICMS_VlNF from compra left join cliente on cliente.codigo=compra.codigo "
                                    "where compra.status='O' order by compra.numero"),
                     dm_.banco().connection());
    const char* titles[] = {"Número", "Emissão", "Documento", "Fornecedor", "Total NF"};
    for (int i = 0; i < 5; ++i)
        model_->setHeaderData(i, Qt::Horizontal, QString::fromUtf8(titles[i]));
    auto* grid = new QTableView(this);
    grid->setModel(model_);
    grid->horizontalHeader()->setStretchLastSection(true);
    setCentralWidget(grid);
    resize(1000, 600);
}

}  // namespace purchases
