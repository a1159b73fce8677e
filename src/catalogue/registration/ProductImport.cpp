#include "catalogue/registration/ProductImport.h"

#include "catalogue/registration/ProductFields.h"
#include "catalogue/registration/ProductNote.h"
#include "catalogue/registration/ProductStorage.h"
#include "store/sql/StoreError.h"

#include <QFile>
#include <QStringDecoder>

namespace catalogue {

namespace {

// One CSV record: quoted fields may hold the separator and doubled quotes.
QStringList csvFields(const QString& line, QChar separator)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == separator) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return fields;
}

// A spreadsheet saves UTF-8 or the Windows code page: whichever reads cleanly.
QStringList fileLines(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.split(QLatin1Char('\n'));
}

void storeLine(const ProductStorage& storage, const QStringList& header, const QStringList& fields)
{
    if (fields.size() != header.size())
        throw store::StoreError(QStringLiteral("%1 campos, o cabeçalho tem %2").arg(fields.size()).arg(header.size()));
    ProductForm form;
    const qsizetype codeAt = header.indexOf(QStringLiteral("codigo"));
    if (codeAt >= 0 && !fields.at(codeAt).trimmed().isEmpty()) {
        bool ok = false;
        const int codigo = fields.at(codeAt).trimmed().toInt(&ok);
        const auto stored = ok ? readProduct(storage.banco, codigo) : std::nullopt;
        if (!stored)
            throw store::StoreError(QStringLiteral("Produto não encontrado: %1").arg(fields.at(codeAt)));
        form = *stored;
        form.obs = readProductNote(storage.acesso, codigo);
    }
    for (qsizetype i = 0; i < header.size(); ++i) {
        if (i == codeAt)
            continue;
        if (const auto refusal = setField(form, header.at(i), fields.at(i), storage.alterarQtdeProduto))
            throw store::StoreError(*refusal);
    }
    if (form.codigo.isEmpty())
        incluiproduto(storage, form);
    else
        alteraproduto(storage, form);
}

}  // namespace

ProductImportResult importProducts(const ProductStorage& storage, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw store::StoreError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file.errorString()));
    const QStringList lines = fileLines(file.readAll());
    if (lines.isEmpty() || lines.first().trimmed().isEmpty())
        throw store::StoreError(QStringLiteral("O arquivo %1 não tem cabeçalho").arg(path));
    const QChar separator = lines.first().contains(QLatin1Char(';')) ? QLatin1Char(';') : QLatin1Char(',');
    QStringList header = csvFields(lines.first(), separator);
    for (QString& h : header)
        h = h.trimmed().toLower();

    ProductImportResult result;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        if (lines.at(n).trimmed().isEmpty())
            continue;
        try {
            storeLine(storage, header, csvFields(lines.at(n), separator));
            ++result.stored;
        } catch (const store::StoreError& e) {
            result.errors << QStringLiteral("Linha %1: %2").arg(n + 1).arg(e.message());
        }
    }
    return result;
}

}  // namespace catalogue
