#include "intake/import/ImportaNfe.h"

#include "intake/import/ImportSettings.h"
#include "intake/import/ImportStatements.h"
#include "intake/import/ProductMatch.h"
#include "intake/nfe/NfeForms.h"
#include "intake/nfe/NfeReader.h"
#include "intake/nfe/InvoiceStatus.h"
#include "inbox/signature/VerificaAssinatura.h"
#include "inbox/status/ConsultaSituacao.h"
#include "store/files/DataPaths.h"
#include "store/Prompts.h"
#include "store/counters/Counters.h"
#include "store/documents/AccessKey.h"
#include "store/documents/DocumentValidator.h"
#include "store/files/DataPaths.h"
#include "store/files/KeptFiles.h"
#include "store/helpers/InternalCodes.h"
#include "store/scripts/Scripts.h"
#include "store/session/Workspace.h"
#include "store/sql/Database.h"
#include "store/sql/Engine.h"
#include "store/sql/StoreError.h"
#include "store/sql/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace intake {

namespace {

std::optional<int> existingSupplier(store::Database& banco, const QString& documento)
{
    if (documento.isEmpty())
        return std::nullopt;
    const QString formatted = documento.size() == 11 ? store::documents::formatacpf(documento)
                                                     : store::documents::formatacnpj(documento);
    for (const QString& value : {documento, formatted}) {
        const QVariant v = banco.scalar(QStringLiteral("select codigo from cliente where cnpj=? order by codigo"), {value});
        if (v.isValid() && !v.isNull())
            return v.toInt();
    }
    return std::nullopt;
}

// An authorised NF-e is far smaller (the tax authority refuses messages over a few
// hundred kilobytes); anything this large is not one, and is not loaded.
constexpr qint64 maiorArquivo = 10 * 1024 * 1024;

QByteArray readFile(const QString& arquivo, QString& error)
{
    QFile f(arquivo);
    if (f.size() > maiorArquivo) {
        error = QStringLiteral("O arquivo XML tem %1 MB, grande demais para uma NF-e.").arg(f.size() / (1024 * 1024));
        return {};
    }
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString();
        return {};
    }
    return f.readAll();
}

// Why the invoice read cannot become a purchase; empty when it can.
QString refusalOf(const NfeReadResult& read)
{
    switch (read.status) {
    case NfeReadResult::Status::Unreadable:
        return read.error;
    case NfeReadResult::Status::NoInvoice:
        return msgSemNfe;
    case NfeReadResult::Status::Invalid:
    case NfeReadResult::Status::Ok:
        break;
    }
    // The key names the kept copy: only a key of the layout's form is taken.
    if (read.document.chNFe.isEmpty())
        return msgNaoAutorizada;
    if (!store::documents::isAccessKey(read.document.chNFe))
        return msgChaveInvalida.arg(shownValue(read.document.chNFe));
    switch (invoiceStatus(read.document)) {
    case InvoiceStatus::Cancelada:
        return msgCancelada;
    case InvoiceStatus::Denegada:
        return msgDenegada;
    case InvoiceStatus::NaoAutorizada:
        return msgNaoAutorizada;
    case InvoiceStatus::Autorizada:
    case InvoiceStatus::SemProtocolo:
        break;
    }
    return read.error;
}

// What the inbox or the last status query already knows of the key.
QString refusalOfKnown(store::Database& banco, const QString& chave)
{
    switch (inbox::knownStatus(banco, chave).value_or(inbox::NfeStatus::Autorizada)) {
    case inbox::NfeStatus::Cancelada:
        return msgCanceladaNaSefaz;
    case inbox::NfeStatus::Denegada:
        return msgDenegadaNaSefaz;
    case inbox::NfeStatus::Autorizada:
        break;
    }
    return {};
}

class Import {
public:
    Import(const store::Workspace& ws, store::Prompts& prompts, const ImportServices& services)
        : tempFolder_(ws.tempFolder), banco_(ws.banco), prompts_(prompts), services_(services)
    {
    }

    ImportResult run(const QString& arquivo, const PurchaseValues& values);

private:
    void stage(const store::sql::Statement& statement) { file_->add(statement); }
    ImportResult write(const NfeDocument& doc, const PurchaseValues& values, const ImportSettings& settings,
                       const inbox::SignatureCheck& assinatura);
    void discardCopy(const QString& chave);
    bool inboxHolds(const QString& chave);
    bool alreadyImported(const QString& chave);
    int supplier(const NfeDocument& doc, const ImportSettings& settings);
    void items(const NfeDocument& doc, int numero, int fornecedor, const ImportSettings& settings);
    void installments(const NfeDocument& doc, int numero, const ImportSettings& settings);

    QString tempFolder_;
    store::Database& banco_;
    store::Prompts& prompts_;
    const ImportServices& services_;
    std::unique_ptr<store::ScriptFile> file_;
    QString newCopy_;  // the kept copy this import wrote where there was none
};

ImportResult Import::run(const QString& arquivo, const PurchaseValues& values)
{
    if (!QFileInfo(arquivo).isFile()) {
        prompts_.inform(msgArquivoNaoEncontrado);
        return {};
    }
    const ImportSettings settings = ImportSettings::read(banco_);

    // The whole invoice is checked before anything is taken or written.
    QString error;
    const QByteArray bytes = readFile(arquivo, error);
    if (!error.isEmpty()) {
        prompts_.inform(error);
        return {};
    }
    const NfeReadResult read = readNfe(bytes);
    if (const QString refusal = refusalOf(read); !refusal.isEmpty()) {
        prompts_.inform(refusal);
        return {};
    }
    const NfeDocument& doc = read.document;
    if (const QString refusal = refusalOfKnown(banco_, doc.chNFe); !refusal.isEmpty()) {
        prompts_.inform(refusal);
        return {};
    }
    // The check parses the whole file again: an unsigned invoice is told absent without it.
    const inbox::SignatureCheck assinatura =
        doc.assinada ? inbox::verifySignature(bytes) : inbox::SignatureCheck{};
    if (assinatura.estado == inbox::Assinatura::NaoConfere && settings.recusarAssinatura) {
        prompts_.inform(msgAssinaturaRecusada);
        return {};
    }
    if (services_.enviaArquivo)
        services_.enviaArquivo(arquivo);
    if (alreadyImported(doc.chNFe)) {
        prompts_.inform(msgJaLancada);
        return {};
    }
    // A purchase whose invoice was not kept would never have its DANFE or saved XML: the
    // copy goes first, before any number is taken or any row written.
    const QString copia = store::kept::purchaseXml(doc.chNFe);
    const bool wasThere = !services_.copiaExiste || services_.copiaExiste(copia);
    if (services_.guardaCopia && !services_.guardaCopia(copia, bytes)) {
        prompts_.inform(msgCopiaNaoGravada);
        return {};
    }
    if (services_.guardaCopia && !wasThere)
        newCopy_ = copia;
    ImportResult result;
    try {
        result = write(doc, values, settings, assinatura);
    } catch (...) {
        discardCopy(doc.chNFe);
        throw;
    }
    if (!result.ok)
        discardCopy(doc.chNFe);
    else if (services_.copiaExiste && !services_.copiaExiste(copia))
        services_.guardaCopia(copia, bytes);  // another workstation's failed import of it took it away
    return result;
}

ImportResult Import::write(const NfeDocument& doc, const PurchaseValues& values, const ImportSettings& settings,
                           const inbox::SignatureCheck& assinatura)
{
    const int numero = store::proximacompra(banco_);

    // A script left half-staged by a failure goes with its ScriptFile.
    file_ = std::make_unique<store::ScriptFile>(tempFolder_, store::purchaseScript(numero));
    const int fornecedor = supplier(doc, settings);
    stage(purchaseStatement(doc, numero, fornecedor, values, settings.cnpjLoja));
    items(doc, numero, fornecedor, settings);
    installments(doc, numero, settings);
    try {
        store::Transaction transacao(banco_);
        store::executascript(banco_, *file_);
        banco_.exec(QStringLiteral("insert into compraassinatura (numero, chave, assinatura, cnpj, motivo) "
                                   "values (?, ?, ?, ?, ?)"),
                    {numero, doc.chNFe, inbox::signatureName(assinatura.estado),
                     assinatura.cnpj.isEmpty() ? QVariant() : QVariant(assinatura.cnpj.left(14)),
                     assinatura.motivo.isEmpty() ? QVariant() : QVariant(assinatura.motivo.left(255))});
        // The inbox's copy of the invoice now has its purchase, whichever way the file came.
        banco_.exec(QStringLiteral("update caixanfe set situacao='importada', compra=? where chave=? and "
                                   "situacao in ('completa', 'resumo')"),
                    {numero, doc.chNFe});
        transacao.commit();
    } catch (const store::StoreError&) {
        // Another workstation imported the same invoice since the check: the key's unique
        // index refused this one, and the script was rolled back whole.
        if (!alreadyImported(doc.chNFe))
            throw;
        prompts_.inform(msgJaLancada);
        return {};
    }
    if (assinatura.estado == inbox::Assinatura::NaoConfere)
        prompts_.inform(msgAssinaturaNaoConfere);
    return {true, numero, assinatura.estado};
}

// The store is asked again (a lost server connection is opened again once); while it does
// not answer, whether the purchase was written cannot be told, and the copy stays. The look-up
// and the removal hold the lock a purchase's writing needs: an import of the same invoice on
// another workstation either wrote its purchase before (which keeps the copy), or writes it
// after, finds its copy gone and puts it back.
void Import::discardCopy(const QString& chave)
{
    if (newCopy_.isEmpty() || !services_.apagaCopia)
        return;
    try {
        banco_.transaction([&] {
            if (banco_.engine() == store::Engine::PostgreSQL)
                banco_.exec(QStringLiteral("lock table compra in share mode"));
            if (!alreadyImported(chave) && !inboxHolds(chave))
                services_.apagaCopia(newCopy_);
        });
    } catch (const store::StoreError&) {
    }
}

// The inbox keeps whole invoices it received at the same place until they are imported.
bool Import::inboxHolds(const QString& chave)
{
    return banco_.exists(QStringLiteral("select chave from caixanfe where chave=? and situacao=?"),
                         {chave, QStringLiteral("completa")});
}

bool Import::alreadyImported(const QString& chave)
{
    return banco_.exists(QStringLiteral("select numero from compra where chave=?"), {chave});
}

int Import::supplier(const NfeDocument& doc, const ImportSettings& settings)
{
    if (auto found = existingSupplier(banco_, doc.emitente.documento()))
        return *found;
    const int codigo = store::proximocliente(banco_);
    stage(partyStatement(doc.emitente, codigo, settings.filial));
    return codigo;
}

void Import::items(const NfeDocument& doc, int numero, int fornecedor, const ImportSettings& settings)
{
    ProductMatcher matcher(banco_, prompts_, doc.det);
    int n = 0;
    for (const NfeItem& item : doc.det) {
        ++n;
        const std::optional<MatchedProduct> product = matcher.find(item);
        if (product) {
            if (product->semNcm && !item.NCM.isEmpty())
                stage(completeNcmStatement(product->codigo, item.NCM));
            if (product->semCest && !item.CEST.isEmpty())
                stage(completeCestStatement(product->codigo, item.CEST));
        }
        const store::Decimal margem = itemMargin(settings, product.has_value(), product ? product->custo : 0,
                                                   product ? product->venda : 0);
        stage(itemStatement(item, ItemContext{numero, n, product ? product->codigo : 0, fornecedor, margem,
                                              doc.dhEmi}));
    }
}

void Import::installments(const NfeDocument& doc, int numero, const ImportSettings& settings)
{
    // One reservation for all installments: the same numbers, one transaction.
    int cr = store::proximoscr(banco_, int(doc.dup.size()));
    for (const NfeDuplicate& dup : doc.dup)
        stage(installmentStatement(dup, numero, store::installmentCode(settings.filial, cr++)));
}

}  // namespace

ImportServices localImportServices(const QString& pastadados)
{
    ImportServices s;
    s.guardaCopia = [pastadados](const QString& relativePath, const QByteArray& bytes) {
        const auto file = store::files::insideFolder(pastadados, relativePath);
        if (!file)
            return false;
        QDir().mkpath(QFileInfo(*file).absolutePath());
        QSaveFile out(*file);
        if (!out.open(QIODevice::WriteOnly))
            return false;
        out.write(bytes);
        return out.commit();
    };
    s.copiaExiste = [pastadados](const QString& relativePath) {
        const auto file = store::files::insideFolder(pastadados, relativePath);
        return !file || QFileInfo::exists(*file);
    };
    s.apagaCopia = [pastadados](const QString& relativePath) {
        const auto file = store::files::insideFolder(pastadados, relativePath);
        return file && QFile::remove(*file);
    };
    return s;
}

ImportResult importanfe(const store::Workspace& ws, store::Prompts& prompts, const ImportServices& services,
                        const QString& arquivo, const store::Decimal& despesasAcessorias,
                        const store::Decimal& margemPadrao, const store::Decimal& valorAdicional)
{
    try {
        return Import(ws, prompts, services).run(arquivo, {despesasAcessorias, margemPadrao, valorAdicional});
    } catch (const store::StoreError& e) {
        prompts.inform(e.message());
        return {};
    }
}

}  // namespace intake
