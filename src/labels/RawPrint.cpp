#include "labels/RawPrint.h"

#include "store/sql/StoreError.h"

#include <QFile>

#include <cups/cups.h>

namespace labels {

const QString msgImpressoraNaoEncontrada = QStringLiteral("Impressora não encontrada");
const QString nomeDocumento = QStringLiteral("CADASTROS - Documento");

namespace {

QString naoEncontrada(const QString& fila)
{
    if (fila.trimmed().isEmpty())
        return msgImpressoraNaoEncontrada + QStringLiteral(": nenhuma impressora de etiquetas foi escolhida.");
    return msgImpressoraNaoEncontrada + QStringLiteral(": \"%1\" não está instalada neste computador.").arg(fila);
}

}  // namespace

PrinterNotFound::PrinterNotFound(const QString& fila) : store::StoreError(naoEncontrada(fila)) {}

namespace {

[[noreturn]] void failed(const char* step)
{
    throw store::StoreError(QStringLiteral("Falha ao imprimir a etiqueta (%1): %2")
                                .arg(QLatin1String(step), QString::fromUtf8(cupsLastErrorString())));
}

bool queueExists(const QByteArray& name)
{
    if (name.isEmpty())
        return false;  // an empty name would mean the default queue
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return false;
    cupsFreeDests(1, dest);
    return true;
}

}  // namespace

void imprimeraw(const QString& arquivo, const QString& fila)
{
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly))
        throw store::StoreError(QStringLiteral("Não foi possível ler %1: %2").arg(arquivo, file.errorString()));
    const QByteArray bytes = file.readAll();
    const QByteArray queue = fila.toUtf8();
    if (!queueExists(queue))
        throw PrinterNotFound(fila);

    const QByteArray title = nomeDocumento.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), title.constData(), 0, nullptr);
    if (job == 0)
        failed("cupsCreateJob");
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, title.constData(), CUPS_FORMAT_RAW, 1)
        != HTTP_STATUS_CONTINUE) {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
        failed("cupsStartDocument");
    }
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) != HTTP_STATUS_CONTINUE) {
        cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
        failed("cupsWriteRequestData");
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()) > IPP_STATUS_OK_CONFLICTING)
        failed("cupsFinishDocument");
}

QStringList impressoras()
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QStringList names;
    for (int i = 0; i < count; ++i)
        if (!dests[i].instance)
            names << QString::fromUtf8(dests[i].name);
    cupsFreeDests(count, dests);
    return names;
}

}  // namespace labels
