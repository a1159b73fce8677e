#include "inbox/view/DescricaoDocumento.h"

#include "store/helpers/Decimal.h"
#include "store/sql/Database.h"

#include <QDateTime>
#include <QSqlRecord>
#include <QStringList>
#include <QXmlStreamReader>

namespace inbox {

namespace {

// "2026-12-14T10:00:00-03:00" as dd/MM/yyyy HH:mm; the text as it came when it is not a time.
QString horaLegivel(const QString& iso)
{
    const QDateTime t = QDateTime::fromString(iso, Qt::ISODate);
    return t.isValid() ? t.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : iso;
}

struct InvoiceItemRow {
    QString descricao;
    QString quantidade;
    QString unidade;
    QString valor;
};

struct ReadInvoice {
    QString emitente;
    QString cnpj;
    QString numero;
    QString serie;
    QString emissao;
    QString total;
    QList<InvoiceItemRow> itens;
};

ReadInvoice leNota(const QByteArray& xml)
{
    ReadInvoice n;
    QXmlStreamReader r(xml);
    QStringList caminho;
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::EndElement) {
            if (!caminho.isEmpty())
                caminho.removeLast();
            continue;
        }
        if (t != QXmlStreamReader::StartElement)
            continue;
        const QString nome = r.name().toString();
        const QString pai = caminho.isEmpty() ? QString() : caminho.last();
        if (nome == QLatin1String("det"))
            n.itens << InvoiceItemRow{};
        const bool folha = (pai == QLatin1String("emit") && (nome == QLatin1String("xNome") || nome == QLatin1String("CNPJ")))
            || (pai == QLatin1String("ide")
                && (nome == QLatin1String("nNF") || nome == QLatin1String("serie") || nome == QLatin1String("dhEmi")))
            || (pai == QLatin1String("ICMSTot") && nome == QLatin1String("vNF"))
            || (pai == QLatin1String("prod") && !n.itens.isEmpty()
                && (nome == QLatin1String("xProd") || nome == QLatin1String("qCom") || nome == QLatin1String("uCom")
                    || nome == QLatin1String("vProd")));
        if (!folha) {
            caminho << nome;
            continue;
        }
        const QString texto = r.readElementText().trimmed();
        if (pai == QLatin1String("emit"))
            (nome == QLatin1String("xNome") ? n.emitente : n.cnpj) = texto;
        else if (pai == QLatin1String("ide"))
            (nome == QLatin1String("nNF") ? n.numero : nome == QLatin1String("serie") ? n.serie : n.emissao) = texto;
        else if (pai == QLatin1String("ICMSTot"))
            n.total = texto;
        else {
            InvoiceItemRow& i = n.itens.last();
            (nome == QLatin1String("xProd") ? i.descricao
             : nome == QLatin1String("qCom") ? i.quantidade
             : nome == QLatin1String("uCom") ? i.unidade
                                             : i.valor) = texto;
        }
    }
    return n;
}

}  // namespace

QString describeDocument(store::Database& banco, const QString& chave, const QByteArray& xmlCompleto)
{
    QStringList linhas;
    const QList<QSqlRecord> doc = banco.rows(
        QStringLiteral("select situacao, nsu, cnpjemit, nomeemit, emissao, valor, compra from caixanfe where chave = ?"),
        {chave});
    linhas << QStringLiteral("Chave de acesso: %1").arg(chave);
    if (!doc.isEmpty()) {
        const QSqlRecord& r = doc.first();
        linhas << QStringLiteral("Situação: %1").arg(r.value(QStringLiteral("situacao")).toString())
               << QStringLiteral("NSU: %1").arg(r.value(QStringLiteral("nsu")).toString())
               << QStringLiteral("Emitente: %1 - %2")
                      .arg(r.value(QStringLiteral("cnpjemit")).toString(), r.value(QStringLiteral("nomeemit")).toString())
               << QStringLiteral("Emissão: %1").arg(horaLegivel(r.value(QStringLiteral("emissao")).toString()))
               << QStringLiteral("Valor: %1").arg(store::Decimal::fromSql(r.value(QStringLiteral("valor"))).asShown(2));
        if (!r.value(QStringLiteral("compra")).isNull())
            linhas << QStringLiteral("Compra: %1").arg(r.value(QStringLiteral("compra")).toInt());
    }
    if (!xmlCompleto.isEmpty()) {
        const ReadInvoice n = leNota(xmlCompleto);
        const QString serie = n.serie.isEmpty() ? QString() : QStringLiteral(" série ") + n.serie;
        linhas << QString() << QStringLiteral("NF-e %1%2, emitida em %3").arg(n.numero, serie, horaLegivel(n.emissao))
               << QStringLiteral("Emitente: %1 - %2").arg(n.cnpj, n.emitente);
        for (const InvoiceItemRow& i : n.itens)
            linhas << QStringLiteral("  %1  %2 %3  %4").arg(i.descricao, i.quantidade, i.unidade, i.valor);
        linhas << QStringLiteral("Total da nota: %1").arg(n.total);
    } else {
        linhas << QString() << QStringLiteral("Só o resumo da nota está na caixa de entrada.");
    }
    const QList<QSqlRecord> eventos = banco.rows(
        QStringLiteral("select evento, enviado, cstat, motivo, protocolo from caixanfeevento where chave = ? "
                       "order by enviado"),
        {chave});
    if (!eventos.isEmpty())
        linhas << QString() << QStringLiteral("Eventos enviados:");
    for (const QSqlRecord& e : eventos)
        linhas << QStringLiteral("  %1 em %2: %3 - %4 %5")
                      .arg(e.value(QStringLiteral("evento")).toString(),
                           QDateTime::fromMSecsSinceEpoch(qint64(e.value(QStringLiteral("enviado")).toDouble()))
                               .toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                           e.value(QStringLiteral("cstat")).toString(), e.value(QStringLiteral("motivo")).toString(),
                           e.value(QStringLiteral("protocolo")).toString())
                      .trimmed();
    return linhas.join(QLatin1Char('\n'));
}

}  // namespace inbox
