#include "purchases/installments/InstallmentForm.h"

#include "store/helpers/Dates.h"
#include "store/helpers/Text.h"
#include "store/sql/Database.h"

#include <QSqlQuery>

namespace purchases {

QStringList accountLines(store::Database& banco)
{
    QSqlQuery q = banco.exec(QStringLiteral("select codigo,descricao from contas order by codigo"));
    QStringList linhas;
    while (banco.next(q))
        linhas << store::zeros(q.value(0).toLongLong(), 3) + QLatin1Char(' ') + q.value(1).toString();
    return linhas;
}

int accountOfLine(const QString& linha)
{
    return linha.left(3).trimmed().toInt();
}

int lineOfAccount(const QStringList& linhas, int conta)
{
    for (qsizetype i = linhas.size() - 1; i >= 0; --i)
        if (accountOfLine(linhas.at(i)) == conta)
            return int(i);
    return -1;
}

int cashLine(const QStringList& linhas, int contacaixa)
{
    if (linhas.isEmpty())
        return -1;
    const int linha = lineOfAccount(linhas, contacaixa);
    return linha >= 0 ? linha : 0;
}

int contacaixa(store::Database& banco)
{
    return banco.scalar(QStringLiteral("select contacaixa from sistema")).toInt();
}

QString installmentValueText(const store::Decimal& valor)
{
    return valor.asShown(2);
}

InstallmentFields newInstallmentFields(const QStringList& linhas, int contacaixa, const QDate& hoje)
{
    InstallmentFields c;
    c.venc = hoje.toString(store::shortDateFormat);
    c.valor = installmentValueText(0);
    c.pgto = false;
    c.linhaConta = cashLine(linhas, contacaixa);
    return c;
}

InstallmentFields installmentFields(const QSqlRecord& parcela, const QStringList& linhas, int contacaixa)
{
    InstallmentFields c;
    c.dup = parcela.value(QStringLiteral("dup")).toString();
    c.venc = parcela.value(QStringLiteral("venc")).toDate().toString(store::shortDateFormat);
    c.valor = installmentValueText(store::Decimal::fromSql(parcela.value(QStringLiteral("valor"))));
    c.forma = parcela.value(QStringLiteral("forma")).toString();
    if (const QVariant pgto = parcela.value(QStringLiteral("pgto")); !pgto.isNull())
        c.pgto = pgto.toBool();
    const QVariant conta = parcela.value(QStringLiteral("conta"));
    c.linhaConta = conta.isNull() ? -1 : lineOfAccount(linhas, conta.toInt());
    if (c.linhaConta < 0)
        c.linhaConta = cashLine(linhas, contacaixa);
    return c;
}

SelectedInstallment selecionadade(const QSqlRecord& parcela)
{
    return {parcela.value(QStringLiteral("id")).toString(), parcela.value(QStringLiteral("dup")).toString(),
            parcela.value(QStringLiteral("venc")).toDate()};
}

}  // namespace purchases
