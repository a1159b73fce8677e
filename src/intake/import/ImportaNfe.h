#pragma once

#include "inbox/signature/VerificaAssinatura.h"
#include "store/helpers/Decimal.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace store {
struct Workspace;
}
namespace store {
class Prompts;
}

namespace intake {

// What an import hands to the outside world: the kept copy of the invoice (below the data
// folder, through the relay when the data is remote) and the upload to the maker's service.
struct ImportServices {
    // Saves the invoice's bytes, unchanged, as `relativePath` below the data folder; false
    // when they could not be saved, and the import is then refused.
    std::function<bool(const QString& relativePath, const QByteArray& bytes)> guardaCopia;
    // Whether a copy is there already (an earlier import's, the inbox's): only a copy this
    // import wrote new is taken away when it fails. Unset: never taken away.
    std::function<bool(const QString& relativePath)> copiaExiste;
    // Takes the copy away again; false when it is still there.
    std::function<bool(const QString& relativePath)> apagaCopia;
    // Uploads the file; its result is ignored.
    std::function<void(const QString& arquivo)> enviaArquivo;
};

// Writes straight into the data folder and uploads nothing: a local store without services.
ImportServices localImportServices(const QString& pastadados);

struct ImportResult {
    bool ok = false;
    int numero = 0;  // the new purchase
    // What the check of the invoice's signature found, kept with the purchase.
    inbox::Assinatura assinatura = inbox::Assinatura::Ausente;
};

// Messages of the refusals.
inline const QString msgArquivoNaoEncontrado = QStringLiteral("Arquivo XML solicitado não encontrado !");
inline const QString msgSemNfe = QStringLiteral("O arquivo XML não contém uma NFe válida !");
inline const QString msgNaoAutorizada = QStringLiteral("O arquivo XML selecionado não é válido para registrar a compra !");
inline const QString msgChaveInvalida = QStringLiteral("A chave de acesso da nota não é válida: %1");
inline const QString msgCancelada =
    QStringLiteral("A nota selecionada foi cancelada pelo emitente e não pode ser lançada no estoque !");
inline const QString msgDenegada = QStringLiteral("A nota selecionada teve o uso denegado e não pode ser lançada !");
// An invoice the inbox (or the last status query) knows as cancelled or denied.
inline const QString msgCanceladaNaSefaz = QStringLiteral(
    "A SEFAZ informou que esta nota foi cancelada pelo emitente: ela não pode ser lançada no estoque !");
inline const QString msgDenegadaNaSefaz =
    QStringLiteral("A SEFAZ informou que esta nota teve o uso denegado: ela não pode ser lançada !");
inline const QString msgAssinaturaNaoConfere = QStringLiteral(
    "Atenção: a assinatura digital da nota não confere com o seu conteúdo; o arquivo foi alterado depois de "
    "assinado pelo emitente. Confira os valores com o fornecedor antes de baixar a compra.");
inline const QString msgAssinaturaRecusada = QStringLiteral(
    "A assinatura digital da nota não confere com o seu conteúdo (o arquivo foi alterado depois de assinado pelo "
    "emitente) e a configuração da loja não permite registrá-la !");
inline const QString msgJaLancada = QStringLiteral("A nota selecionada já foi lançada no sistema !");
inline const QString msgCopiaNaoGravada = QStringLiteral(
    "Não foi possível guardar a cópia da nota na pasta de dados (o servidor de arquivos está ativo?). "
    "A compra não foi registrada.");

// Turns an authorised NF-e into an open purchase: supplier, header, items matched to the
// catalogue, installments, all in one transaction. A refusal is told through `prompts`
// and writes no purchase row. An invoice the inbox knows as cancelled or denied is refused;
// one whose signature does not match is told (refused when the store's setting says so), and
// the purchase keeps what the check found. A failure after the kept copy was written takes the
// copy away again when it was new and the store, answering again, shows that no purchase and no
// inbox entry holds the key.
ImportResult importanfe(const store::Workspace& ws, store::Prompts& prompts, const ImportServices& services,
                        const QString& arquivo, const store::Decimal& despesasAcessorias,
                        const store::Decimal& margemPadrao, const store::Decimal& valorAdicional);

}  // namespace intake
