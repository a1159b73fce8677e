/*
 * Fills the store's history tables with invented activity: sales, returns, losses, stock counts
 * and posted purchases. It also writes a few product notes and bitmap pictures into the data
 * folder. writeMovements draws every value from one Random with a fixed seed, so the same
 * catalogue and date always give the same rows. Sales decide which codes can be returned, and the
 * first losses point back at those returns. Deleted products take part in no movement.
 */
#include "app/demo/DemoMovements.h"

#include "store/counters/Counters.h"
#include "store/sql/Database.h"

#include <QDataStream>
#include <QDir>
#include <QFile>

namespace demo {

namespace {

// Every seller, attendant and employee code in the movements is drawn between 1 and this count.
constexpr int staffCount = 3;

// The list holds pointers into catalogue.products, so the catalogue must stay alive and unchanged
// while the list is in use; products flagged apagado are skipped.
QList<const Product*> sellable(const Catalogue& catalogue)
{
    QList<const Product*> out;
    for (const Product& p : catalogue.products)
        if (!p.apagado)
            out << &p;
    return out;
}

// Builds a time of day with each field padded to two digits, for example 9, 5 and 41 give
// "09:05:41"; the hour comes from between(8, 19).
QString hour(Random& rnd)
{
    return QStringLiteral("%1:%2:%3")
        .arg(rnd.between(8, 19), 2, 10, QLatin1Char('0'))
        .arg(rnd.below(60), 2, 10, QLatin1Char('0'))
        .arg(rnd.below(60), 2, 10, QLatin1Char('0'));
}

// A weighed product gets an amount in tenths (a draw of 17 gives 1.7), any other product a whole
// count.
double quantity(Random& rnd, const Product& p)
{
    return p.balanca ? rnd.between(2, 30) / 10.0 : rnd.between(1, 6);
}

// One receipt a sale: about six tenths of the catalogue sold a few times over six months.
QList<int> writeSales(store::Database& banco, const QList<const Product*>& products, const QDate& today, Random& rnd)
{
    // Each receipt holds a single line, and its produtos total is qtde times the sale price;
    // arredondamento and codigo are written as 0.
    auto receipt = banco.prepare(QStringLiteral(
        "insert into cupom (numero,data,hora,vendedor,produtos,arredondamento,codigo,atendente) values (?,?,?,?,?,0,0,?)"));
    auto line = banco.prepare(
        QStringLiteral("insert into cupom1 (numero,codigo,qtde,valor,desconto,custo) values (?,?,?,?,?,?)"));
    QList<int> sold;
    // Receipt numbers count up from 1 across all products, and each line insert reuses the number
    // just given to its receipt.
    int numero = 0;
    for (const Product* p : products) {
        if (!rnd.chance(60))
            continue;
        // The returned codes are each product that got at least one receipt, once each and in
        // catalogue order; writeReturns picks only from these.
        sold << p->codigo;
        const int times = rnd.between(2, 12);
        for (int t = 0; t < times; ++t) {
            const double qtde = quantity(rnd, *p);
            // About one line in ten carries a discount of 5.
            const double desconto = rnd.chance(10) ? 5 : 0;
            // Dates spread over the 180 days before today; seller and attendant are separate
            // draws, so they may differ.
            receipt.run({++numero, today.addDays(-rnd.below(180)), hour(rnd), rnd.between(1, staffCount),
                         qtde * p->venda, rnd.between(1, staffCount)});
            line.run({numero, p->codigo, qtde, p->venda, desconto, p->custo});
        }
    }
    return sold;
}

QList<int> writeReturns(store::Database& banco, const Catalogue& catalogue, const QList<int>& sold, const QDate& today,
                        Random& rnd)
{
    // Every return is of one unit, with client 0 and sale number 0, so no return is tied to a
    // receipt.
    auto insert = banco.prepare(QStringLiteral(
        "insert into devolve (numero,data,hora,codigo,ref,descricao,un,marca,qtde,custo,venda,cliente,funcion,nrvenda,"
        "codigo_atendente,codigo_vendedor,dt_lcto) values (?,?,?,?,?,?,?,?,1,?,?,0,?,0,?,?,?)"));
    QList<int> numbers;
    // At most 25 returns, numbered 1 to 25; with nothing sold the loop does not run and the empty
    // result leaves every loss unlinked.
    for (int n = 1; n <= 25 && !sold.isEmpty(); ++n) {
        // sold holds each code once, so a code sold many times is no likelier to be picked than
        // one sold once.
        const Product* p = catalogue.product(sold.at(rnd.below(int(sold.size()))));
        const QDate day = today.addDays(-rnd.below(90));
        // dt_lcto repeats the return's own date; funcion, codigo_atendente and codigo_vendedor are
        // three separate draws.
        insert.run({n, day, hour(rnd), p->codigo, p->ref, p->descricao, p->un, p->marca, p->custo, p->venda,
                    rnd.between(1, staffCount), rnd.between(1, staffCount), rnd.between(1, staffCount), day});
        numbers << n;
    }
    return numbers;
}

// A few losses come from a returned item: the history leaves those out.
void writeLosses(store::Database& banco, const QList<const Product*>& products, const QList<int>& returns,
                 const QDate& today, Random& rnd)
{
    auto insert = banco.prepare(QStringLiteral(
        "insert into perdas (numero,data,hora,codigo,ref,descricao,un,marca,qtde,custo,venda,funcion,obs,devolucao) "
        "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (int n = 1; n <= 30; ++n) {
        const Product* p = products.at(rnd.below(int(products.size())));
        // When any return exists, returns holds 25 numbers, so losses 1 to 5 link to returns 1 to
        // 5 through index n - 1; every other loss gets a null devolucao and the note VENCIDO.
        const bool fromReturn = n <= 5 && !returns.isEmpty();
        insert.run({n, today.addDays(-rnd.below(150)), hour(rnd), p->codigo, p->ref, p->descricao, p->un, p->marca,
                    quantity(rnd, *p), p->custo, p->venda, rnd.between(1, staffCount),
                    fromReturn ? QStringLiteral("AVARIA NA DEVOLUCAO") : QStringLiteral("VENCIDO"),
                    fromReturn ? QVariant(returns.at(n - 1)) : QVariant()});
    }
}

void writeCounts(store::Database& banco, const QList<const Product*>& products, const QDate& today, Random& rnd)
{
    // Each count stores the catalogue quantity as contagem and an estoque figure a few units away,
    // for example qtde 20 with a draw of -2 stores 18.
    auto insert = banco.prepare(QStringLiteral(
        "insert into estoque (numero,data,hora,codigo,ref,descricao,un,marca,estoque,contagem,custo,venda,atendente) "
        "values (?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (int n = 1; n <= 40; ++n) {
        const Product* p = products.at(rnd.below(int(products.size())));
        insert.run({n, today.addDays(-rnd.below(120)), hour(rnd), p->codigo, p->ref, p->descricao, p->un, p->marca,
                    p->qtde + rnd.between(-3, 3), p->qtde, p->custo, p->venda, rnd.between(1, staffCount)});
    }
}

// Purchases posted before the demo starts: numbered from the store's counters, as posting would.
void writePostedPurchases(store::Database& banco, const Catalogue& catalogue, const QList<Party>& suppliers,
                          const QDate& today, Random& rnd)
{
    // Every header gets status 'B' and lctofiscal true; it is inserted after its items, once their
    // total is known.
    auto header = banco.prepare(QStringLiteral(
        "insert into compra (numero,emissao,documento,codigo,status,movimento,data,tipo,lctofinanceiro,lctofiscal,"
        "ICMS_VlProd,ICMS_VlNF) values (?,?,?,?,'B',?,?,?,?,true,?,?)"));
    auto item = banco.prepare(QStringLiteral(
        "insert into compra1 (numero,item,codigo,qtde,custo,custoreal,margem,venda,baixado,data_compra,data_entrada,"
        "hora_entrada,ref,descricao,un,codigo_fornecedor,atualizarpreco,atualizarcusto) "
        "values (?,?,?,?,?,?,?,?,true,?,?,?,?,?,?,?,true,true)"));
    for (int n = 0; n < 12; ++n) {
        // A supplier with no live, non-kit product is skipped before proximacompra is called, so
        // skipped rounds use no purchase number and fewer than 12 purchases may result.
        const int s = rnd.below(int(suppliers.size()));
        QList<const Product*> ofSupplier;
        for (const Product& p : catalogue.products)
            if (p.supplier == s && !p.apagado && !p.kit)
                ofSupplier << &p;
        if (ofSupplier.isEmpty())
            continue;
        const int numero = store::proximacompra(banco);
        const QDate day = today.addDays(-rnd.between(5, 170));
        const int lines = std::min<int>(int(ofSupplier.size()), rnd.between(3, 8));
        double total = 0;
        for (int i = 0; i < lines; ++i) {
            // Products are stepped through seven at a time from offset n; with 5 products and n =
            // 1 the indexes are 1, 3, 0, 2, 4.
            const Product* p = ofSupplier.at((i * 7 + n) % ofSupplier.size());
            const double qtde = rnd.between(6, 48);
            total += qtde * p->custo;
            // The margin is the sale price's percentage over cost, e.g. cost 10 and price 14 give
            // 40; a zero cost gives 0 instead of dividing by zero.
            item.run({numero, i + 1, p->codigo, qtde, p->custo, p->custo, p->custo > 0 ? (p->venda / p->custo - 1) * 100 : 0,
                      p->venda, day.addDays(-2), day, hour(rnd), p->ref, p->descricao, p->un, suppliers.at(s).codigo});
        }
        // Every third is an express purchase; half of them are still to be billed.
        const bool expressa = n % 3 == 0;
        // Rounds 0, 3, 6 and 9 are express purchases, of which only 3 and 9 are billed; all other
        // purchases are billed.
        const bool faturada = !expressa || n % 2 == 1;
        // The document number is 100000 plus 37 per round, e.g. 100111 for n = 3; emission is two
        // days before posting, the same day the items carry as their purchase date.
        header.run({numero, day.addDays(-2), QString::number(100000 + n * 37), suppliers.at(s).codigo,
                    store::proximomovimento(banco), day, expressa ? 1 : 0, faturada, total, total});
    }
}

// A small picture drawn as a 24-bit BMP: stripes in the product's own colour.
QByteArray picture(int codigo)
{
    // A row is 64 pixels of 3 bytes, 192 bytes, a multiple of four, so the BMP rows need no
    // padding.
    constexpr int side = 64;
    const int rowBytes = side * 3;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    // The file header holds the total size, a reserved zero and the pixel offset 54, which is this
    // 14-byte header plus the 40-byte info header that follows.
    out << quint32(54 + rowBytes * side) << quint32(0) << quint32(54);
    // A positive height means rows are stored bottom-up; 24 bits per pixel, no compression.
    out << quint32(40) << qint32(side) << qint32(side) << quint16(1) << quint16(24) << quint32(0)
        << quint32(rowBytes * side) << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    // The colour is the code times a constant, cut to a byte, so it repeats for the same code;
    // code 5 gives red 9, green 229, blue 145.
    const quint8 r = quint8(codigo * 53), g = quint8(codigo * 97), b = quint8(codigo * 29);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Diagonal bands eight pixels wide alternate between the colour and white.
            const bool stripe = ((x + y) / 8) % 2 == 0;
            // BMP stores each pixel as blue, green, red.
            out << quint8(stripe ? b : 255) << quint8(stripe ? g : 255) << quint8(stripe ? r : 255);
        }
    return bytes;
}

}  // namespace

void writeMovements(store::Database& banco, const Catalogue& catalogue, const QList<Party>& suppliers,
                    const QDate& today)
{
    Random rnd(20261214);
    const QList<const Product*> products = sellable(catalogue);
    // writeLosses and writeCounts pick from products by index and need it non-empty.
    if (products.isEmpty())
        return;
    // All writers share one random sequence, so reordering or adding a call changes every later
    // row as well as the sold-to-returns-to-losses links.
    const QList<int> sold = writeSales(banco, products, today, rnd);
    const QList<int> returns = writeReturns(banco, catalogue, sold, today, rnd);
    writeLosses(banco, products, returns, today, rnd);
    writeCounts(banco, products, today, rnd);
    writePostedPurchases(banco, catalogue, suppliers, today, rnd);
}

void writeProductDocuments(const QString& pastadados, const Catalogue& catalogue)
{
    // Nothing is written if the documentos folder cannot be created; a file that fails to open is
    // skipped without notice.
    const QString folder = QDir(pastadados).filePath(QStringLiteral("documentos"));
    if (!QDir().mkpath(folder))
        return;
    const QList<const Product*> products = sellable(catalogue);
    // Takes every tenth sellable product among the first 50, so at most five products: indexes 0,
    // 10, 20, 30 and 40.
    for (int i = 0; i < products.size() && i < 50; i += 10) {
        const int codigo = products.at(i)->codigo;
        QFile note(QDir(folder).filePath(QStringLiteral("obsprod_%1.txt").arg(codigo)));
        if (note.open(QIODevice::WriteOnly))
            note.write("Conferir validade no recebimento.\r\nExpor na gondola da entrada.\r\n");
        QFile image(QDir(folder).filePath(QStringLiteral("fotoprod_%1.bmp").arg(codigo)));
        if (image.open(QIODevice::WriteOnly))
            image.write(picture(codigo));
    }
}

}  // namespace demo
