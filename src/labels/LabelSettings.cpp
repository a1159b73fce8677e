#include "labels/LabelSettings.h"

#include "store/local/SettingsFile.h"

#include <QDir>

namespace labels {

namespace {

const QString porta = QStringLiteral("etq_impressora_porta");
const QString impressoraModelo = QStringLiteral("etq_impressora_modelo");
const QString etiquetaModelo = QStringLiteral("etq_etiqueta_modelo");
const QString etiquetaCodigo = QStringLiteral("etq_etiqueta_codigo");

store::SettingsFile file(const QString& workingFolder)
{
    return store::SettingsFile(labelSettingsFile(workingFolder),
                               {{porta, QStringLiteral("Generica")},
                                {impressoraModelo, QStringLiteral("0")},
                                {etiquetaModelo, QStringLiteral("0")},
                                {etiquetaCodigo, QString()}});
}

}  // namespace

QString labelSettingsFile(const QString& workingFolder)
{
    return QDir(workingFolder).filePath(QStringLiteral("configetq.xml"));
}

ConfigEtiquetadora readLabelSettings(const QString& workingFolder)
{
    const store::SettingsRecord r = file(workingFolder).open();
    ConfigEtiquetadora c;
    c.impressoraPorta = r.value(porta);
    bool ok = false;
    const QString codigo = r.value(etiquetaCodigo).trimmed();
    c.codigoGravado = !codigo.isEmpty();
    if (const int n = codigo.toInt(&ok); ok && n > 0)
        c.etiquetaModelo = n;
    // The position, an empty one counting as the first: what an older store's file holds.
    const QString posicao = r.value(etiquetaModelo).trimmed();
    const int n = posicao.isEmpty() ? 1 : posicao.toInt(&ok);
    if ((posicao.isEmpty() || ok) && n > 0)
        c.posicaoModelo = n;
    return c;
}

void writeLabelSettings(const QString& workingFolder, const ConfigEtiquetadora& config)
{
    file(workingFolder).write({{porta, config.impressoraPorta.left(100)},
                               {impressoraModelo, QString()},
                               {etiquetaModelo, QString::number(config.posicaoModelo.value_or(0))},
                               {etiquetaCodigo, QString::number(config.etiquetaModelo.value_or(0))}});
}

int configuredModel(const ConfigEtiquetadora& config, const QList<ListedModel>& lista)
{
    if (lista.size() == 1)
        return lista.first().codigo;
    if (config.etiquetaModelo || config.codigoGravado) {
        for (const ListedModel& m : lista)
            if (m.codigo == config.etiquetaModelo.value_or(0))
                return m.codigo;
        return 0;
    }
    if (config.posicaoModelo && *config.posicaoModelo <= lista.size())
        return lista.at(*config.posicaoModelo - 1).codigo;
    return 0;
}

}  // namespace labels
