// Posting of a 990-item purchase (a tenth of them composed products) with 12 installments
// against a 200,000-product catalogue, against a baseline that makes the same updates and
// inserts with prepared statements and nothing else.
#include "purchases/posting/Baixar.h"
#include "support/Catalogue.h"
#include "support/ScriptedPrompts.h"
#include "support/TestStore.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>

namespace {

constexpr int catalogueSize = 200000;
constexpr int items = 990;
constexpr int installments = 12;
constexpr int rounds = 3;

// 199 shares no factor with 200,000, so k from 0 to 989 gives 990 distinct products: k 0 gives 1,
// k 1 gives 200, k 989 gives 196812.
int productOf(int k) { return 1 + (k * 199) % catalogueSize; }
// k 0, 10, …, 980: 99 composed items.
bool composed(int k) { return k % 10 == 0; }

// Members of the composed products, well away from the purchased ones.
void addCompositions(store::Database& banco)
{
    // Two members per composed product, quantities 1 and 2. For k 10, productOf is 1991, so the
    // members are 991 + 150000 + m: 150992 and 150993.
    banco.transaction([&] {
        QSqlQuery q(banco.connection());
        q.prepare(QStringLiteral("insert into prod1 (produto,codigo,qtde) values (?,?,?)"));
        for (int k = 0; k < items; k += 10)
            for (int m = 1; m <= 2; ++m) {
                q.addBindValue(productOf(k));
                q.addBindValue(productOf(k) % 1000 + 150000 + m);
                q.addBindValue(double(m));
                q.exec();
            }
    });
}

void openPurchase(store::Database& banco, int numero)
{
    // The purchase number is written into the SQL text itself; the items and installments are
    // bound.
    banco.transaction([&] {
        banco.exec(QStringLiteral("insert into compra (numero,codigo,status,tipo,emissao,data) values "
                                  "(%1,1,'O',0,'2026-01-15','2026-01-16')")
                       .arg(numero));
        QSqlQuery item(banco.connection());
        item.prepare(QStringLiteral("insert into compra1 (numero,item,codigo,qtde,ncmnfe,CEST,atualizarpreco,venda,"
                                    "atualizarcusto,custoreal,vBCSTRet,vICMSSTRet,pST) values (?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        // Quantities cycle from 1 to 7, CEST is set only when k is a multiple of 3, and vBCSTRet
        // is 10 only when k is a multiple of 5.
        for (int k = 0; k < items; ++k) {
            for (const QVariant& v :
                 {QVariant(numero), QVariant(k + 1), QVariant(productOf(k)), QVariant(1.0 + k % 7),
                  QVariant(QStringLiteral("22021000")), QVariant(k % 3 ? QString() : QStringLiteral("0300700")),
                  QVariant(true), QVariant(12.5), QVariant(true), QVariant(8.25), QVariant(k % 5 ? 0.0 : 10.0),
                  QVariant(1.8), QVariant(18.0)})
                item.addBindValue(v);
            item.exec();
        }
        QSqlQuery dup(banco.connection());
        dup.prepare(QStringLiteral("insert into compra2 (numero,dup,id,venc,valor) values (?,?,?,?,?)"));
        // 12 installments of 100.0, due every 30 days after the issue date. For purchase 1 the
        // third installment's id ends in 103, padded to "00103".
        for (int d = 1; d <= installments; ++d) {
            for (const QVariant& v : {QVariant(numero), QVariant(QStringLiteral("%1/%2").arg(numero).arg(d)),
                                      QVariant(QStringLiteral("59010000%1").arg(numero * 100 + d, 5, 10, QLatin1Char('0'))),
                                      QVariant(QDate(2026, 1, 15).addDays(30 * d)), QVariant(100.0)})
                dup.addBindValue(v);
            dup.exec();
        }
    });
}

// Binds the values by position in list order and runs the statement; the outcome is not checked.
void bindExec(QSqlQuery& q, const QVariantList& values)
{
    for (const QVariant& v : values)
        q.addBindValue(v);
    q.exec();
}

// firstCr is the number of the first payable minus one; the statements are prepared inside the
// timed transaction.
qint64 baseline(store::Database& banco, int numero, int firstCr)
{
    QElapsedTimer t;
    t.start();
    banco.transaction([&] {
        QSqlQuery items1(banco.connection()), ncm(banco.connection()), cest(banco.connection()),
            venda(banco.connection()), custo(banco.connection()), st(banco.connection()), zero(banco.connection()),
            stock(banco.connection()), cp(banco.connection()), compra(banco.connection());
        items1.prepare(QStringLiteral("update compra1 set data_entrada=?,hora_entrada=?,baixado=true where numero=?"));
        ncm.prepare(QStringLiteral("update produtos set ncm=? where codigo=? and ncm is null"));
        cest.prepare(QStringLiteral("update produtos set cest=? where codigo=? and cest is null"));
        venda.prepare(QStringLiteral("update produtos set venda=? where codigo=?"));
        custo.prepare(QStringLiteral("update produtos set custo=? where codigo=?"));
        st.prepare(QStringLiteral("update produtos set vBCSTRet=?,vICMSSTRet=?,pST=? where codigo=?"));
        zero.prepare(QStringLiteral("update produtos set qtde=0 where codigo=? and qtde is null"));
        stock.prepare(QStringLiteral("update produtos set qtde=qtde+?,data_ultima_compra=? where codigo=?"));
        cp.prepare(QStringLiteral("insert into cp(nro,codigo,nome,data,descricao,documento,vencimento,valor,movimento,"
                                  "baixado,tipo,cc,id,compra,numero,filial) values(?,?,?,?,?,?,?,?,?,false,0,2,0,?,?,0)"));
        compra.prepare(QStringLiteral("update compra set status='B',movimento=? where numero=?"));
        const QDate emissao(2026, 1, 15);
        // One statement marks every item of the purchase as entered.
        bindExec(items1, {QDate::currentDate(), QTime::currentTime(), numero});
        for (int k = 0; k < items; ++k) {
            const int p = productOf(k);
            bindExec(ncm, {QStringLiteral("22021000"), p});
            bindExec(cest, {QStringLiteral("0300700"), p});
            bindExec(venda, {12.5, p});
            bindExec(custo, {8.25, p});
            // Only every fifth item gets the retained-ST values, matching the items opened with
            // vBCSTRet 10.
            if (k % 5 == 0)
                bindExec(st, {10.0, 1.8, 18.0, p});
            const double q = 1.0 + k % 7;
            // The qtde=0 update runs before the addition, because qtde+? on a null qtde stays null
            // in SQL.
            if (!composed(k)) {
                bindExec(zero, {p});
                bindExec(stock, {q, emissao, p});
                continue;
            }
            // A composed item adds its stock to its two members, member m taking q × m, and leaves
            // the product itself untouched.
            for (int m = 1; m <= 2; ++m) {
                bindExec(zero, {p % 1000 + 150000 + m});
                bindExec(stock, {q * m, emissao, p % 1000 + 150000 + m});
            }
        }
        // run passes 900000 + round × 100, so round 1 numbers its payables 900101 to 900112;
        // rounds are 100 apart and never overlap.
        for (int d = 1; d <= installments; ++d)
            bindExec(cp, {firstCr + d, 1, QStringLiteral("FORNECEDOR"), QDate(2026, 1, 16), QStringLiteral("COMPRA FORNECEDOR"),
                          QStringLiteral("%1/%2").arg(numero).arg(d), emissao.addDays(30 * d), 100.0, numero, numero,
                          QStringLiteral("id%1").arg(d)});
        bindExec(compra, {numero, numero});
    });
    return t.elapsed();
}

void run(store::Engine engine, QTextStream& out)
{
    testsupport::TestStore s(engine);
    bench::generateCatalogue(s.banco(), catalogueSize);
    addCompositions(s.banco());
    // Supplier 1 is the codigo the opened purchases carry.
    s.banco().exec(QStringLiteral("insert into cliente (codigo,nome) values (1,'FORNECEDOR')"));
    qint64 best = std::numeric_limits<qint64>::max();
    qint64 bestBaseline = best;
    // Each round opens purchase 900000 + round for the baseline and purchase round for
    // postPurchase; opening is outside both clocks.
    for (int round = 1; round <= rounds; ++round) {
        openPurchase(s.banco(), 900000 + round);
        bestBaseline = std::min(bestBaseline, baseline(s.banco(), 900000 + round, 900000 + round * 100));
        openPurchase(s.banco(), round);
        testsupport::ScriptedPrompts prompts;
        QElapsedTimer t;
        t.start();
        // Only postPurchase is inside the timer.
        const auto m = purchases::postPurchase(s.dm().workspace(), prompts, round);
        best = std::min(best, t.elapsed());
        // The round's time has already been taken into best whether or not posting succeeded.
        if (!m)
            QTextStream(stderr) << "posting failed: " << prompts.messages.join(QLatin1Char('|')) << "\n";
    }
    out << testsupport::engineName(engine) << ": posting of " << items << " items, " << installments
        << " installments: " << best << " ms, baseline " << bestBaseline << " ms, ratio "
        << QString::number(double(best) / std::max<qint64>(1, bestBaseline), 'f', 2) << "\n";
    out.flush();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    for (store::Engine e : testsupport::engines())
        run(e, out);
    return 0;
}
