#include "reports/purchases/Tqroc.h"

#include "reports/purchases/PurchaseReportPage.h"
#include "reports/purchases/StoreHeader.h"
#include "store/display/DisplayRules.h"
#include "store/sql/Database.h"
#include "store/sql/StoreError.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace reports {

namespace {

constexpr double width = purchaseReportWidth;
const Font value{8};

using Column = ReportColumn;

const QList<Column> columns{
    {"Referência", 0, 24, Align::Center},  {"Descrição", 25, 70, Align::Left},  {"Prateleira", 96, 18, Align::Center},
    {"Box", 115, 14, Align::Center},       {"Estoque", 130, 18, Align::Right},  {"Qtde", 149, 17, Align::Right},
    {"Valor R$", 167, 18, Align::Right},  {"Total R$", 186, 18, Align::Right},
};

QString money(const QVariant& v)
{
    return store::display::money(v).trimmed();
}

void addPurchaseBlock(QList<Element>& e, double top, const QSqlRecord& c)
{
    e.append(Frame{QRectF(0, top, width, 0)});
    const double l1 = top + 2, l2 = top + 6.5, l3 = top + 11;
    addPurchaseLine(e, l1, c.value("numero").toInt(), c.value("documento").toString(), c.value("data").toDate());
    addCaptioned(e, {150, l1}, "Valor R$", 14, Text{QRectF(0, 0, 40, 3.6), money(c.value("ICMS_VlNF")), value, Align::Right});
    addCaptioned(e, {0, l2}, "Fornecedor.:", 19,
                 Text{QRectF(0, 0, 100, 3.6), c.value("codigo").toString() + "  " + c.value("nome").toString(), value});
    addCaptioned(e, {140, l2}, "CNPJ.:", 11, Text{QRectF(0, 0, 53, 3.6), c.value("cnpj").toString(), value});
    addCaptioned(e, {0, l3}, "Telefone(s).:", 19, Text{QRectF(0, 0, 60, 3.6), c.value("fone").toString(), value});
    addCaptioned(e, {88, l3}, "E-Mail.:", 13, Text{QRectF(0, 0, 100, 3.6), c.value("email").toString(), value});
    const double headings = top + 16;
    e.append(Frame{QRectF(0, headings, width, 5)});
    for (const Column& col : columns)
        e.append(Text{QRectF(col.left, headings + 0.8, col.width, 3.6), col.heading, value, col.align});
}

Band detail()
{
    Band band;
    band.height = 4.5;
    for (int i = 0; i < columns.size(); ++i)
        band.elements.append(Text{QRectF(columns[i].left, 0.5, columns[i].width, 3.6), {}, value, columns[i].align, i});
    return band;
}

Rows items(store::Database& banco, int numero)
{
    const QString sql = QStringLiteral(
        "SELECT i.*, p.prateleira AS p_prateleira, p.box AS p_box, p.qtde AS p_qtde FROM compra1 i "
        "LEFT JOIN produtos p ON p.codigo = i.codigo WHERE i.numero = ? ORDER BY i.item");
    auto* db = &banco;
    return {[db, numero] {
                return qsizetype(db->scalar(QStringLiteral("SELECT COUNT(*) FROM compra1 WHERE numero = ?"), {numero})
                                     .toLongLong());
            },
            [db, numero, sql](const std::function<void(const QStringList&)>& row) {
                QSqlQuery q = db->exec(sql, {numero});
                while (db->next(q)) {
                    const QSqlRecord r = q.record();
                    row({r.value("ref").toString(), r.value("descricao").toString(),
                         r.value("p_prateleira").toString(), r.value("p_box").toString(),
                         money(r.value("p_qtde")), store::display::quantity(r.value("qtde")).trimmed(),
                         money(r.value("custoreal")),
                         store::display::total(store::display::ItemValues::fromRecord(r)).trimmed()});
                }
            }};
}

}  // namespace

ReportAndRows Tqroc(store::Database& banco, int numero, const QString& folder)
{
    const auto found = banco.rows(QStringLiteral("SELECT c.*, f.nome, f.cnpj, f.fone, f.email FROM compra c "
                                                 "LEFT JOIN cliente f ON f.codigo = c.codigo WHERE c.numero = ?"),
                                  {numero});
    if (found.isEmpty())
        throw store::StoreError(QStringLiteral("Não há documento de compra p/imprimir !"));
    Report r = purchaseReport(banco, folder);
    addPurchaseBlock(r.title.elements, r.title.height, found.first());
    r.title.height += 22;
    r.detail = detail();
    r.summary.height = 30;
    r.summary.elements = {Frame{QRectF(0, 1, width, 0)}, Frame{QRectF(0, 3, width, 25)}};
    return {r, items(banco, numero)};
}

}  // namespace reports
