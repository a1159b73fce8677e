#include "catalogue/history/Analisahistorico.h"

#include "store/sql/Database.h"
#include "store/sql/Flag.h"
#include "store/sql/Transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace catalogue {

namespace {

// The rows of one kind whose product belongs to the analysis: `column` names the product
// code of the kind's table. For the composition, sales count the product and the composed
// products that contain it; the other kinds count the product's components.
struct KindFilter {
    QString condition;
    QVariantList params;
};

KindFilter salesFilter(HistoryKind kind, int codigo, const QString& similar)
{
    switch (kind) {
    case HistoryKind::Similares:
        return {QStringLiteral("produtos.\"similar\"=?"), {similar}};
    case HistoryKind::Composicao:
        return {QStringLiteral("(cupom1.codigo=? or cupom1.codigo in (select produto from prod1 where codigo=?))"),
                {codigo, codigo}};
    case HistoryKind::Individual:
        break;
    }
    return {QStringLiteral("cupom1.codigo=?"), {codigo}};
}

KindFilter otherFilter(HistoryKind kind, const QString& column, int codigo, const QString& similar)
{
    switch (kind) {
    case HistoryKind::Similares:
        return {column + QStringLiteral(" in (select codigo from produtos where \"similar\"=?)"), {similar}};
    case HistoryKind::Composicao:
        return {column + QStringLiteral("<>? and ") + column + QStringLiteral(" in (select codigo from prod1 where produto=?)"),
                {codigo, codigo}};
    case HistoryKind::Individual:
        break;
    }
    return {column + QStringLiteral("=?"), {codigo}};
}

double num(const QSqlRecord& r, const char* name)
{
    return r.value(QLatin1String(name)).toDouble();
}

int integer(const QSqlRecord& r, const char* name)
{
    return r.value(QLatin1String(name)).toInt();
}

QString text(const QSqlRecord& r, const char* name)
{
    return r.value(QLatin1String(name)).toString();
}

QDate date(const QSqlRecord& r, const char* name)
{
    return r.value(QLatin1String(name)).toDate();
}

QTime time(const QSqlRecord& r, const char* name)
{
    return QTime::fromString(r.value(QLatin1String(name)).toString().left(8), QStringLiteral("HH:mm:ss"));
}

class Reader {
public:
    Reader(store::Database& banco, const HistoryProgress& progress) : banco_(banco), progress_(progress) {}

    // Reads the statement's rows, telling the progress; false when stopped.
    bool read(const QString& status, const QString& sql, const QVariantList& params,
              const std::function<void(const QSqlRecord&)>& each)
    {
        const QList<QSqlRecord> rows = banco_.rows(sql, params);
        for (int i = 0; i < rows.size(); ++i) {
            if (progress_ && !progress_(status, i, int(rows.size())))
                return false;
            each(rows.at(i));
        }
        return !progress_ || progress_(status, int(rows.size()), int(rows.size()));
    }

private:
    store::Database& banco_;
    const HistoryProgress& progress_;
};

// The staff's names joined by the columns that hold their codes.
QString staffNames(const QString& atendente, const QString& vendedor, const QString& operador)
{
    return QStringLiteral(" left join funcion fa on fa.codigo=") + atendente
        + QStringLiteral(" left join funcion fv on fv.codigo=") + vendedor
        + QStringLiteral(" left join funcion fo on fo.codigo=") + operador;
}

HistoryRow sale(const QSqlRecord& r)
{
    HistoryRow h;
    h.tipo_operacao = Operacao::Venda;
    h.data = h.data_lcto = date(r, "data");
    h.hora = time(r, "hora");
    h.cliente = integer(r, "cliente");
    h.nome_cliente = text(r, "nome_cliente");
    h.qtde_venda = num(r, "qtde");
    h.venda = num(r, "valor");
    h.desconto = num(r, "desconto");
    h.liquido = h.venda - h.venda * h.desconto / 100;
    h.vl_desconto = h.desconto / 100 * h.venda;
    h.total_bruto = h.qtde_venda * h.venda;
    h.total_liquido = h.qtde_venda * h.liquido;
    h.numero_venda = integer(r, "numero");
    h.codigo_atendente = h.codigo_operador = integer(r, "atendente");
    h.nome_atendente = h.nome_operador = text(r, "nome_atendente");
    h.codigo_vendedor = integer(r, "vendedor");
    h.nome_vendedor = text(r, "nome_vendedor");
    h.ref = text(r, "ref");
    h.descricao = text(r, "descricao");
    return h;
}

HistoryRow purchase(const QSqlRecord& r)
{
    HistoryRow h;
    h.tipo_operacao = Operacao::Compra;
    h.data = date(r, "data_compra");
    h.data_lcto = h.data_entrega = date(r, "data_entrada");
    h.hora = time(r, "hora_entrada");
    if (!h.hora.isValid())
        h.hora = QTime(23, 59, 59);
    h.cliente = integer(r, "fornecedor");
    h.nome_cliente = text(r, "nome_cliente");
    h.qtde_compra = num(r, "qtde");
    h.custo = num(r, "custoreal");
    h.venda = h.liquido = num(r, "venda");
    h.total_bruto = h.total_liquido = h.qtde_compra * h.custo;
    h.documento = text(r, "documento");
    h.numero_compra = integer(r, "numero");
    h.ref = text(r, "ref");
    h.descricao = text(r, "descricao");
    return h;
}

HistoryRow returned(const QSqlRecord& r)
{
    HistoryRow h;
    h.tipo_operacao = Operacao::Devolucao;
    h.data = date(r, "data");
    h.data_lcto = date(r, "dt_lcto");
    h.hora = time(r, "hora");
    h.cliente = integer(r, "cliente");
    h.nome_cliente = text(r, "nome_cliente");
    h.qtde_devolucao = num(r, "qtde");
    h.custo = num(r, "custo");
    h.venda = h.liquido = num(r, "venda");
    h.total_bruto = h.total_liquido = h.qtde_devolucao * h.venda;
    h.numero_venda = integer(r, "nrvenda");
    h.numero_devolucao = integer(r, "numero");
    h.numero_inventario = integer(r, "inventario");
    h.codigo_atendente = integer(r, "codigo_atendente");
    h.nome_atendente = text(r, "nome_atendente");
    h.codigo_vendedor = integer(r, "codigo_vendedor");
    h.nome_vendedor = text(r, "nome_vendedor");
    h.codigo_operador = integer(r, "funcion");
    h.nome_operador = text(r, "nome_operador");
    h.ref = text(r, "ref");
    h.descricao = text(r, "descricao");
    return h;
}

HistoryRow loss(const QSqlRecord& r)
{
    HistoryRow h;
    h.tipo_operacao = Operacao::Perda;
    h.data = h.data_lcto = date(r, "data");
    h.hora = time(r, "hora");
    h.qtde_perdas = num(r, "qtde");
    h.custo = num(r, "custo");
    h.venda = h.liquido = num(r, "venda");
    h.total_bruto = h.total_liquido = h.qtde_perdas * h.venda;
    h.numero_devolucao = integer(r, "devolucao");
    h.numero_perda = integer(r, "numero");
    h.numero_inventario = integer(r, "inventario");
    h.codigo_operador = integer(r, "funcion");
    h.nome_operador = text(r, "nome_operador");
    h.ref = text(r, "ref");
    h.descricao = text(r, "descricao");
    return h;
}

HistoryRow count(const QSqlRecord& r)
{
    HistoryRow h;
    h.tipo_operacao = Operacao::Inventario;
    h.data = h.data_lcto = date(r, "data");
    h.hora = time(r, "hora");
    h.qtde_inventario = num(r, "contagem");
    h.qtde_estoque = num(r, "estoque");
    h.custo = num(r, "custo");
    h.venda = h.liquido = num(r, "venda");
    h.total_bruto = h.total_liquido = h.qtde_inventario * h.venda;
    h.numero_inventario = integer(r, "numero");
    h.codigo_operador = integer(r, "atendente");
    h.nome_operador = text(r, "nome_operador");
    h.ref = text(r, "ref");
    h.descricao = text(r, "descricao");
    return h;
}

}  // namespace

std::optional<HistoryAnalysis> analisahistorico(store::Database& banco, int codigo, HistoryKind kind,
                                                const QDate& inicio, const HistoryProgress& progress)
{
    const QList<QSqlRecord> product = banco.rows(
        QStringLiteral("select \"similar\",qtde,custo,venda,apagado from produtos where codigo=?"), {codigo});
    if (product.isEmpty() || store::asBool(product.first().value(QStringLiteral("apagado"))))
        return std::nullopt;
    const QString similar = product.first().value(QStringLiteral("similar")).toString();
    HistoryAnalysis analysis;
    analysis.estoque = num(product.first(), "qtde");
    analysis.custo = num(product.first(), "custo");
    analysis.venda = num(product.first(), "venda");

    Reader reader(banco, progress);
    QList<HistoryRow> sales, purchases, counts, returns, losses;
    const KindFilter s = salesFilter(kind, codigo, similar);
    if (!reader.read(QStringLiteral("Analisando vendas.."),
                     QStringLiteral("select cupom1.numero,cupom1.qtde,cupom1.valor,cupom1.desconto,cupom.data,cupom.hora,"
                                    "cupom.vendedor,cupom.codigo cliente,cupom.atendente,produtos.ref,produtos.descricao,"
                                    "cl.nome nome_cliente,fa.nome nome_atendente,fv.nome nome_vendedor "
                                    "from cupom1 join cupom on cupom.numero=cupom1.numero "
                                    "join produtos on produtos.codigo=cupom1.codigo "
                                    "left join cliente cl on cl.codigo=cupom.codigo")
                         + staffNames(QStringLiteral("cupom.atendente"), QStringLiteral("cupom.vendedor"),
                                      QStringLiteral("cupom.atendente"))
                         + QStringLiteral(" where ") + s.condition
                         + QStringLiteral(" and cupom.data>=? order by cupom.data,cupom.hora,cupom1.numero"),
                     s.params + QVariantList{inicio}, [&](const QSqlRecord& r) {
                         if (date(r, "data").isValid())
                             sales << sale(r);
                     }))
        return std::nullopt;

    const KindFilter p = otherFilter(kind, QStringLiteral("compra1.codigo"), codigo, similar);
    if (!reader.read(QStringLiteral("Analisando Compras..."),
                     QStringLiteral("select compra1.numero,compra1.qtde,compra1.custoreal,compra1.venda,compra1.baixado,"
                                    "compra1.data_compra,compra1.data_entrada,compra1.hora_entrada,compra.documento,"
                                    "compra.codigo fornecedor,cl.nome nome_cliente,produtos.ref,produtos.descricao "
                                    "from compra1 join compra on compra.numero=compra1.numero "
                                    "left join produtos on produtos.codigo=compra1.codigo "
                                    "left join cliente cl on cl.codigo=compra.codigo where ")
                         + p.condition + QStringLiteral(" order by compra1.numero,compra1.item"),
                     p.params, [&](const QSqlRecord& r) {
                         if (store::asBool(r.value(QStringLiteral("baixado"))))
                             purchases << purchase(r);
                     }))
        return std::nullopt;

    const KindFilter d = otherFilter(kind, QStringLiteral("devolve.codigo"), codigo, similar);
    if (!reader.read(QStringLiteral("Analisando Devoluções..."),
                     QStringLiteral("select devolve.*,cl.nome nome_cliente,fa.nome nome_atendente,fv.nome nome_vendedor,"
                                    "fo.nome nome_operador from devolve left join cliente cl on cl.codigo=devolve.cliente")
                         + staffNames(QStringLiteral("devolve.codigo_atendente"), QStringLiteral("devolve.codigo_vendedor"),
                                      QStringLiteral("devolve.funcion"))
                         + QStringLiteral(" where ") + d.condition + QStringLiteral(" order by devolve.numero"),
                     d.params, [&](const QSqlRecord& r) { returns << returned(r); }))
        return std::nullopt;

    const KindFilter l = otherFilter(kind, QStringLiteral("perdas.codigo"), codigo, similar);
    if (!reader.read(QStringLiteral("Analisando perdas..."),
                     QStringLiteral("select perdas.*,fo.nome nome_operador from perdas "
                                    "left join funcion fo on fo.codigo=perdas.funcion "
                                    "where perdas.devolucao is null and ")
                         + l.condition + QStringLiteral(" order by perdas.numero"),
                     l.params, [&](const QSqlRecord& r) { losses << loss(r); }))
        return std::nullopt;

    const KindFilter e = otherFilter(kind, QStringLiteral("estoque.codigo"), codigo, similar);
    if (!reader.read(QStringLiteral("Analisando Inventários..."),
                     QStringLiteral("select estoque.*,fo.nome nome_operador from estoque "
                                    "left join funcion fo on fo.codigo=estoque.atendente where ")
                         + e.condition + QStringLiteral(" order by estoque.numero"),
                     e.params, [&](const QSqlRecord& r) { counts << count(r); }))
        return std::nullopt;

    analysis.rows = sales + purchases + counts + returns + losses;
    return analysis;
}

void writeHistprod(store::Database& dblocal, const QList<HistoryRow>& rows)
{
    store::Transaction transaction(dblocal);
    dblocal.exec(QStringLiteral("delete from histprod"));
    store::PreparedQuery insert = dblocal.prepare(QStringLiteral(
        "insert into histprod (tipo_operacao,data,data_entrega,data_lcto,hora,cliente,nome_cliente,qtde_compra,"
        "qtde_venda,qtde_devolucao,qtde_perdas,qtde_inventario,qtde_estoque,custo,venda,desconto,liquido,vl_desconto,"
        "total_bruto,total_liquido,documento,numero_venda,numero_compra,numero_devolucao,numero_perda,"
        "numero_inventario,codigo_atendente,codigo_vendedor,codigo_operador,nome_atendente,nome_vendedor,"
        "nome_operador,ref,descricao,obs) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    const auto orNull = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };
    for (const HistoryRow& h : rows)
        insert.run({int(h.tipo_operacao), orNull(h.data), orNull(h.data_entrega), orNull(h.data_lcto),
                    h.hora.isValid() ? QVariant(h.hora.toString(QStringLiteral("HH:mm:ss"))) : QVariant(), h.cliente,
                    h.nome_cliente, h.qtde_compra, h.qtde_venda, h.qtde_devolucao, h.qtde_perdas, h.qtde_inventario,
                    h.qtde_estoque, h.custo, h.venda, h.desconto, h.liquido, h.vl_desconto, h.total_bruto,
                    h.total_liquido, h.documento, h.numero_venda, h.numero_compra, h.numero_devolucao, h.numero_perda,
                    h.numero_inventario, h.codigo_atendente, h.codigo_vendedor, h.codigo_operador, h.nome_atendente,
                    h.nome_vendedor, h.nome_operador, h.ref, h.descricao, h.obs});
    transaction.commit();
}

QString operationDescription(Operacao tipo)
{
    switch (tipo) {
    case Operacao::Venda:
        return QStringLiteral("VENDAS");
    case Operacao::Compra:
        return QStringLiteral("COMPRA");
    case Operacao::Devolucao:
        return QStringLiteral("DEVOLUÇÃO");
    case Operacao::Perda:
        return QStringLiteral("PERDA");
    case Operacao::Inventario:
        break;
    }
    return QStringLiteral("INVENTÁRIO");
}

}  // namespace catalogue
