#include "store/local/SettingsFile.h"

#include "store/sql/StoreError.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace store {

namespace {

const QString packetTag = QStringLiteral("DATAPACKET");
const QString fieldTag = QStringLiteral("FIELD");
const QString rowTag = QStringLiteral("ROW");
const QString nameAttribute = QStringLiteral("attrname");

// The first ROW's attributes; empty when the file is not a well-formed data packet.
SettingsRecord storedRow(QFile& file)
{
    SettingsRecord row;
    QXmlStreamReader xml(&file);
    bool inPacket = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == packetTag)
            inPacket = true;
        else if (inPacket && xml.name() == rowTag && row.isEmpty()) {
            for (const QXmlStreamAttribute& a : xml.attributes())
                row.insert(a.name().toString(), a.value().toString());
        }
    }
    if (xml.hasError() || !inPacket)
        return {};
    return row;
}

}  // namespace

SettingsFile::SettingsFile(QString path, SettingsRecord defaults)
    : path_(std::move(path)), defaults_(std::move(defaults))
{
}

SettingsRecord SettingsFile::read() const
{
    SettingsRecord record = defaults_;
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return record;
    const SettingsRecord stored = storedRow(file);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        record.insert(it.key(), it.value());
    return record;
}

SettingsRecord SettingsFile::open() const
{
    if (!QFile::exists(path_))
        write(defaults_);
    return read();
}

void SettingsFile::write(const SettingsRecord& record) const
{
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        throw StoreError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path_, file.errorString()));
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(packetTag);
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("METADATA"));
    xml.writeStartElement(QStringLiteral("FIELDS"));
    for (auto it = record.cbegin(); it != record.cend(); ++it) {
        xml.writeEmptyElement(fieldTag);
        xml.writeAttribute(nameAttribute, it.key());
        xml.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("string"));
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("ROWDATA"));
    xml.writeEmptyElement(rowTag);
    for (auto it = record.cbegin(); it != record.cend(); ++it)
        xml.writeAttribute(it.key(), it.value());
    xml.writeEndElement();
    xml.writeEndDocument();
    if (!file.commit())
        throw StoreError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path_, file.errorString()));
}

}  // namespace store
