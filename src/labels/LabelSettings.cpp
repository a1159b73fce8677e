#include "labels/LabelSettings.h"

#include "store/local/SettingsFile.h"

#include <QDir>

namespace labels {

namespace {

const QString porta = QStringLiteral("etq_impressora_porta");
const QString impressoraModelo = QStringLiteral("etq_impressora_modelo");
const QString etiquetaModelo = QStringLiteral("etq_etiqueta_modelo");

store::SettingsFile file(const QString& workingFolder)
{
    return store::SettingsFile(arquivoConfigEtq(workingFolder),
                               {{porta, QStringLiteral("Generica")},
                                {impressoraModelo, QStringLiteral("0")},
                                {etiquetaModelo, QStringLiteral("0")}});
}

}  // namespace

QString arquivoConfigEtq(const QString& workingFolder)
{
    return QDir(workingFolder).filePath(QStringLiteral("configetq.xml"));
}

ConfigEtiquetadora lerConfigEtq(const QString& workingFolder)
{
    const store::SettingsRecord r = file(workingFolder).open();
    ConfigEtiquetadora c;
    c.impressoraPorta = r.value(porta);
    bool ok = false;
    const int codigo = r.value(etiquetaModelo).toInt(&ok);
    if (ok && codigo > 0)
        c.etiquetaModelo = codigo;
    return c;
}

void gravaConfigEtq(const QString& workingFolder, const ConfigEtiquetadora& config)
{
    file(workingFolder).write({{porta, config.impressoraPorta.left(100)},
                               {impressoraModelo, QString()},
                               {etiquetaModelo, config.etiquetaModelo ? QString::number(*config.etiquetaModelo)
                                                                      : QStringLiteral("0")}});
}

}  // namespace labels
