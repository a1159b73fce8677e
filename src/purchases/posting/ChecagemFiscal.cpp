#include "purchases/posting/ChecagemFiscal.h"

#include "inbox/events/NfeChannel.h"
#include "inbox/events/EnviaEvento.h"
#include "inbox/status/ConsultaSituacao.h"
#include "parties/queries/Configuranfe.h"
#include "parties/queries/QueryError.h"
#include "store/Prompts.h"
#include "store/sql/Database.h"
#include "store/sql/Flag.h"

#include <QSqlRecord>

#include <memory>

namespace purchases {

namespace {

struct Configuracao {
    bool consultar = false;
    bool bloquearSemConsulta = false;
    bool confirmar = false;
};

Configuracao configuracao(store::Database& banco)
{
    Configuracao c;
    const auto linhas = banco.rows(QStringLiteral(
        "select Compra_Consultar_Situacao, Compra_Bloquear_Sem_Consulta, Compra_Enviar_Confirmacao from confignf"));
    if (!linhas.isEmpty()) {
        c.consultar = store::asBool(linhas.first().value(0));
        c.bloquearSemConsulta = store::asBool(linhas.first().value(1));
        c.confirmar = store::asBool(linhas.first().value(2));
    }
    return c;
}

QString recusaPela(inbox::NfeStatus situacao, const QString& protocolo)
{
    const QString detalhe = protocolo.isEmpty() ? QString() : QStringLiteral(" (protocolo %1)").arg(protocolo);
    switch (situacao) {
    case inbox::NfeStatus::Cancelada:
        return msgBaixaNotaCancelada.arg(detalhe);
    case inbox::NfeStatus::Denegada:
        return msgBaixaNotaDenegada.arg(detalhe);
    case inbox::NfeStatus::Autorizada:
        break;
    }
    return {};
}

}  // namespace

FiscalServices storeServices(store::Database& banco, const QString& workingFolder,
                               parties::queries::A1Certificate& certificado, store::Prompts& prompts)
{
    parties::queries::NfeSettings nfe;
    parties::queries::configuranfe(banco, workingFolder, nfe);
    FiscalServices s;
    if (nfe.comunicacao.certificado.trimmed().isEmpty())
        return s;
    s.queryStatus = [&banco, nfe, &certificado, &prompts](const QString& chave) {
        return inbox::queryStatus(banco, nfe, certificado, prompts, chave);
    };
    // The same certificate, its password asked once for both; it is not the event's to delete.
    inbox::NfeChannel comunicacao{workingFolder, &prompts,
                                      std::shared_ptr<parties::queries::A1Certificate>(
                                          &certificado, [](parties::queries::A1Certificate*) {})};
    s.confirmaOperacao = [&banco, comunicacao](const QString& chave) mutable {
        const inbox::EventAnswer r = inbox::sendRecipientEvent(banco, comunicacao, chave, inbox::EventKind::Confirmacao);
        return r.registrado ? QString() : QStringLiteral("%1 - %2").arg(r.cStat).arg(r.motivo);
    };
    return s;
}

QString checkBeforePosting(store::Database& banco, store::Prompts& prompts, const FiscalServices& servicos,
                             const QString& chave)
{
    if (chave.trimmed().isEmpty())
        return {};
    if (const auto conhecida = inbox::knownStatus(banco, chave))
        if (const QString r = recusaPela(*conhecida, {}); !r.isEmpty())
            return r;
    if (!servicos.queryStatus || !configuracao(banco).consultar)
        return {};
    try {
        const inbox::StatusAnswer r = servicos.queryStatus(chave);
        return recusaPela(r.situacao, r.protocolo);
    } catch (const parties::queries::QueryError& e) {
        if (configuracao(banco).bloquearSemConsulta)
            return msgConsultaFalhou.arg(e.texto()) + QLatin1Char('\n') + msgBaixaSemConsulta;
        prompts.inform(msgConsultaFalhou.arg(e.texto()) + QLatin1Char('\n') + msgBaixaComAviso);
        return {};
    }
}

QString checkSignatureBeforePosting(store::Database& banco, int numero)
{
    const QString estado =
        banco.scalar(QStringLiteral("select assinatura from compraassinatura where numero=?"), {numero}).toString();
    return estado == QLatin1String("nao-confere") ? msgBaixaAssinaturaNaoConfere : QString();
}

void confirmAfterPosting(store::Database& banco, store::Prompts& prompts, const FiscalServices& servicos,
                              const QString& chave)
{
    if (chave.trimmed().isEmpty() || !servicos.confirmaOperacao || !configuracao(banco).confirmar)
        return;
    if (!banco.exists(QStringLiteral("select chave from caixanfe where chave=?"), {chave}))
        return;
    QString falha;
    try {
        falha = servicos.confirmaOperacao(chave);
    } catch (const parties::queries::QueryError& e) {
        falha = e.texto();
    }
    if (!falha.isEmpty())
        prompts.inform(msgConfirmacaoFalhou.arg(falha));
}

}  // namespace purchases
