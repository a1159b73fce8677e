#include "inbox/events/EnviaEvento.h"

#include "inbox/events/NfeChannel.h"
#include "inbox/events/EventRequest.h"
#include "inbox/events/EventReturn.h"
#include "inbox/signature/AssinaXml.h"
#include "parties/queries/Configuranfe.h"
#include "parties/queries/QueryError.h"
#include "parties/queries/TrocaSefaz.h"
#include "store/Prompts.h"
#include "store/documents/AccessKey.h"
#include "store/documents/DocumentText.h"
#include "store/sql/Database.h"
#include "store/sql/Transaction.h"

#include <QDateTime>
#include <QFile>
#include <QProcessEnvironment>
#include <QSslCertificate>

namespace inbox {

using parties::queries::QueryError;

namespace {

constexpr int minimoJustificativa = 15;
constexpr int maximoJustificativa = 255;

bool registrado(int cStat)
{
    return cStat == 135 || cStat == 136;
}

// The event stands at the service: just registered, or registered before (573, a duplicate).
bool vale(int cStat)
{
    return registrado(cStat) || cStat == 573;
}

// TALVORA_CERT_PW answers for whoever would be asked: a timer, a service, a script.
class EnvironmentPassword : public store::Prompts {
public:
    explicit EnvironmentPassword(store::Prompts* outro) : outro_(outro) {}
    void inform(const QString& message) override
    {
        if (outro_)
            outro_->inform(message);
    }
    bool ask(const QString& question) override { return outro_ && outro_->ask(question); }
    std::optional<QString> askSecret(const QString& question) override
    {
        const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (env.contains(QStringLiteral("TALVORA_CERT_PW")))
            return env.value(QStringLiteral("TALVORA_CERT_PW"));
        return outro_ ? outro_->askSecret(question) : std::nullopt;
    }

private:
    store::Prompts* outro_;
};

QByteArray leCertificado(const QString& arquivo)
{
    if (arquivo.trimmed().isEmpty())
        throw QueryError(QStringLiteral("Certificado digital não configurado (Certificado em confnf.xml)."));
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw QueryError(QStringLiteral("Não foi possível abrir o certificado digital %1: %2").arg(arquivo, f.errorString()));
    return f.readAll();
}

// The store's CNPJ as registered; the certificate's own when the store has none.
QString cnpjDaLoja(store::Database& banco, const QSslConfiguration& ssl)
{
    const QString cadastrado =
        store::documents::bareDocument(banco.scalar(QStringLiteral("select cnpj from sistema order by codigo")).toString());
    if (!cadastrado.isEmpty())
        return cadastrado;
    const QStringList nomes = ssl.localCertificate().subjectInfo(QSslCertificate::CommonName);
    const QString nome = nomes.isEmpty() ? QString() : nomes.first();
    const QString doCertificado = store::documents::bareDocument(nome.section(QLatin1Char(':'), -1));
    if (doCertificado.size() != 14 && doCertificado.size() != 11)
        throw QueryError(QStringLiteral("O CNPJ da loja não está cadastrado."));
    return doCertificado;
}

void verificaPedido(const QString& chave, EventKind tipo, const QString& justificativa)
{
    if (!store::documents::isAccessKey(chave))
        throw QueryError(QStringLiteral("Chave de acesso inválida: %1").arg(chave));
    if (tipo != EventKind::NaoRealizada)
        return;
    const qsizetype tamanho = justificativa.trimmed().size();
    if (tamanho < minimoJustificativa || tamanho > maximoJustificativa)
        throw QueryError(QStringLiteral("A justificativa da Operação não Realizada deve ter de %1 a %2 caracteres (tem %3).")
                             .arg(minimoJustificativa)
                             .arg(maximoJustificativa)
                             .arg(tamanho));
}

// The answer kept beside the document; a registered event keeps its protocol whatever is
// answered later for it.
void registra(store::Database& banco, const EventRequest& pedido, const EventAnswer& resposta, qint64 enviado)
{
    store::Transaction t(banco);
    banco.exec(QStringLiteral("insert into caixanfeevento (chave, evento, sequencia, enviado, cstat, motivo, protocolo, "
                              "justificativa) values (?, ?, ?, ?, ?, ?, ?, ?) "
                              "on conflict (chave, evento, sequencia) do update set enviado = excluded.enviado, "
                              "cstat = excluded.cstat, motivo = excluded.motivo, protocolo = excluded.protocolo, "
                              "justificativa = excluded.justificativa "
                              "where caixanfeevento.cstat is null or caixanfeevento.cstat not in (135, 136)"),
               {pedido.chave, eventCode(pedido.tipo), pedido.nSeqEvento, enviado, resposta.cStat,
                resposta.motivo.left(255), resposta.protocolo.isEmpty() ? QVariant() : QVariant(resposta.protocolo.left(15)),
                pedido.justificativa.isEmpty() ? QVariant() : QVariant(pedido.justificativa)});
    const bool recusa = pedido.tipo == EventKind::Desconhecimento || pedido.tipo == EventKind::NaoRealizada;
    if (vale(resposta.cStat) && recusa)
        banco.exec(QStringLiteral("update caixanfe set situacao = 'desconhecida' where chave = ? "
                                  "and situacao in ('resumo', 'completa')"),
                   {pedido.chave});
    t.commit();
}

}  // namespace

EventAnswer sendRecipientEvent(store::Database& banco, const QString& chave, EventKind tipo, const QString& justificativa)
{
    return sendRecipientEvent(banco, nfeChannel(), chave, tipo, justificativa);
}

EventAnswer sendRecipientEvent(store::Database& banco, NfeChannel& comunicacao, const QString& chave, EventKind tipo,
                           const QString& justificativa)
{
    const QString motivoJust = tipo == EventKind::NaoRealizada ? justificativa.trimmed() : QString();
    verificaPedido(chave, tipo, motivoJust);
    parties::queries::NfeSettings nfe;
    parties::queries::configuranfe(banco, comunicacao.pastaTrabalho, nfe);
    const parties::queries::ConfNf& conf = nfe.comunicacao;
    const bool producao = nfe.producao;
    EnvironmentPassword prompts(comunicacao.prompts);
    auto& certificado = *comunicacao.certificado;
    const QByteArray pkcs12 = leCertificado(conf.certificado);
    // The TLS settings first: they open the certificate with its password, or say why not.
    const QSslConfiguration ssl = certificado.configuracao(conf.certificado, prompts);

    EventRequest pedido;
    pedido.tpAmb = producao ? 1 : 2;
    pedido.cnpj = cnpjDaLoja(banco, ssl);
    pedido.chave = chave;
    pedido.tipo = tipo;
    pedido.justificativa = motivoJust;
    pedido.dhEvento = QDateTime::currentDateTime();
    QByteArray assinado;
    try {
        assinado = signXml(pedido.envEvento(pedido.dhEvento.toMSecsSinceEpoch()), pedido.id(), pkcs12,
                             certificado.senha(conf.certificado, prompts));
    } catch (const SignatureError& e) {
        throw QueryError(QString::fromUtf8(e.what()));
    }
    const auto resposta = parties::queries::switchSefaz(
        conf, certificado, prompts, eventReceptionAddress(producao, conf.urlRecepcaoEvento),
        eventReceptionEnvelope(assinado), tipoRecepcaoEvento(), nfe.protocolo);
    const EventReturn retorno = readEventAnswer(resposta.body);
    EventAnswer r;
    r.cStat = retorno.temEvento ? retorno.cStat : retorno.cStatLote;
    r.motivo = retorno.temEvento ? retorno.xMotivo : retorno.xMotivoLote;
    r.registrado = registrado(r.cStat);
    r.protocolo = r.registrado ? retorno.nProt : QString();
    registra(banco, pedido, r, pedido.dhEvento.toMSecsSinceEpoch());
    return r;
}

}  // namespace inbox
