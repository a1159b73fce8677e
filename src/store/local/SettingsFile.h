#pragma once

#include <QMap>
#include <QString>

namespace store {

// One record of named text fields, as a settings file of this workstation holds it.
using SettingsRecord = QMap<QString, QString>;

// A settings file of our own ("configetq.xml", "confnf.xml"): one record kept as an XML
// data packet in the working folder. Only this program reads these files, so reading is
// lenient: a missing or broken file, or a field it lacks, gives the caller's defaults.
class SettingsFile {
public:
    SettingsFile(QString path, SettingsRecord defaults);

    // The stored record over the defaults; never throws.
    SettingsRecord read() const;
    // As read(), and writes the defaults when there is no file yet (first start).
    SettingsRecord open() const;
    // Writes the whole record at once (a reader never sees half a file); throws StoreError
    // when the file cannot be written.
    void write(const SettingsRecord& record) const;

    const QString& path() const { return path_; }

private:
    QString path_;
    SettingsRecord defaults_;
};

}  // namespace store
