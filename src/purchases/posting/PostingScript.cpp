#include "purchases/posting/PostingScript.h"

#include "store/sql/Statement.h"

namespace purchases {

namespace {

using namespace store::sql;

QString produto(int p)
{
    return QStringLiteral(" where codigo=%1;").arg(p);
}

QString linhaCodigoFiscal(const char* coluna, const QString& valor, int p)
{
    return Update(QStringLiteral("produtos"))
        .text(QLatin1String(coluna), valor)
        .where(QStringLiteral("codigo=%1 and %2 is null").arg(p).arg(QLatin1String(coluna)))
        .sql();
}

// An ordinary product takes the stock itself; a composed one passes it to its members.
void linhasEstoque(QStringList& out, const PostingPurchase& c, const PostingItem& i, int p)
{
    const QString entrada = QStringLiteral(",data_ultima_compra=%1").arg(date(c.emissao));
    const auto soma = [&](int codigo, const store::Decimal& qtde) {
        out << QStringLiteral("update produtos set qtde=0 where codigo=%1 and qtde is null;").arg(codigo)
            << QStringLiteral("update produtos set qtde=qtde+%1%2").arg(qtde.sql(), entrada) + produto(codigo);
    };
    const auto membros = c.composicoes.constFind(p);
    if (membros == c.composicoes.cend()) {
        soma(p, i.qtde);
        return;
    }
    for (const Component& m : *membros)
        if (m.codigo)
            soma(*m.codigo, m.qtde.value_or(store::Decimal()) * i.qtde);
}

void linhasProduto(QStringList& out, const PostingPurchase& c, const PostingItem& i)
{
    const int p = *i.codigo;
    out << linhaCodigoFiscal("ncm", i.ncmnfe, p);
    if (const QString cest = cestLine(c, i, p); !cest.isEmpty())
        out << cest;
    if (i.atualizarpreco)
        out << QStringLiteral("update produtos set venda=%1").arg(i.venda.sql()) + produto(p);
    if (i.atualizarcusto)
        out << QStringLiteral("update produtos set custo=%1").arg(i.custoreal.sql()) + produto(p);
    if (i.vBCSTRet > 0)
        out << QStringLiteral("update produtos set vBCSTRet=%1,vICMSSTRet=%2,pST=%3")
                       .arg(i.vBCSTRet.sql(), i.vICMSSTRet.sql(), i.pST.sql()) +
                   produto(p);
    linhasEstoque(out, c, i, p);
}

QString linhaPagar(const PostingPurchase& c, const PostingInstallment& d, int nro, const PostingStamp& m)
{
    return Insert(QStringLiteral("cp"), Insert::Spacing::Tight)
        .integer(QStringLiteral("nro"), nro)
        .integer(QStringLiteral("codigo"), c.fornecedor)
        .text(QStringLiteral("nome"), c.nomeFornecedor)
        .date(QStringLiteral("data"), c.data)
        .text(QStringLiteral("descricao"), QStringLiteral("COMPRA ") + c.nomeFornecedor)
        .text(QStringLiteral("documento"), d.dup)
        .date(QStringLiteral("vencimento"), d.venc)
        .number(QStringLiteral("valor"), d.valor)
        .raw(QStringLiteral("movimento"), m.movimento)
        .flag(QStringLiteral("baixado"), false)
        .integer(QStringLiteral("tipo"), 0)
        .raw(QStringLiteral("cc"), c.cccompra.isEmpty() ? QStringLiteral("2") : c.cccompra)
        .integer(QStringLiteral("id"), 0)
        .integer(QStringLiteral("compra"), c.numero)
        .text(QStringLiteral("numero"), d.id)
        .integer(QStringLiteral("filial"), c.filial)
        .sql();
}

}  // namespace

QString cestLine(const PostingPurchase& c, const PostingItem& i, int p)
{
    if (!i.cest.isEmpty())
        return linhaCodigoFiscal("cest", i.cest, p);
    if (const auto n = c.cestPorNcm.constFind(i.ncmnfe); n != c.cestPorNcm.cend())
        return linhaCodigoFiscal("cest", *n, p);
    if (const auto f = c.cestPorCf.constFind(i.ncmnfe); f != c.cestPorCf.cend())
        return linhaCodigoFiscal("cest", *f, p);
    return {};
}

QStringList postingLines(const PostingPurchase& c, const PostingStamp& m)
{
    QStringList out;
    out << QStringLiteral("update compra1 set data_entrada=%1,hora_entrada=%2, baixado=true where numero=%3;")
               .arg(date(m.hoje), time(m.agora))
               .arg(c.numero);
    for (const PostingItem& i : c.itens)
        if (i.codigo)
            linhasProduto(out, c, i);
    int nro = m.primeiroCr;
    for (const PostingInstallment& d : c.parcelas) {
        if (c.tipo == 1)
            out << QStringLiteral("update compra set lctofinanceiro=true where numero=%1;").arg(c.numero);
        out << linhaPagar(c, d, nro++, m);
    }
    out << QStringLiteral("update compra set status='B', movimento=%1 where numero=%2;").arg(m.movimento).arg(c.numero);
    return out;
}

QString postingGuard(int numero)
{
    return QStringLiteral("update compra set status='B' where numero=%1 and status='O'").arg(numero);
}

}  // namespace purchases
