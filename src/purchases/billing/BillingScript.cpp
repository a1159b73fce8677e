#include "purchases/billing/BillingScript.h"

#include "store/helpers/InternalCodes.h"
#include "store/helpers/Text.h"
#include "store/sql/Statement.h"

namespace purchases::billing {

namespace {

using namespace store::sql;

QString payable(const BillingLines& b, const ProvisionalInstallment& p, int cr)
{
    return Insert(QStringLiteral("cp"))
        .integer(QStringLiteral("nro"), cr)
        .integer(QStringLiteral("codigo"), b.fornecedor)
        .text(QStringLiteral("nome"), b.nome)
        .date(QStringLiteral("data"), b.data)
        .text(QStringLiteral("descricao"), descricaoFaturamento)
        .text(QStringLiteral("documento"), p.dup)
        .text(QStringLiteral("numero"), store::codigoParcela(b.filial, cr))
        .date(QStringLiteral("vencimento"), p.venc)
        .number(QStringLiteral("valor"), store::Decimal(p.valor))
        .integer(QStringLiteral("juro"), 0)
        .integer(QStringLiteral("multa"), 0)
        .text(QStringLiteral("obs"), b.obs)
        .integer(QStringLiteral("movimento"), b.movimento)
        .null(QStringLiteral("movimentocaixa"))
        .flag(QStringLiteral("baixado"), false)
        .integer(QStringLiteral("tipo"), 0)
        .integer(QStringLiteral("cc"), b.cc)
        .integer(QStringLiteral("id"), 0)
        .integer(QStringLiteral("filial"), b.filial)
        .sql();
}

QString numeros(const QList<int>& compras)
{
    QStringList n;
    for (int c : compras)
        n << integer(c);
    return n.join(QLatin1Char(','));
}

}  // namespace

QString textoObs(const QString& memo)
{
    QString t = store::tiraacentos(memo);
    for (const QChar c : {u'/', u'\\', u',', u'"', u'\n', u'\r'})
        t.replace(c, QLatin1Char(' '));
    return t;
}

QStringList billingLines(const BillingLines& b)
{
    QStringList out;
    int cr = b.primeiroCr;
    for (const ProvisionalInstallment& p : b.parcelas)
        out << payable(b, p, cr++);
    for (int numero : b.compras)
        out << QStringLiteral("update compra set lctofinanceiro=true where numero=%1;").arg(numero)
            << QStringLiteral("delete from compra3 where numero=%1 and nome_terminal=%2;")
                   .arg(integer(numero), literal(b.terminal, 20));
    return out;
}

QString billingGuard(const QList<int>& compras)
{
    return QStringLiteral("update compra set lctofinanceiro=true where numero in (%1) and status='B' and tipo=1 "
                          "and lctofinanceiro is not true")
        .arg(numeros(compras));
}

}  // namespace purchases::billing
