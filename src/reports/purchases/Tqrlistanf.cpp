#include "reports/purchases/Tqrlistanf.h"

#include "reports/purchases/StoreHeader.h"
#include "store/display/DisplayRules.h"
#include "store/sql/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace reports {

namespace {

constexpr double width = 190.9;  // Letter less 10 mm left and 15 mm right
constexpr double lineStep = 3.7;
const Font valueFont{7};

// The purchase's fields, in the order of the detail's columns.
const QStringList fields{"documento", "data", "codigo", "nome", "cnpj", "ie", "fantasia", "chave",
                         "ICMS_VlProd", "ICMS_VlFrete", "ICMS_VlSeguro", "ICMS_Valor", "ICMS_VlIPI", "ICMS_VlNF",
                         "ICMS_VBCST", "ICMS_VlDesconto", "ICMS_VST", "ICMS_VlOutros"};
const int firstMoney = 8;

int field(const char* name)
{
    return int(fields.indexOf(QString::fromLatin1(name)));
}

QString where(const ListingFilter& f, QVariantList& params)
{
    params = f.condicao.values;
    return QStringLiteral(" FROM compra LEFT JOIN cliente f ON f.codigo = compra.codigo WHERE ") + f.condicao.sql;
}

struct Cell {
    const char* caption;
    double left;
    double captionWidth;
    const char* field;  // empty: a caption with nothing the program supplies
    double valueWidth;
};

// Lines 1 to 4, then (after the rule) the money lines 5 to 9.
const QList<QList<Cell>> lines{
    {{"Nro.", 0, 7, "documento", 18}, {"Data", 26, 7, "data", 16}, {"Emitente / Fornecedor", 50, 30, "codigo", 10},
     {"", 90, 0, "nome", 60}, {"CNPJ/ CPF.:", 150, 16, "cnpj", 25}},
    {{"Insc. Estadual.:", 0, 22, "ie", 28}, {"Nome Fantasia.:", 50, 22, "fantasia", 70}, {"Fone.:", 150, 10, "", 30}},
    {{"Endereço.:", 0, 15, "", 50}, {"Nro.:", 66, 8, "", 12}, {"Complemento.:", 88, 20, "", 20}, {"Bairro.:", 130, 12, "", 45}},
    {{"Cidade.:", 0, 12, "", 35}, {"UF.:", 48, 7, "", 6}, {"CEP.:", 62, 8, "", 16}, {"NF Modelo.:", 88, 16, "", 6},
     {"Chave.:", 112, 11, "chave", 68}},
    {{"Valor dos produtos R$", 0, 32, "ICMS_VlProd", 24}, {"Frete R$", 64, 20, "ICMS_VlFrete", 24},
     {"PIS R$", 126, 26, "", 24}},
    {{"Base ICMS R$", 0, 32, "", 24}, {"Seguro R$", 64, 20, "ICMS_VlSeguro", 24}, {"COFINS R$", 126, 26, "", 24}},
    {{"ICMS Valor R$", 0, 32, "ICMS_Valor", 24}, {"IPI R$", 64, 20, "ICMS_VlIPI", 24},
     {"Valor da NF R$", 126, 26, "ICMS_VlNF", 24}},
    {{"Base ICMS ST R$", 0, 32, "ICMS_VBCST", 24}, {"Desconto R$", 64, 20, "ICMS_VlDesconto", 24}},
    {{"ICMS ST Valor R$", 0, 32, "ICMS_VST", 24}, {"Despesas R$", 64, 20, "ICMS_VlOutros", 24}},
};

Band detail()
{
    Band band;
    band.elements.append(Frame{QRectF(0, 0, width, 0)});
    double y = 1;
    for (int i = 0; i < lines.size(); ++i) {
        if (i == 4) {
            band.elements.append(Frame{QRectF(0, y + 0.5, width, 0)});
            y += 1.5;
        }
        for (const Cell& c : lines[i]) {
            const int f = *c.field ? field(c.field) : -2;
            const Align align = f >= firstMoney ? Align::Right : Align::Left;
            Text value{QRectF(0, 0, c.valueWidth, lineStep), {}, valueFont, align, f >= 0 ? f : -1};
            addCaptioned(band.elements, {c.left, y}, QString::fromUtf8(c.caption), c.captionWidth, value);
        }
        y += lineStep;
    }
    band.elements.append(Frame{QRectF(0, y + 0.5, width, 0)});
    band.height = y + 1.5;
    return band;
}

Band summary(const ListingTotals& totais)
{
    const QList<QStringList> columns{
        {"Valor dos produtos R$", "Base ICMS ST R$", "ICMS ST R$", "IPI R$"},
        {"Frete R$", "Seguro R$", "Descontos R$", "Total R$"},
        {"Base PIS R$", "Valor PIS R$", "Base COFINS R$", "Valor COFINS R$", "base ICMS R$", "Valor ICMS R$"},
    };
    Band band;
    for (int c = 0; c < columns.size(); ++c) {
        for (int i = 0; i < columns[c].size(); ++i) {
            const QString caption = columns[c].at(i);
            Text value{QRectF(0, 0, 22, 4.5), totais.value(caption, QStringLiteral("0,00")), {10, true}, Align::Right};
            addCaptioned(band.elements, {c * 64.0, 2 + i * 4.5}, caption, 40, value);
        }
    }
    band.height = 2 + 6 * 4.5 + 2;
    return band;
}

QString text(const QSqlRecord& r, int i)
{
    const QVariant v = r.value(i);
    if (i >= firstMoney)
        return store::display::money(v).trimmed();
    if (fields.at(i) == QLatin1String("data"))
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

Rows purchases(store::Database& banco, const ListingFilter& filtro)
{
    QVariantList params;
    const QString from = where(filtro, params);
    QStringList columns;
    for (const QString& f : fields)
        columns.append((f == "nome" || f == "cnpj" || f == "ie" || f == "fantasia" ? "f." : "compra.") + f);
    const QString sql = QStringLiteral("SELECT ") + columns.join(", ") + from + QStringLiteral(" ORDER BY ") +
                        filtro.ordem;
    auto* db = &banco;
    return {[db, from, params] { return qsizetype(db->scalar("SELECT COUNT(*)" + from, params).toLongLong()); },
            [db, sql, params](const std::function<void(const QStringList&)>& row) {
                QSqlQuery q = db->exec(sql, params);
                QStringList values;
                while (db->next(q)) {
                    const QSqlRecord r = q.record();
                    values.clear();
                    for (int i = 0; i < fields.size(); ++i)
                        values.append(text(r, i));
                    row(values);
                }
            }};
}

}  // namespace

QString listingPeriod(const QDate& de, const QDate& ate)
{
    return QStringLiteral("De %1 à %2    Emitido em:")
        .arg(de.toString(QStringLiteral("dd/MM/yyyy")), ate.toString(QStringLiteral("dd/MM/yyyy")));
}

ListingTotals listingTotals(store::Database& banco, const ListingFilter& filtro)
{
    QVariantList params;
    const QString from = where(filtro, params);
    const QList<QPair<QString, QString>> sums{
        {"Valor dos produtos R$", "ICMS_VlProd"}, {"ICMS ST R$", "ICMS_VST"}, {"IPI R$", "ICMS_VlIPI"},
        {"Frete R$", "ICMS_VlFrete"}, {"Seguro R$", "ICMS_VlSeguro"}, {"Descontos R$", "ICMS_VlDesconto"},
        {"Total R$", "ICMS_VlNF"}, {"Valor ICMS R$", "ICMS_Valor"}};
    QStringList columns;
    for (const auto& s : sums)
        columns.append(QStringLiteral("COALESCE(SUM(compra.%1), 0)").arg(s.second));
    const auto rows = banco.rows("SELECT " + columns.join(", ") + from, params);
    ListingTotals totais;
    for (int i = 0; i < sums.size(); ++i)
        totais.insert(sums[i].first, store::display::money(rows.first().value(i)).trimmed());
    return totais;
}

ReportAndRows Tqrlistanf(store::Database& banco, const ListingFilter& filtro, const QString& folder)
{
    Report r;
    r.page.size = QSizeF(215.9, 279.4);
    r.page.margins = QMarginsF(10, 10, 15, 10);
    const StoreHeader header = storeHeader(banco, folder, width, true, listingPeriod(filtro.de, filtro.ate));
    r.title.elements = header.elements;
    const double line = header.height - 6;
    r.title.elements.append(Frame{QRectF(0, line + 0.5, width, 5.5)});
    r.title.elements.append(Text{QRectF(2, line + 1, 60, 5), QStringLiteral("Listagem de compras"), {12, true}});
    r.title.height = header.height + 1;
    r.detail = detail();
    r.summary = summary(listingTotals(banco, filtro));
    r.pageFooter.height = 5;
    r.pageFooter.elements = {PageNumber{QRectF(width - 30, 1, 30, 4), {8}}};
    return {r, purchases(banco, filtro)};
}

}  // namespace reports
