#include "inbox/fetch/GuardaLote.h"

#include "inbox/distribution/DocumentSummary.h"
#include "store/documents/AccessKey.h"
#include "store/files/KeptFiles.h"
#include "store/sql/Database.h"
#include "store/sql/StoreError.h"
#include "store/sql/Transaction.h"

#include <QHash>
#include <QXmlStreamReader>

namespace inbox {

namespace {

const QString resumo = QStringLiteral("resumo");
const QString completa = QStringLiteral("completa");
const QString cancelada = QStringLiteral("cancelada");
const QString denegada = QStringLiteral("denegada");
const QString importada = QStringLiteral("importada");
const QString desconhecida = QStringLiteral("desconhecida");
const QString cancelamento = QStringLiteral("110111");

// What the document says of its invoice's state; nothing for an event that does not change it.
std::optional<QString> situacaoTrazida(const DocumentSummary& r)
{
    switch (r.tipo) {
    case DocumentKind::Resumo:
        return r.situacao == 2 ? denegada : r.situacao == 3 ? cancelada : resumo;
    case DocumentKind::Completa:
        switch (r.situacao) {
        case 110:
        case 301:
        case 302:
        case 303:
            return denegada;
        case 101:
        case 151:
        case 155:
            return cancelada;
        default:
            return completa;
        }
    case DocumentKind::ResumoEvento:
    case DocumentKind::Evento:
        // An event the service refused (cStat other than 135, 136, 155) cancels nothing.
        if (r.tpEvento == cancelamento
            && (r.cStatEvento == 0 || r.cStatEvento == 135 || r.cStatEvento == 136 || r.cStatEvento == 155))
            return cancelada;
        return std::nullopt;
    case DocumentKind::Outro:
        break;
    }
    return std::nullopt;
}

// A document never takes a row back: cancelled and denied are final, and an invoice imported
// or refused by the store keeps that; a summary arriving after the full invoice changes nothing.
QString combina(const QString& atual, const QString& trazida)
{
    if (atual.isEmpty() || trazida == cancelada || trazida == denegada)
        return trazida;
    if (atual == cancelada || atual == denegada || atual == importada || atual == desconhecida)
        return atual;
    if (atual == completa && trazida == resumo)
        return atual;
    return trazida;
}

// "procEventoNFe_v1.00.xsd" → "procEventoNFe".
QString esquemaDe(const QString& schema)
{
    return schema.section(QLatin1Char('_'), 0, 0).left(20);
}

QVariant texto(const QString& s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// An event's sequence, answer and protocol: the service's answer (retEvento) of a
// procEventoNFe, or the summary's own fields (resEvento).
struct EventData {
    int sequencia = 1;
    QVariant cStat;
    QString motivo;
    QString protocolo;
    QVariant quando;
};

EventData leEvento(const QByteArray& xml)
{
    EventData d;
    QXmlStreamReader reader(xml);
    QStringList caminho;
    bool temSequencia = false;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            caminho << reader.name().toString();
            continue;
        }
        if (token == QXmlStreamReader::EndElement) {
            if (!caminho.isEmpty())
                caminho.removeLast();
            continue;
        }
        if (token != QXmlStreamReader::Characters || reader.isWhitespace() || caminho.isEmpty())
            continue;
        const QString nome = caminho.last();
        const QString valor = reader.text().toString().trimmed();
        const bool resposta = caminho.contains(QLatin1String("retEvento")) || caminho.first() == QLatin1String("resEvento");
        if (nome == QLatin1String("nSeqEvento") && !temSequencia) {
            d.sequencia = qMax(1, valor.toInt());
            temSequencia = true;
        } else if (nome == QLatin1String("dhEvento") && !d.quando.isValid()) {
            const QDateTime t = QDateTime::fromString(valor, Qt::ISODate);
            if (t.isValid())
                d.quando = double(t.toMSecsSinceEpoch());
        } else if (resposta && nome == QLatin1String("cStat")) {
            d.cStat = valor.toInt();
        } else if (resposta && (nome == QLatin1String("xMotivo") || (nome == QLatin1String("xEvento") && d.motivo.isEmpty()))) {
            d.motivo = valor.left(255);
        } else if (resposta && nome == QLatin1String("nProt")) {
            d.protocolo = valor.left(15);
        }
    }
    return d;
}

// A key's row as the batch leaves it.
struct Linha {
    bool existe = false;
    bool mudou = false;
    QString nsu;
    QString esquema;
    QString cnpjemit;
    QString nomeemit;
    QString emissao;
    QVariant valor;
    QString situacao;
};

QHash<QString, Linha> linhasExistentes(store::Database& banco, const QStringList& chaves)
{
    QHash<QString, Linha> linhas;
    if (chaves.isEmpty())
        return linhas;
    QStringList marcas;
    QVariantList valores;
    for (const QString& c : chaves) {
        marcas << QStringLiteral("?");
        valores << c;
    }
    // One read for the whole batch.
    const QString sql = QStringLiteral("select chave, nsu, esquema, cnpjemit, nomeemit, emissao, valor, situacao from caixanfe "
                                       "where chave in (")
        + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
    for (const QSqlRecord& r : banco.rows(sql, valores)) {
        Linha l;
        l.existe = true;
        l.nsu = r.value(1).toString();
        l.esquema = r.value(2).toString();
        l.cnpjemit = r.value(3).toString();
        l.nomeemit = r.value(4).toString();
        l.emissao = r.value(5).toString();
        l.valor = r.value(6);
        l.situacao = r.value(7).toString();
        linhas.insert(r.value(0).toString(), l);
    }
    return linhas;
}

}  // namespace

QList<ArrivedDocument> keepBatch(store::Database& banco, const QString& cnpjBase, const QString& estacao,
                                   const QList<ReceivedDocument>& documentos, const NsuPosition& posicao,
                                   const std::function<bool(const QString&, const QByteArray&)>& guardaXml,
                                   qint64 agora)
{
    QList<DocumentSummary> resumos;
    QStringList chaves;
    for (const ReceivedDocument& d : documentos) {
        resumos << summariseDocument(d);
        if (store::documents::isAccessKey(resumos.last().chave) && !chaves.contains(resumos.last().chave))
            chaves << resumos.last().chave;
    }

    store::Transaction transacao(banco);
    QHash<QString, Linha> linhas = linhasExistentes(banco, chaves);
    QStringList ordem;
    QList<ArrivedDocument> chegados;
    store::PreparedQuery evento = banco.prepare(QStringLiteral(
        "insert into caixanfeevento (chave, evento, sequencia, enviado, cstat, motivo, protocolo) values (?,?,?,?,?,?,?) "
        "on conflict (chave, evento, sequencia) do nothing"));
    for (qsizetype i = 0; i < documentos.size(); ++i) {
        const ReceivedDocument& doc = documentos.at(i);
        const DocumentSummary& r = resumos.at(i);
        if (!store::documents::isAccessKey(r.chave))
            continue;  // nothing the inbox keeps (another kind of document)
        const bool ehEvento = r.tipo == DocumentKind::ResumoEvento || r.tipo == DocumentKind::Evento;
        const std::optional<QString> trazida = situacaoTrazida(r);
        Linha& l = linhas[r.chave];
        if (ehEvento) {
            const EventData e = leEvento(doc.xml);
            evento.run({r.chave, r.tpEvento.left(6), e.sequencia, e.quando, e.cStat, texto(e.motivo), texto(e.protocolo)});
            // An event of an invoice the inbox does not hold makes a row only when it cancels it.
            if (!l.existe && !l.mudou && !trazida) {
                linhas.remove(r.chave);
                continue;
            }
            if (l.cnpjemit.isEmpty())
                l.cnpjemit = r.cnpjEmitente.left(14);
        } else {
            l.cnpjemit = r.cnpjEmitente.left(14);
            if (!r.nomeEmitente.isEmpty())
                l.nomeemit = r.nomeEmitente.left(60);
            if (r.emissao.isValid())
                l.emissao = r.emissao.toString(Qt::ISODate).left(25);
            l.valor = r.valor.toDouble();
        }
        if (trazida)
            l.situacao = combina(l.situacao, *trazida);
        l.nsu = doc.nsu.left(15);
        l.esquema = esquemaDe(doc.schema);
        l.mudou = true;
        if (!ordem.contains(r.chave))
            ordem << r.chave;
        if (r.tipo == DocumentKind::Completa && guardaXml && !guardaXml(store::kept::purchaseXml(r.chave), doc.xml))
            throw store::StoreError(QStringLiteral("Não foi possível guardar o XML da nota %1: nenhum documento do lote "
                                                   "foi guardado.")
                                        .arg(r.chave));
        chegados << ArrivedDocument{l.nsu,        l.esquema,  r.chave,
                                     l.situacao,   l.cnpjemit, l.nomeemit,
                                     l.emissao,    store::Decimal::fromSql(l.valor), r.tpEvento};
    }

    store::PreparedQuery insere = banco.prepare(
        QStringLiteral("insert into caixanfe (chave, cnpjbase, nsu, esquema, cnpjemit, nomeemit, emissao, valor, situacao, "
                       "recebida) values (?,?,?,?,?,?,?,?,?,?)"));
    store::PreparedQuery atualiza = banco.prepare(QStringLiteral(
        "update caixanfe set nsu=?, esquema=?, cnpjemit=?, nomeemit=?, emissao=?, valor=?, situacao=? where chave=?"));
    for (const QString& chave : ordem) {
        const Linha& l = linhas.value(chave);
        if (l.existe)
            atualiza.run({l.nsu, l.esquema, texto(l.cnpjemit), texto(l.nomeemit), texto(l.emissao), l.valor,
                          texto(l.situacao), chave});
        else
            insere.run({chave, cnpjBase, l.nsu, l.esquema, texto(l.cnpjemit), texto(l.nomeemit), texto(l.emissao), l.valor,
                        texto(l.situacao), double(agora)});
    }

    // The turn is renewed with the batch, and only while it is still this workstation's.
    QString sql = QStringLiteral("update caixanfensu set ultnsu=?, maxnsu=?, cstat=?, motivo=?, consultada=?, ocupada_ate=?");
    QVariantList valores{posicao.ultNSU, posicao.maxNSU, posicao.cStat, texto(posicao.motivo.left(255)),
                         double(posicao.consultada), double(posicao.ocupadaAte)};
    if (posicao.proxima) {
        sql += QStringLiteral(", proxima=?");
        valores << double(*posicao.proxima);
    }
    sql += QStringLiteral(" where cnpjbase=? and estacao=?");
    valores << cnpjBase << estacao;
    if (banco.exec(sql, valores).numRowsAffected() != 1)
        throw store::StoreError(QStringLiteral("Outra estação assumiu a consulta das notas: o lote não foi guardado."));
    transacao.commit();
    return chegados;
}

}  // namespace inbox
