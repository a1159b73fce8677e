#include "inbox/status/ConsultaSituacao.h"

#include "inbox/status/EnderecoConsultaProtocolo.h"
#include "parties/queries/QueryError.h"
#include "parties/queries/TrocaSefaz.h"
#include "store/documents/AccessKey.h"
#include "store/sql/Database.h"
#include "store/sql/Transaction.h"

#include <QSqlRecord>

namespace inbox {

namespace {

std::optional<NfeStatus> situacaoDe(const QString& nome)
{
    for (NfeStatus s : {NfeStatus::Autorizada, NfeStatus::Cancelada, NfeStatus::Denegada})
        if (nome == statusName(s))
            return s;
    return std::nullopt;
}

std::optional<StatusAnswer> guardada(store::Database& banco, const QString& chave)
{
    const QList<QSqlRecord> linhas = banco.rows(
        QStringLiteral("select situacao, protocolo, cstat, motivo, consultada from situacaonfe where chave=?"), {chave});
    if (linhas.isEmpty())
        return std::nullopt;
    const QSqlRecord& l = linhas.first();
    const auto situacao = situacaoDe(l.value(0).toString());
    if (!situacao)
        return std::nullopt;
    StatusAnswer r;
    r.situacao = *situacao;
    r.protocolo = l.value(1).toString();
    r.cStat = l.value(2).toInt();
    r.motivo = l.value(3).toString();
    r.consultada = qint64(l.value(4).toDouble());
    r.guardada = true;
    return r;
}

void guarda(store::Database& banco, const QString& chave, const StatusAnswer& r)
{
    store::Transaction transacao(banco);
    banco.exec(QStringLiteral("delete from situacaonfe where chave=?"), {chave});
    banco.exec(QStringLiteral("insert into situacaonfe (chave, situacao, protocolo, cstat, motivo, consultada) "
                              "values (?, ?, ?, ?, ?, ?)"),
               {chave, statusName(r.situacao), r.protocolo.left(15), r.cStat, r.motivo.left(255),
                double(r.consultada)});
    // The inbox learns it too; an imported invoice keeps its purchase, so the alert can name it.
    if (r.situacao != NfeStatus::Autorizada)
        banco.exec(QStringLiteral("update caixanfe set situacao=? where chave=? and situacao<>?"),
                   {statusName(r.situacao), chave, statusName(r.situacao)});
    transacao.commit();
}

}  // namespace

StatusAnswer queryStatus(store::Database& banco, const parties::queries::NfeSettings& nfe,
                                  parties::queries::A1Certificate& certificado, store::Prompts& prompts,
                                  const QString& chave, qint64 agora)
{
    if (!store::documents::isAccessKey(chave))
        throw parties::queries::QueryError(QStringLiteral("A chave de acesso deve ter 44 dígitos: %1").arg(chave));
    if (const auto anterior = guardada(banco, chave)) {
        const bool definitiva = anterior->situacao != NfeStatus::Autorizada;
        if (definitiva || (agora >= anterior->consultada && agora - anterior->consultada < intervaloConsultaSituacaoMs))
            return *anterior;
    }
    const auto endereco = protocolQueryAddress(chave.left(2), nfe.producao, nfe.comunicacao.urlConsultaProtocolo);
    if (!endereco)
        throw parties::queries::QueryError(
            QStringLiteral("A chave de acesso %1 não começa pelo código de um estado.").arg(chave));
    const store::net::HttpAnswer resposta =
        parties::queries::switchSefaz(nfe.comunicacao, certificado, prompts, *endereco,
                                     envelopeConsSitNFe(chave, nfe.producao), tipoConsSitNFe(), nfe.protocolo);
    StatusAnswer r = leRetConsSitNFe(resposta.body);
    r.consultada = agora;
    guarda(banco, chave, r);
    return r;
}

std::optional<NfeStatus> knownStatus(store::Database& banco, const QString& chave)
{
    const QString caixa =
        banco.scalar(QStringLiteral("select situacao from caixanfe where chave=?"), {chave}).toString();
    if (caixa == statusName(NfeStatus::Cancelada) || caixa == statusName(NfeStatus::Denegada))
        return situacaoDe(caixa);
    return situacaoDe(banco.scalar(QStringLiteral("select situacao from situacaonfe where chave=?"), {chave}).toString());
}

}  // namespace inbox
