#include "inbox/fetch/BuscaDocumentos.h"

#include "inbox/distribution/DistributionRequest.h"
#include "inbox/distribution/DistributionAnswer.h"
#include "inbox/fetch/EnderecoDistribuicao.h"
#include "inbox/fetch/GuardaLote.h"
#include "inbox/fetch/QueryTurn.h"
#include "parties/queries/Configuranfe.h"
#include "parties/queries/ConsCadAddress.h"
#include "parties/queries/QueryError.h"
#include "parties/queries/TrocaSefaz.h"
#include "store/session/Tdm.h"
#include "store/sql/Database.h"

#include <QElapsedTimer>

#include <optional>

namespace inbox {

namespace {

using parties::queries::QueryError;

// The service's rule: after "nothing new" the next query waits an hour, or it answers 656.
constexpr qint64 umaHoraMs = 60 * 60 * 1000;
const QString nsuZero = nsuText(0);

QString digitos(const QString& texto)
{
    QString d;
    for (const QChar c : texto)
        if (c.isLetterOrNumber())
            d += c.toUpper();
    return d;
}

qint64 numeroNsu(const QString& nsu)
{
    return nsu.trimmed().toLongLong();
}

struct NsuStatus {
    QString ultNSU;
    qint64 proxima = 0;
};

NsuStatus situacaoNsu(store::Database& banco, const QString& base)
{
    // The base's row exists before anyone takes the turn on it.
    banco.exec(QStringLiteral("insert into caixanfensu (cnpjbase, ultnsu, maxnsu) values (?,?,?) "
                              "on conflict (cnpjbase) do nothing"),
               {base, nsuZero, nsuZero});
    const QSqlRecord r = banco.rows(QStringLiteral("select ultnsu, proxima from caixanfensu where cnpjbase=?"), {base})
                             .value(0);
    NsuStatus s;
    s.ultNSU = r.value(0).toString().isEmpty() ? nsuZero : nsuText(numeroNsu(r.value(0).toString()));
    s.proxima = qint64(r.value(1).toDouble());
    return s;
}

}  // namespace

SearchOptions storeOptions(store::Tdm& dm)
{
    parties::queries::NfeSettings c;
    parties::queries::configuranfe(dm.banco(), dm.workingFolder(), c);
    SearchOptions o;
    o.conf = c.comunicacao;
    o.producao = c.producao;
    o.cnpj = digitos(dm.banco().scalar(QStringLiteral("select cnpj from sistema order by codigo")).toString());
    if (o.cnpj.size() != 14)
        throw QueryError(QStringLiteral("O CNPJ da loja não está informado no cadastro da empresa: a consulta das notas "
                                        "precisa dele."));
    o.cUFAutor = parties::queries::codigoUf(c.uf);
    if (o.cUFAutor.isEmpty())
        throw QueryError(QStringLiteral("A UF da loja não está informada no cadastro da empresa: a consulta das notas "
                                        "precisa dela."));
    return o;
}

SearchResult findDocuments(store::Database& banco, const SearchOptions& o, parties::queries::A1Certificate& certificado,
                               store::Prompts& prompts)
{
    const std::function<qint64()> agora = o.agora ? o.agora : [] { return QDateTime::currentMSecsSinceEpoch(); };
    const QString cnpj = digitos(o.cnpj);
    const QString base = cnpj.left(8);
    if (cnpj.size() != 14)
        throw QueryError(QStringLiteral("O CNPJ da loja não está informado no cadastro da empresa: a consulta das notas "
                                        "precisa dele."));
    SearchResult resultado;
    const auto quando = [](qint64 ms) { return ms > 0 ? QDateTime::fromMSecsSinceEpoch(ms) : QDateTime(); };

    NsuStatus nsu = situacaoNsu(banco, base);
    if (nsu.proxima > agora()) {
        resultado.estado = SearchResult::Estado::Aguardando;
        resultado.proxima = quando(nsu.proxima);
        return resultado;
    }
    const QString estacao = o.estacao.isEmpty() ? QueryTurn::thisWorkstation() : o.estacao;
    QueryTurn vez(banco, base, estacao, agora);
    if (!vez.toma()) {
        resultado.estado = SearchResult::Estado::Ocupada;
        resultado.estacao = vez.dono();
        return resultado;
    }
    // Another workstation may have finished its round between the look and the turn.
    nsu = situacaoNsu(banco, base);
    if (nsu.proxima > agora()) {
        resultado.estado = SearchResult::Estado::Aguardando;
        resultado.proxima = quando(nsu.proxima);
        return resultado;
    }

    DistributionRequest pedido;
    pedido.tpAmb = o.producao ? 1 : 2;
    pedido.cUFAutor = o.cUFAutor;
    pedido.documento = cnpj;
    const QUrl endereco = distributionAddress(o.producao, o.conf.urlDistribuicaoDFe);
    QString ult = nsu.ultNSU;
    // One reading of the certificate and the authorities for the whole round.
    std::optional<QSslConfiguration> tls;
    for (;;) {
        QElapsedTimer rede;
        rede.start();
        if (!tls)
            tls = parties::queries::tlsSefaz(o.conf, certificado, prompts);
        const store::net::HttpAnswer resposta =
            parties::queries::switchSefaz(o.conf, *tls, endereco, pedido.byLastNsu(ult), tipoDistribuicao());
        resultado.msNaRede += rede.elapsed();
        DistributionAnswer ret;
        try {
            ret = readDistributionAnswer(resposta.body);
        } catch (const DistributionAnswerError& e) {
            throw QueryError(QString::fromUtf8(e.what()));
        }
        ++resultado.lotes;
        const qint64 respondida = agora();
        resultado.cStat = ret.cStat;
        resultado.motivo = ret.xMotivo;
        if (ret.consumoIndevido()) {
            // Someone else (another program of the same CNPJ) broke the hour: wait another,
            // touching nothing else.
            banco.exec(QStringLiteral("update caixanfensu set proxima=?, cstat=?, motivo=?, consultada=? where cnpjbase=?"),
                       {double(respondida + umaHoraMs), ret.cStat, ret.xMotivo.left(255), double(respondida), base});
            resultado.estado = SearchResult::Estado::Bloqueada;
            resultado.proxima = quando(respondida + umaHoraMs);
            return resultado;
        }
        if (ret.cStat != 137 && ret.cStat != 138) {
            banco.exec(QStringLiteral("update caixanfensu set cstat=?, motivo=?, consultada=? where cnpjbase=?"),
                       {ret.cStat, ret.xMotivo.left(255), double(respondida), base});
            throw QueryError(QStringLiteral("A SEFAZ recusou a consulta das notas: %1 - %2").arg(ret.cStat).arg(ret.xMotivo));
        }
        const qint64 recebido = numeroNsu(ret.ultNSU);
        const qint64 maximo = numeroNsu(ret.maxNSU);
        // Never back; a batch that moves nothing ends the round like "nothing new".
        const bool avancou = recebido > numeroNsu(ult);
        const bool fim = ret.nadaNovo() || !avancou || recebido >= maximo;
        NsuPosition posicao;
        posicao.ultNSU = avancou ? nsuText(recebido) : ult;
        posicao.maxNSU = nsuText(qMax(maximo, numeroNsu(posicao.ultNSU)));
        posicao.cStat = ret.cStat;
        posicao.motivo = ret.xMotivo;
        posicao.consultada = respondida;
        posicao.ocupadaAte = agora() + QueryTurn::duracaoMs;
        if (fim)
            posicao.proxima = respondida + umaHoraMs;
        const QList<ArrivedDocument> chegados =
            keepBatch(banco, base, estacao, ret.documentos, posicao, o.guardaXml, respondida);
        for (const ArrivedDocument& d : chegados) {
            if (o.aoChegar)
                o.aoChegar(d);
        }
        resultado.chegados += chegados;
        if (fim) {
            resultado.proxima = quando(*posicao.proxima);
            return resultado;
        }
        ult = posicao.ultNSU;
    }
}

QString searchMessage(const SearchResult& r)
{
    const QString proxima = r.proxima.isValid()
        ? QStringLiteral("Próxima consulta permitida às %1 de %2.")
              .arg(r.proxima.toLocalTime().toString(QStringLiteral("HH:mm")),
                   r.proxima.toLocalTime().toString(QStringLiteral("dd/MM/yyyy")))
        : QString();
    switch (r.estado) {
    case SearchResult::Estado::Aguardando:
        return QStringLiteral("A SEFAZ só permite consultar as notas uma vez por hora. ") + proxima;
    case SearchResult::Estado::Ocupada:
        return QStringLiteral("Outra estação (%1) está consultando as notas agora; esta não consultou.")
            .arg(r.estacao.section(QLatin1Char(':'), 0, 0));
    case SearchResult::Estado::Bloqueada:
        return QStringLiteral("A SEFAZ recusou a consulta por consumo indevido (%1 - %2): outro programa da loja consultou "
                              "há menos de uma hora. ")
                   .arg(r.cStat)
                   .arg(r.motivo)
            + proxima;
    case SearchResult::Estado::Consultou:
        break;
    }
    const QString recebidos = r.chegados.isEmpty() ? QStringLiteral("Nenhum documento novo.")
        : r.chegados.size() == 1                   ? QStringLiteral("1 documento recebido.")
                                                   : QStringLiteral("%1 documentos recebidos.").arg(r.chegados.size());
    return recebidos + QLatin1Char(' ') + proxima;
}

}  // namespace inbox
