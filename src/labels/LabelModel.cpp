#include "labels/LabelModel.h"

#include "store/helpers/Text.h"
#include "store/sql/Database.h"
#include "store/sql/StoreError.h"

namespace labels {

namespace {

int numberOf(const QVariant& v, int fallback)
{
    if (v.isNull())
        return fallback;
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : fallback;
}

bool flagOf(const QVariant& v)
{
    // Booleans come back as true/false from the server and as 1/0 from SQLite.
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString t = v.toString();
    return store::textobool(t) || t == QLatin1String("1");
}

}  // namespace

int LabelElement::number(const char* column, int fallback) const
{
    return numberOf(value(column), fallback);
}

QString LabelElement::text(const char* column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

bool LabelElement::flag(const char* column) const
{
    return flagOf(value(column));
}

QVariant LabelElement::value(const char* column) const
{
    const int at = row_.indexOf(QLatin1String(column));
    return at < 0 ? QVariant() : row_.value(at);
}

LabelModel readModel(store::Database& banco, int codigo)
{
    const auto rows = banco.rows(QStringLiteral("select * from etiquetas where codigo=?"), {codigo});
    if (rows.isEmpty())
        throw store::StoreError(QStringLiteral("Modelo de etiqueta não encontrado: %1").arg(codigo));
    const QSqlRecord& r = rows.first();
    auto n = [&r](const char* c, int fallback = 0) { return numberOf(r.value(QLatin1String(c)), fallback); };
    LabelModel m;
    m.codigo = codigo;
    m.descricao = r.value(QStringLiteral("descricao")).toString();
    m.porScript = flagOf(r.value(QStringLiteral("ETQ_Impressao_por_Script")));
    m.py = n("ETQ_PY");
    m.px = n("ETQ_PX");
    m.unidade = n("ETQ_Unidade");
    const QVariant temperatura = r.value(QStringLiteral("ETQ_Temperatura"));
    m.temperatura = temperatura.isNull() ? QString() : temperatura.toString();
    m.modelo = n("ETQ_Modelo");
    m.velocidade = n("ETQ_Velocidade", -1);
    m.paginaDeCodigo = n("ETQ_PaginaDeCodigo");
    m.avanco = n("ETQ_Avanco");
    m.backFeed = flagOf(r.value(QStringLiteral("ETQ_BackFeed")));
    m.dpi = n("ETQ_DPI");
    m.margemEsquerda = n("ETQ_MargemEsquerda");
    m.origem = n("ETQ_Origem");
    m.largura = n("ETQ_Largura");
    m.altura = n("ETQ_Altura");
    return m;
}

QList<LabelElement> readElements(store::Database& banco, int codigo)
{
    QList<LabelElement> elementos;
    const auto rows = banco.rows(QStringLiteral("select etiq1.*,etiq2.* from etiq1 left join etiq2 on "
                                                "etiq2.codigo=etiq1.dado_campo where etiq1.numero=? "
                                                "order by etiq1.item"),
                                 {codigo});
    for (const QSqlRecord& r : rows)
        elementos << LabelElement(r);
    return elementos;
}

QList<ListedModel> listModels(store::Database& banco)
{
    QList<ListedModel> lista;
    for (const QSqlRecord& r : banco.rows(QStringLiteral("select codigo,descricao from etiquetas order by codigo")))
        lista << ListedModel{r.value(0).toInt(), r.value(1).toString()};
    return lista;
}

QString modelText(const ListedModel& modelo)
{
    return store::zeros(modelo.codigo, 2) + QLatin1Char(' ') + modelo.descricao;
}

}  // namespace labels
