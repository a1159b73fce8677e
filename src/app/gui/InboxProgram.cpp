#include "app/gui/InboxProgram.h"

#include "app/gui/StoreOpening.h"
#include "inbox/events/NfeChannel.h"
#include "inbox/fetch/BuscaDocumentos.h"
#include "inbox/windows/InboxWindow.h"
#include "intake/import/ImportaDaCaixa.h"
#include "intake/import/ProgramImportServices.h"
#include "intake/registration/CadastraProduto.h"
#include "store/files/KeptFiles.h"
#include "store/session/Tdm.h"
#include "ui/common/WidgetPrompts.h"

#include <QApplication>

#include <memory>

inbox::InboxServices inboxServices(store::Tdm& dm)
{
    inbox::InboxServices s;
    s.sendRecipientEvent = [&dm](const QString& chave, inbox::EventKind tipo, const QString& justificativa) {
        return inbox::sendRecipientEvent(dm.banco(), chave, tipo, justificativa);
    };
    s.leNota = [&dm](const QString& chave) {
        const QVariant situacao =
            dm.banco().scalar(QStringLiteral("select situacao from caixanfe where chave = ?"), {chave});
        // A summary has no full invoice, whatever file may lie about.
        if (situacao.toString() == QLatin1String("resumo"))
            return QByteArray();
        return intake::readKeptCopy(dm, store::kept::purchaseXml(chave));
    };
    s.importa = [&dm](store::Prompts& prompts, const QString& chave) {
        const intake::ImportResult r = intake::importaDaCaixa(
            dm.workspace(), prompts, intake::programImportServices(dm),
            [&dm](const QString& relativePath) { return intake::readKeptCopy(dm, relativePath); }, chave);
        if (!r.ok)
            return 0;
        // As after "INS - Novo".
        intake::registerItemsWhenAutomatic(dm.workspace(), r.numero);
        return r.numero;
    };
    s.busca = [&dm](store::Prompts& prompts) {
        inbox::SearchOptions opcoes = inbox::storeOptions(dm);
        opcoes.guardaXml = intake::programImportServices(dm).guardaCopia;
        // The certificate the events use: its password is asked once for both.
        const inbox::SearchResult r =
            inbox::findDocuments(dm.banco(), opcoes, *inbox::nfeChannel().certificado, prompts);
        return inbox::searchMessage(r);
    };
    return s;
}

int runInbox(const QString& pasta)
{
    const std::unique_ptr<store::Tdm> dm = openStore(pasta);
    if (!dm)
        return 1;
    ui::common::WidgetPrompts prompts;
    inbox::useNfeChannel({pasta, &prompts});
    inbox::InboxWindow window(dm->banco(), inboxServices(*dm));
    window.show();
    window.activateWindow();
    window.exec();
    return 0;
}
