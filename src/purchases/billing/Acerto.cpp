#include "purchases/billing/Acerto.h"

#include "store/helpers/Dates.h"

#include <QSet>

namespace purchases::billing {

namespace {

QString valor(const store::Decimal& d)
{
    return d.asShown(2);
}

int fornecedor(const QSqlRecord& r)
{
    return r.value(QStringLiteral("codigo")).toInt();
}

}  // namespace

QString purchaseRow(const QString& documento, const QDate& emissao)
{
    return QStringLiteral("DOC. Nr.") + documento + QStringLiteral(" DE ") + emissao.toString(store::shortDateFormat) +
           QStringLiteral(" R$ ");
}

QString refuseSettling(const QList<QSqlRecord>& marcadas)
{
    store::Decimal soma;
    QSet<int> fornecedores;
    for (const QSqlRecord& r : marcadas) {
        soma += store::Decimal::fromSql(r.value(QStringLiteral("ICMS_VlNF")));
        fornecedores.insert(fornecedor(r));
    }
    if (!(soma > store::Decimal()))
        return msgSemMarcacao;
    // Payables are one supplier's: purchases of several cannot become the same installments.
    if (fornecedores.size() > 1)
        return msgFornecedoresDiferentes;
    return {};
}

Acerto acerto(const QList<QSqlRecord>& marcadas, const QDateTime& agora)
{
    Acerto a;
    QStringList linhas{QStringLiteral("PARCELAMENTO DE COMPRA EXPRESSA ")};
    for (const QSqlRecord& r : marcadas) {
        const store::Decimal vl = store::Decimal::fromSql(r.value(QStringLiteral("ICMS_VlNF")));
        a.compras << r.value(QStringLiteral("numero")).toInt();
        a.total += vl;
        linhas << purchaseRow(r.value(QStringLiteral("documento")).toString(),
                              r.value(QStringLiteral("emissao")).toDate()) +
                      valor(vl);
    }
    linhas << QStringLiteral("TOTAL R$ ") + valor(a.total) + QStringLiteral(" REALIZADO EM ") +
                  agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    a.obs = linhas.join(QLatin1Char('\n'));
    if (!marcadas.isEmpty()) {
        const QSqlRecord& ultima = marcadas.last();
        a.documento = ultima.value(QStringLiteral("documento")).toString();
        a.data = ultima.value(QStringLiteral("emissao")).toDate();
        a.fornecedor = fornecedor(ultima);
        a.nome = ultima.value(QStringLiteral("nome")).toString();
    }
    return a;
}

}  // namespace purchases::billing
