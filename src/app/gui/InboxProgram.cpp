#include "app/gui/InboxProgram.h"

#include "app/gui/Translations.h"
#include "inbox/events/ComunicacaoNfe.h"
#include "inbox/fetch/BuscaDocumentos.h"
#include "inbox/windows/InboxWindow.h"
#include "intake/import/ImportSettings.h"
#include "intake/import/ImportaDaCaixa.h"
#include "intake/import/ProgramImportServices.h"
#include "intake/registration/CadastraProduto.h"
#include "store/files/DataFiles.h"
#include "store/files/DataPaths.h"
#include "store/services/ServiceAccess.h"
#include "store/services/ServiceSettings.h"
#include "store/files/KeptFiles.h"
#include "store/session/Tdm.h"
#include "store/sql/StoreError.h"
#include "ui/common/WidgetPrompts.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <memory>

namespace {

// A file kept below the data folder, as it is there; empty when there is none.
QByteArray leCopiaGuardada(const store::Tdm& dm, const QString& relativePath)
{
    const auto arquivo = store::files::insideFolder(dm.pastadados(), relativePath);
    if (!arquivo)
        return {};
    if (!dm.isRemote()) {
        QFile f(*arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    const auto acesso = store::services::fileAccess(dm, store::services::ServiceSettings::read(dm.workingFolder()));
    const QFileInfo alvo(*arquivo);
    return store::files::lertexto(acesso, alvo.path(), alvo.fileName()).toUtf8();
}

}  // namespace

inbox::InboxServices inboxServices(store::Tdm& dm)
{
    inbox::InboxServices s;
    s.enviaEvento = [&dm](const QString& chave, inbox::TipoEvento tipo, const QString& justificativa) {
        return inbox::enviaEvento(dm.banco(), chave, tipo, justificativa);
    };
    s.leNota = [&dm](const QString& chave) {
        const QVariant situacao =
            dm.banco().scalar(QStringLiteral("select situacao from caixanfe where chave = ?"), {chave});
        // A summary has no full invoice, whatever file may lie about.
        if (situacao.toString() == QLatin1String("resumo"))
            return QByteArray();
        return leCopiaGuardada(dm, store::kept::xmlCompra(chave));
    };
    s.importa = [&dm](store::Prompts& prompts, const QString& chave) {
        const intake::ImportResult r = intake::importaDaCaixa(
            dm.workspace(), prompts, intake::programImportServices(dm),
            [&dm](const QString& relativePath) { return leCopiaGuardada(dm, relativePath); }, chave);
        if (!r.ok)
            return 0;
        // As after "INS - Novo": the items without a product are registered when the store says so.
        if (intake::ImportSettings::read(dm.banco()).cadastrarAutomatico)
            intake::cadastraItensSemProduto(dm.workspace(), r.numero);
        return r.numero;
    };
    s.busca = [&dm](store::Prompts& prompts) {
        inbox::OpcoesBusca opcoes = inbox::opcoesDaLoja(dm);
        opcoes.guardaXml = intake::programImportServices(dm).guardaCopia;
        // The certificate the events use: its password is asked once for both.
        const inbox::ResultadoBusca r =
            inbox::buscaDocumentos(dm.banco(), opcoes, *inbox::comunicacaoNfe().certificado, prompts);
        return inbox::mensagemDaBusca(r);
    };
    return s;
}

int runInbox(const QString& pasta)
{
    if (!store::isWorkingFolder(pasta)) {
        QMessageBox::critical(nullptr, QStringLiteral("Talvora"), noStoreMessage(pasta));
        return 1;
    }
    std::unique_ptr<store::Tdm> dm;
    try {
        dm = std::make_unique<store::Tdm>(pasta);
    } catch (const store::StoreError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Talvora"), e.message());
        return 1;
    }
    ui::common::WidgetPrompts prompts;
    inbox::usaComunicacaoNfe({pasta, &prompts});
    inbox::InboxWindow window(dm->banco(), inboxServices(*dm));
    window.show();
    window.activateWindow();
    window.exec();
    return 0;
}
