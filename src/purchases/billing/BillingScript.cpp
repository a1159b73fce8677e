#include "purchases/billing/BillingScript.h"

#include "store/helpers/InternalCodes.h"
#include "store/helpers/Text.h"
#include "store/sql/Assignments.h"

namespace purchases::billing {

namespace {

using namespace store::sql;

Statement payable(const BillingLines& b, const ProvisionalInstallment& p, int cr)
{
    return Insert(QStringLiteral("cp"))
        .integer(QStringLiteral("nro"), cr)
        .integer(QStringLiteral("codigo"), b.fornecedor)
        .text(QStringLiteral("nome"), b.nome)
        .date(QStringLiteral("data"), b.data)
        .text(QStringLiteral("descricao"), descricaoFaturamento)
        .text(QStringLiteral("documento"), p.dup)
        .text(QStringLiteral("numero"), store::installmentCode(b.filial, cr))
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
        .statement();
}

// "?,?,…" for the purchases, and their numbers.
Statement numeros(const QList<int>& compras)
{
    Statement s;
    for (int c : compras) {
        s.sql += s.sql.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        s.values << c;
    }
    return s;
}

}  // namespace

QString noteText(const QString& memo)
{
    QString t = store::tiraacentos(memo);
    for (const QChar c : {u'/', u'\\', u',', u'"', u'\n', u'\r'})
        t.replace(c, QLatin1Char(' '));
    return t;
}

QList<Statement> billingLines(const BillingLines& b)
{
    QList<Statement> out;
    int cr = b.primeiroCr;
    for (const ProvisionalInstallment& p : b.parcelas)
        out << payable(b, p, cr++);
    for (int numero : b.compras)
        out << Statement{QStringLiteral("update compra set lctofinanceiro=true where numero=?;"), {numero}}
            << Statement{QStringLiteral("delete from compra3 where numero=? and nome_terminal=?;"),
                         {numero, textValue(b.terminal, 20)}};
    return out;
}

Statement billingGuard(const QList<int>& compras)
{
    return QStringLiteral("update compra set lctofinanceiro=true where numero in (") + numeros(compras)
        + QStringLiteral(") and status='B' and tipo=1 and lctofinanceiro is not true");
}

}  // namespace purchases::billing
