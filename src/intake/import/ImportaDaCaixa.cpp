#include "intake/import/ImportaDaCaixa.h"

#include "store/Prompts.h"
#include "store/files/KeptFiles.h"
#include "store/session/Workspace.h"
#include "store/sql/Database.h"

#include <QDir>
#include <QFile>

namespace intake {

namespace {

ImportResult recusa(store::Prompts& prompts, const QString& motivo)
{
    prompts.inform(motivo);
    return {};
}

}  // namespace

ImportResult importaDaCaixa(const store::Workspace& ws, store::Prompts& prompts, const ImportServices& services,
                            const std::function<QByteArray(const QString& relativePath)>& leCopia, const QString& chave)
{
    const QVariant situacao = ws.banco.scalar(QStringLiteral("select situacao from caixanfe where chave = ?"), {chave});
    if (!situacao.isValid())
        return recusa(prompts, msgForaDaCaixa.arg(chave));
    const QString s = situacao.toString();
    if (s == QLatin1String("resumo"))
        return recusa(prompts, msgSoResumo);
    if (s == QLatin1String("cancelada"))
        return recusa(prompts, msgCancelada);
    if (s == QLatin1String("denegada"))
        return recusa(prompts, msgDenegada);
    if (s == QLatin1String("importada"))
        return recusa(prompts, msgJaLancada);
    if (s == QLatin1String("desconhecida"))
        return recusa(prompts, msgDesconhecida);

    const QByteArray xml = leCopia ? leCopia(store::kept::purchaseXml(chave)) : QByteArray();
    if (xml.isEmpty())
        return recusa(prompts, msgArquivoNaoEncontrado);
    // The import reads a file: the kept copy is staged in the temp folder for it.
    const QString arquivo = QDir(ws.tempFolder).filePath(chave + QStringLiteral("-nfe.xml"));
    QFile f(arquivo);
    if (!QDir().mkpath(ws.tempFolder) || !f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(xml) != xml.size())
        return recusa(prompts, QStringLiteral("Não foi possível preparar a nota na pasta temporária: %1").arg(f.errorString()));
    f.close();
    const ImportResult r = importanfe(ws, prompts, services, arquivo, 0, 0, 0);
    QFile::remove(arquivo);
    if (r.ok)
        ws.banco.exec(QStringLiteral("update caixanfe set situacao = 'importada', compra = ? where chave = ?"),
                      {r.numero, chave});
    return r;
}

}  // namespace intake
