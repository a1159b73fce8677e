#include "support/Catalogue.h"

#include "store/helpers/Gtin.h"
#include "store/helpers/Text.h"
#include "store/sql/Database.h"

#include <QSqlQuery>
#include <QVariant>

namespace bench {

QString gtin(int n)
{
    const QString twelve = QStringLiteral("789") + store::zeros(n, 9);
    return twelve + store::digitoean(twelve);
}

void generateCatalogue(store::Database& banco, int count)
{
    banco.transaction([&] {
        QSqlQuery q(banco.connection());
        q.prepare(QStringLiteral("insert into produtos (codigo,barra,ref,ref4,descricao,un,custo,venda,qtde,apagado,ncm) "
                                 "values (?,?,?,?,?,'UN',?,?,10,false,'22021000')"));
        for (int n = 1; n <= count; ++n) {
            q.addBindValue(n);
            q.addBindValue(gtin(n));
            q.addBindValue(QStringLiteral("REF%1").arg(n));
            q.addBindValue(QStringLiteral("F%1").arg(n));
            q.addBindValue(QStringLiteral("PRODUTO DE TESTE NUMERO %1").arg(n));
            q.addBindValue(10.0 + n % 50);
            q.addBindValue(15.0 + n % 50);
            q.exec();
        }
    });
}

testsupport::Invoice largeInvoice(int items, int catalogueSize)
{
    testsupport::Invoice inv;
    inv.items.clear();
    for (int i = 0; i < items; ++i) {
        const int product = 1 + (i * 7919) % catalogueSize;
        testsupport::InvoiceItem item;
        item.xProd = QStringLiteral("ITEM %1").arg(i);
        switch (i % 4) {
        case 0: item.cEAN = gtin(product); item.cProd = QStringLiteral("X%1").arg(i); break;
        case 1: item.cProd = QStringLiteral("REF%1").arg(product); break;
        case 2: item.cProd = QStringLiteral("F%1").arg(product); break;
        default: item.cEAN = gtin(catalogueSize + 1 + i); item.cProd = QStringLiteral("NOVO%1").arg(i); break;
        }
        inv.items << item;
    }
    for (int d = 1; d <= 12; ++d)
        inv.dups << testsupport::InvoiceDup{QStringLiteral("%1").arg(d, 3, 10, QLatin1Char('0')),
                                            QStringLiteral("2026-%1-10").arg(d, 2, 10, QLatin1Char('0')),
                                            QStringLiteral("10.00")};
    return inv;
}

}  // namespace bench
