// The program as it is put together: an imported item without product is associated by
// searching, its prices adjusted, and the item grid shows the result.
#include "store/session/Tdm.h"
#include "catalogue/windows/Tfrmbuscaprod.h"
#include "purchases/windows/Tfrmajusteprod.h"
#include "app/gui/ProgramServices.h"
#include "purchases/windows/Tfrmprinc.h"
#include "store/sql/Database.h"
#include "support/Modal.h"
#include "support/Named.h"
#include "support/PurchaseFixture.h"
#include "support/TestStore.h"
#include "ui/common/DataGrid.h"
#include "ui/common/PagedQueryModel.h"
#include "ui/common/RowSource.h"

#include <QLineEdit>
#include <QTest>

using testsupport::keyTarget;
using testsupport::named;
using testsupport::whenModal;

class ReceivingFlowTest : public QObject {
    Q_OBJECT
private slots:
    void enterAssociatesThenAdjusts()
    {
        testsupport::TestStore s{store::Engine::SQLite};
        store::Tdm& dm = s.dm();
        dm.dblocal().exec(QStringLiteral("insert into configs (programa,senha) values ('COMPRAS',false)"));
        dm.banco().exec(QStringLiteral(
            "insert into produtos (codigo,ref,descricao,produto,custo,venda,qtde,apagado) "
            "values (5,'PS14','PARAFUSO SEXTAVADO 1/4','PARAFUSO SEXTAVADO 1/4 GERDAU',5,8,10,false)"));
        testsupport::Invoice invoice;
        invoice.items[0].cProd = QStringLiteral("F-9");
        invoice.items[0].xProd = QStringLiteral("PARAF SEXT 1/4 GERDAU");
        invoice.items[0].vUnCom = QStringLiteral("7.0000000000");
        const int numero = testsupport::importPurchase(dm, invoice);
        QVERIFY(numero > 0);

        ProgramServices services(dm);
        purchases::Tfrmprinc w(dm, services.mainWindow());
        w.show();
        w.activateWindow();
        QTRY_VERIFY(w.entrou());
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(keyTarget(&w), Qt::Key_Return);  // to the purchase's items
        QVERIFY(named<ui::common::DataGrid>(w, QStringLiteral("dbgriddetalhesprodnf"))->hasFocus());

        QString searchedFor;
        auto search = whenModal<catalogue::Tfrmbuscaprod>([&](catalogue::Tfrmbuscaprod* b) {
            QTest::keyClicks(keyTarget(b), QStringLiteral("GERD"));
            searchedFor = named<QLineEdit>(*b, QStringLiteral("edtbusca"))->text();
            QTest::keyClick(keyTarget(b), Qt::Key_Return);
        });
        // The adjustment opens after the association and once more after it is closed:
        // the first time the sale price is typed and saved, the second time it is left.
        int adjustments = 0;
        auto adjust = whenModal<purchases::Tfrmajusteprod>(
            [&](purchases::Tfrmajusteprod* a) {
                if (++adjustments == 1) {
                    auto* edtvenda = named<QLineEdit>(*a, QStringLiteral("edtvenda"));
                    edtvenda->setFocus();
                    edtvenda->selectAll();
                    QTest::keyClicks(edtvenda, QStringLiteral("12"));
                    QTest::keyClick(edtvenda, Qt::Key_Return);
                } else {
                    QTest::keyClick(keyTarget(a), Qt::Key_Escape);
                }
            },
            10000, true);
        QTest::keyClick(keyTarget(&w), Qt::Key_Return);
        testsupport::stop(search);
        testsupport::stop(adjust);

        QCOMPARE(searchedFor, QStringLiteral("GERD"));
        QCOMPARE(adjustments, 2);
        const QSqlRecord item =
            named<ui::common::DataGrid>(w, QStringLiteral("dbgriddetalhesprodnf"))->rowSource()->record(0);
        QCOMPARE(item.value(QStringLiteral("codigo")).toInt(), 5);
        QCOMPARE(item.value(QStringLiteral("venda")).toDouble(), 12.0);
        QCOMPARE(item.value(QStringLiteral("editado")).toBool(), true);
        // The supplier's code is kept for the next invoice.
        QCOMPARE(dm.banco().scalar(QStringLiteral("select ref4 from produtos where codigo=5")).toString(),
                 QStringLiteral("F-9"));
    }
};

QTEST_MAIN(ReceivingFlowTest)
#include "test_receiving_flow.moc"
