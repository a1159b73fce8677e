#pragma once

#include "inbox/status/RetConsSitNFe.h"

#include <QString>

#include <functional>

namespace parties::queries {
class A1Certificate;
}
namespace store {
class Database;
class Prompts;
}

namespace purchases {

// What the posting asks of the tax authority's services. The program's wiring sets them only
// when the store has a certificate; unset, nothing is asked outside the store.
struct FiscalServices {
    // The invoice's standing (cached a few minutes); throws parties::queries::QueryError when
    // the query gets no answer.
    std::function<inbox::StatusAnswer(const QString& chave)> queryStatus;
    // Sends "Confirmação da Operação" for the key: empty when registered, else why not.
    // May throw parties::queries::QueryError.
    std::function<QString(const QString& chave)> confirmaOperacao;
};

// The services as the program makes them from the workstation's "confnf.xml": the status query
// and the Confirmação through the store's certificate; nothing set when none is configured. `certificado` and `prompts` must
// outlive what is returned.
FiscalServices storeServices(store::Database& banco, const QString& workingFolder,
                               parties::queries::A1Certificate& certificado, store::Prompts& prompts);

inline const QString msgBaixaNotaCancelada =
    QStringLiteral("A nota desta compra foi cancelada pelo emitente%1: a compra não pode ser baixada no estoque !");
inline const QString msgBaixaNotaDenegada =
    QStringLiteral("A nota desta compra teve o uso denegado%1: a compra não pode ser baixada no estoque !");
inline const QString msgBaixaAssinaturaNaoConfere = QStringLiteral(
    "O arquivo da nota desta compra foi alterado depois de assinado pelo emitente: a compra não pode ser baixada no "
    "estoque !");
inline const QString msgConsultaFalhou = QStringLiteral("Não foi possível consultar a situação da nota na SEFAZ: %1");
inline const QString msgBaixaSemConsulta =
    QStringLiteral("A configuração da loja não permite baixar a compra sem a consulta da nota.");
inline const QString msgBaixaComAviso =
    QStringLiteral("A compra será baixada sem a confirmação da situação da nota: consulte-a mais tarde.");
inline const QString msgConfirmacaoFalhou = QStringLiteral(
    "A compra foi baixada, mas a Confirmação da Operação não foi registrada na SEFAZ: %1");

// Why the purchase whose invoice is `chave` may not be posted, or empty. What the inbox and
// the last status query know refuses at once; when the store's setting asks for it, the
// status is queried, and a failed query refuses or is only told, as the setting says.
QString checkBeforePosting(store::Database& banco, store::Prompts& prompts, const FiscalServices& servicos,
                             const QString& chave);

// Why purchase `numero` may not be posted for its invoice's signature: one that did not match
// at import keeps a changed invoice out of stock, whatever the import's setting was.
QString checkSignatureBeforePosting(store::Database& banco, int numero);

// After the posting: "Confirmação da Operação" for an invoice of the inbox, when the store's
// setting asks for it. A failure is told and never undoes the posting.
void confirmAfterPosting(store::Database& banco, store::Prompts& prompts, const FiscalServices& servicos,
                              const QString& chave);

}  // namespace purchases
